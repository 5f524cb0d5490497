// The texts the host shows about a conference: the captions of each party and
// the one-line row of a stored conference order.
#include <memory>
#include <string>

#include "base/comma_list.h"
#include "base/format.h"
#include "conference/conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/rmt_call.h"
#include "roundup/plugin_abi.h"
#include "ui/order_categories.h"

namespace roundup {
namespace {

// GetPartyText treats a longest duration from this value upwards as no limit and shows no time for
// it.
constexpr std::int32_t kLimitless = 0x7FFFFFFD;
constexpr std::size_t kDialNumberChars = 32;
constexpr std::size_t kDialNameChars = 50;

// A field of the dial address the call was dialled with; empty when the host
// gives none.
std::string DialAddressText(tRMTCall* call, std::size_t offset, std::size_t width) {
  // No call and no dial address both give an empty text, so GetPartyText passes the result of
  // GetCall on unchecked.
  if (!call) return {};
  const DialAddressEntry* entry = call->GetDialAddress();
  if (!entry) return {};
  // The view reads a local copy, and the field leaves as a string of its own before that copy is
  // gone.
  DialAddressEntry copy = *entry;
  return RecordView(copy.data(), copy.size()).CountedText(offset, width);
}

// Minutes are not split into hours: 125 seconds give "2:05" and 3600 give "60:00". Callers pass no
// negative value, which would put a minus sign into the seconds.
std::string MinutesAndSeconds(std::int32_t seconds) {
  return Format("%d:%2.2d", {seconds / 60, seconds % 60});
}

}  // namespace

std::string tConferenceMTF::GetPartyText(char letter, std::int32_t kind) {
  switch (kind) {
    case 0: {
      tRMTCall* call = GetCall(letter);
      // Without a call, party A takes the path of the other letters below and gets the destination
      // code at most, since there is no dial address to read a name from.
      if (letter == 'A' && call) {
        std::string text;
        const std::int32_t ordered = GetOrderedDuration();
        // With 180 seconds ordered and 600 possible the caption is "3:00/10:00"; with nothing
        // ordered it is "10:00" alone.
        if (ordered > 0) text = MinutesAndSeconds(ordered) + "/";
        const std::int32_t longest = GetMaxDuration();
        if (longest >= 0 && longest < kLimitless) text += MinutesAndSeconds(longest);
        return text;
      }
      std::string text;
      const std::string code = GetDestCode();
      if (!code.empty()) text = "(" + code + ") ";
      return text + DialAddressText(call, PT_DIAL_ADDRESS_NAME, kDialNameChars);
    }
    case 1: {
      tRMTCall* call = GetCall(letter);
      if (letter == 'A') {
        const std::string host_number = GetHostNumberA();
        // The host's own number for A wins only while the call is an incoming one; otherwise the
        // dialled number is shown, as for the other parties.
        if (!host_number.empty() && call && call->GetIncoming() != 0) return host_number;
      }
      return DialAddressText(call, PT_DIAL_ADDRESS_NUMBER, kDialNumberChars);
    }
    case 2:
      return letter == 'A' ? GetLocName() : std::string(1, letter);
    default:
      // An unknown kind gives three null characters, so the result has length 3 and is not an
      // empty string.
      return std::string(3, '\0');
  }
}

std::string tConferenceMTF::DescribeRow() {
  const std::int32_t state = GetState();
  const bool closed = state == blank_state::kArchived || state == blank_state::kAnnulled;
  // An archived or annulled order shows its stored numbers if it has them. Any other order, or a
  // closed one without them, shows the first calling phone and the called parties as "[count]:
  // phones".
  const std::string from = closed && !GetNumberA().empty() ? GetNumberA()
                                                           : CommaItem(GetLocPhones(), 0);
  const std::string to =
      closed && !GetNumberB().empty()
          ? GetNumberB()
          : Format("[%d]: %s", {GetPartyCount(), GetAllPartyPhones()});
  const std::string line = Format("%-8s -> %s", {from, to});
  const std::int32_t category = GetCategory();
  // The range test guards the name lookup; category 0 or one outside the table falls through to
  // the prior service, then to the bare kind name.
  if (category > 0 && category < static_cast<std::int32_t>(OrderCategories().size()))
    return Format("%-40s |%s-%s", {line, ConferenceKindName(), OrderCategoryName(category)});
  if (!PriorService().empty())
    return Format("%-40s |%s-%s", {line, ConferenceKindName(), PriorService()});
  return Format("%-40s |%s", {line, ConferenceKindName()});
}

std::string tConferenceMTF::ClassDescribeStored(const char* data, std::int32_t length) {
  // A negative length must stop here, because the cast to size_t below would turn it into a huge
  // one.
  if (!data || length <= 0) return {};
  try {
    // A scratch blank of no host order and without a tariff key reads the text.
    std::unique_ptr<tRMTBlank> scratch(
        BlankClassOf<tConferenceMTF>::Instance().Create(0, 0, -1, -1));
    auto& blank = static_cast<tConferenceMTF&>(*scratch);
    blank.LoadFields(std::string(data, static_cast<std::size_t>(length)));
    return blank.DescribeRow();
  } catch (...) {
    // Whatever is thrown while creating, loading or describing the scratch blank ends here, so a
    // bad record yields an empty row and no exception reaches the caller.
    return {};
  }
}

}  // namespace roundup
