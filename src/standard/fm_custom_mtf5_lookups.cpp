// The standard order window's directory look-ups as the operator leaves the
// called party's place, code or name: the places of a name, the places and
// special numbers of a code, the subscribers of a name, with a pick list when
// the directory answers several.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/comma_list.h"
#include "base/format.h"
#include "base/win1251.h"
#include "frame/dial_address_list.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "services/channel_kinds.h"
#include "services/directory_queries.h"
#include "services/host_requests.h"
#include "standard/custom_mtf5.h"
#include "standard/fm_custom_mtf5.h"
#include "ui/kit/edit.h"
#include "ui/show_list_form.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

std::string Trimmed(std::string_view text) { return std::string(TrimText(text)); }

// Setting the length to 0 after moving the start leaves no selection, so the next key typed
// appends to the text instead of replacing it.
void CaretToEnd(kit::Edit& edit) {
  edit.SetSelStart(static_cast<int>(edit.text().size()));
  edit.SetSelLength(0);
}

// Padded with blanks or cut to `width` characters.
std::string Column(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace

// Frees call B before its number changes and returns true only when the line was actually
// released. An incoming call, one that dials a special number and one on a trunk channel are left
// alone. With `require_channel` a negative channel also counts as nothing to release; the place
// look-up asks for this, the code look-up does not.
bool TfmCustomMTF5::ReleaseOwnCallB(tCustomMTF5& blank, bool require_channel) {
  tRMTCall* call = blank.GetCall('B');
  if (!call) return false;
  tObjectHold hold(call);
  const std::int32_t channel = call->GetChannel();
  if (require_channel && channel < 0) return false;
  if (call->GetIncoming() != 0) return false;
  if (DialsSpecialNumber(*call)) return false;
  if (IsTrunkChannel(channel)) return false;
  call->ReleaseLine();
  return true;
}

// Last step of both the place and the code look-up. Place and code go into the blank before its
// address list is read, because the first address of that list is what call B is given. With an
// empty list the call keeps its present address, but the command is still sent.
void TfmCustomMTF5::TakePlaceAndCode(tCustomMTF5& blank, const std::string& place, const std::string& code) {
  blank.SetDestPlace(place);
  blank.SetDestCode(code);
  blank.RefreshWindow();
  // The refresh may leave the form bound to another blank, so the binding is tested before call B
  // is touched.
  if (!StillBound(&blank)) return;
  tRMTCall* call = blank.GetCall('B');
  if (!call || !StillBound(&blank)) return;
  tObjectHold call_hold(call);
  // The new code changes the number call B dials.
  if (tRMTDialAddressList* list = blank.GetDialAddressList('B'); list && list->Count() > 0) {
    DialAddressEntry entry{};
    const std::uint8_t* first = list->Get(0);
    std::copy(first, first + entry.size(), entry.begin());
    call->SetDialAddress(&entry);
  }
  call->SendCommand18(0);
}

// Decides whether leaving the place or code field needs a directory query, and returns the trimmed
// text to query or nullopt. `place` selects which of the two fields is being left; the other
// serves as its counterpart. On the way it may release call B, restore the field or clear both
// fields.
std::optional<std::string> TfmCustomMTF5::PlaceOrCodeToLookUp(tCustomMTF5& blank, bool place) {
  kit::Edit& edit = place ? *edDestPlace_ : *edDestCode_;
  kit::Edit& other = place ? *edDestCode_ : *edDestPlace_;
  auto stored = [&] { return place ? blank.GetDestPlace() : blank.GetDestCode(); };
  // An untouched field is still looked up while its counterpart is blank, since the pair is then
  // incomplete.
  if (!edit.modified() && !TrimText(other.text()).empty()) return std::nullopt;

  std::string text = Trimmed(edit.text());
  if (ReleaseOwnCallB(blank, place)) {
    if (!StillBound(&blank)) return std::nullopt;
    // When a call was released, an emptied field gets the blank's stored value back instead of
    // wiping the destination.
    if (text.empty()) {
      text = stored();
      edit.SetText(text);
      blank.RefreshWindow();
    }
  }
  if (!StillBound(&blank)) return std::nullopt;
  // Still empty here means that there is no destination, so both fields, both stored values and
  // the special numbers that belong to the code are cleared together.
  if (text.empty()) {
    edit.SetText("");
    other.SetText("");
    blank.SetDestPlace("");
    blank.SetDestCode("");
    blank.SetSpecialNumbers({});
    blank.RefreshWindow();
    return std::nullopt;
  }
  // Retyping the stored value changes nothing as long as the counterpart is filled, so the query
  // is saved.
  if (text == stored() && !TrimText(other.text()).empty()) return std::nullopt;
  return text;
}

// Each answer line is a comma list with the code first, the short place name second and the long
// name last. One answer is taken at once; several open a pick list only when the operator left the
// field by navigation.
void TfmCustomMTF5::DestPlaceExit(ExitReason reason, kit::WinControl*& next) {
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  kit::Edit& place_edit = *edDestPlace_;
  kit::Edit& code_edit = *edDestCode_;
  const std::optional<std::string> looked_up = PlaceOrCodeToLookUp(*blank, true);
  if (!looked_up) return;
  const std::string& place = *looked_up;

  blank->MarkSpecialNumbersStale();
  std::vector<std::string> lines;
  QueryPlaces(blank->GetTarGroup(), place, lines);
  if (!StillBound(blank)) return;
  // Index of the answer to adopt. It stays -1 when nothing was found, when the list was cancelled
  // or when several answers came without navigation; the fields then keep their text, apart from
  // the code, which is cleared when nothing was found.
  int taken = -1;
  if (lines.empty()) {
    code_edit.SetText("");
    blank->ShowMessage(std::string("Город не найден в базе данных!"_cp));
    if (!StillBound(blank)) return;
  } else if (lines.size() == 1) {
    taken = 0;
  } else if (reason == ExitReason::kNavigation) {
    std::vector<std::string> items;
    for (const std::string& line : lines) {
      const std::vector<std::string> parts = ReadCommaList(line);
      const std::string code = parts.empty() ? std::string() : parts.front();
      const std::string long_name = parts.empty() ? std::string() : parts.back();
      // The list shows the long name, cut or padded to 25 characters, and then the code. The field
      // later receives the short name from the same line.
      items.push_back(Format("%-25.25s %s", {long_name, code}));
    }
    taken = ShowPickList(&place_edit, place_edit.height(), 0, nullptr, -1, items, -1,
                         place_edit.width() + code_edit.width());
    if (!StillBound(blank)) return;
    // Cancelling sends the focus back to the place field, yet the function runs on, so the typed
    // place is still stored below.
    if (taken < 0) {
      next = &place_edit;
      CaretToEnd(place_edit);
    }
  }
  if (taken >= 0) {
    // For example "4212,Town,Town (region)" puts "Town" in the place field and "4212" in the code
    // field. A line with fewer than two parts blanks both.
    const std::vector<std::string> parts = ReadCommaList(lines[taken]);
    place_edit.SetText(parts.size() >= 2 ? Trimmed(parts[1]) : std::string());
    code_edit.SetText(parts.size() >= 2 ? Trimmed(parts[0]) : std::string());
  }
  TakePlaceAndCode(*blank, Trimmed(place_edit.text()), Trimmed(code_edit.text()));
}

// Looks the code up and fills in the place. An unknown code is reported but still stored and
// passed to call B, so a code absent from the directory does not stop the order.
void TfmCustomMTF5::DestCodeExit(ExitReason, kit::WinControl*&) {
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  kit::Edit& place_edit = *edDestPlace_;
  kit::Edit& code_edit = *edDestCode_;
  const std::optional<std::string> looked_up = PlaceOrCodeToLookUp(*blank, false);
  if (!looked_up) return;
  const std::string& code = *looked_up;

  blank->MarkSpecialNumbersStale();
  std::vector<std::string> places;
  CodeAnswer answer;
  // The trunk prefix is added for the query only; the field and the blank keep the code without
  // it.
  const std::int32_t result = QueryCode(blank->GetTarGroup(), blank->TrunkPrefix() + code, places, answer);
  if (!StillBound(blank)) return;
  if (result != 0) {
    blank->SetSpecialNumbers({});
    blank->ShowMessage(Format("Код \"8%s\"не найден в базе данных!"_cp, {code}));
    if (!StillBound(blank)) return;
  } else {
    blank->TakeCodeAnswer(answer);
    // Only the first place is used, without a pick list. If the answer names no place, the field
    // keeps its text.
    if (!places.empty()) place_edit.SetText(places.front());
  }
  TakePlaceAndCode(*blank, place_edit.text(), code_edit.text());
}

void TfmCustomMTF5::DestNameExit(ExitReason reason, kit::WinControl*& next) {
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  kit::Edit& name_edit = *edDestName_;
  // Stored before the tests below, so a typed name is kept even when no look-up follows.
  if (name_edit.modified()) blank->SetDestName(name_edit.text());
  const std::string name = Trimmed(name_edit.text());
  // Subscribers are searched only while the code field is blank; a filled code skips the query.
  if (!TrimText(edDestCode_->text()).empty() || name.empty() || name == blank->GetLocName()) return;

  std::vector<std::string> lines;
  QuerySubscribers(blank->GetTarGroup(), name, lines);
  if (!StillBound(blank)) return;
  int taken = 0;
  if (lines.empty()) {
    blank->ShowMessage(std::string("Абонент не найден в базе данных!"_cp));
    return;
  }
  if (lines.size() > 1) {
    // Without navigation no list is opened, and the typed name stays as it is.
    if (reason != ExitReason::kNavigation) return;
    std::vector<std::string> items;
    for (const std::string& line : lines) {
      // The added commas supply empty parts for a line that lacks its name or address, and the
      // resize guarantees the three parts indexed below.
      std::vector<std::string> parts = ReadCommaList(line + ",,,,,,");
      parts.resize(std::max<std::size_t>(parts.size(), 3));
      items.push_back(Column(parts[0], 12) + "\t " + Column(parts[1], 25) + "\t " + parts[2]);
    }
    taken = ShowPickList(&name_edit, name_edit.height(), 0, nullptr, -1, items, -1, list_width::kFitItems);
    if (!StillBound(blank)) return;
    if (taken < 0) {
      next = &name_edit;
      CaretToEnd(name_edit);
      return;
    }
  }
  // The parts are phones, name and address, in that order. All three fields are overwritten, so
  // none keeps a value from an earlier subscriber.
  const std::vector<std::string> parts = ReadCommaList(lines[taken] + ",,,,,,");
  const bool split = parts.size() >= 3;
  edDestPhones_->SetText(split ? Trimmed(parts[0]) : std::string());
  name_edit.SetText(split ? Trimmed(parts[1]) : std::string());
  edDestAddress_->SetText(split ? Trimmed(parts[2]) : std::string());
  blank->SetDestPhones(edDestPhones_->text());
  blank->SetDestName(name_edit.text());
  blank->SetDestAddress(edDestAddress_->text());
  if (StillBound(blank)) blank->RefreshWindow();
}

}  // namespace roundup
