// Property records of messages 0x30002 (get) and 0x30003 (set): property id at
// 9, room (get) or length (set) at 13, offset of the data area at 17.
#include <cstring>
#include <string>

#include "base/record_view.h"
#include "blank/rmt_blank.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

constexpr std::uint32_t kPropertyMinimum = 21;
constexpr std::size_t kId = 9;
constexpr std::size_t kRoom = 13;
constexpr std::size_t kOffset = 17;
static_assert(kPropertyMinimum == PT_PROPERTY_MIN && kId == PT_PROPERTY_ID && kRoom == PT_PROPERTY_LENGTH &&
              kOffset == PT_PROPERTY_DATA_OFFSET);

// A value in its wire form: fixed-size numbers, or a string sent with its zero.
struct PropertyValue {
  std::string bytes;
  bool is_string = false;
};

PropertyValue Int32Value(std::int32_t v) {
  PropertyValue p;
  p.bytes.resize(4);
  std::memcpy(p.bytes.data(), &v, 4);
  return p;
}

PropertyValue DoubleValue(double v) {
  PropertyValue p;
  p.bytes.resize(8);
  std::memcpy(p.bytes.data(), &v, 8);
  return p;
}

PropertyValue StringValue(std::string s) {
  PropertyValue p;
  p.bytes = std::move(s);
  p.is_string = true;
  return p;
}

// The party letter of properties 17 and 18: the fifth byte of the data area.
char PartyLetterOf(const RecordView& r, std::int32_t offset, std::int32_t room) {
  if (offset <= 0 || room < 5 || !r.Contains(offset, 5)) return ' ';
  return static_cast<char>(r.U8(static_cast<std::size_t>(offset) + 4));
}

PropertyValue PartyDuration(std::int32_t value, char letter) {
  PropertyValue p;
  p.bytes.resize(5);
  std::memcpy(p.bytes.data(), &value, 4);
  p.bytes[4] = letter;
  p.is_string = true;
  return p;
}

}  // namespace

bool tRMTBlank::GetProperty(void* record, ResultCode* result) {
  if (!CheckRecord(record, kPropertyMinimum, result)) return false;
  SetResultCode(result, rc::kPropertyUnserved);
  try {
    RecordView r = RecordView::FromHeader(record);
    const std::int32_t id = r.I32(kId);
    const std::int32_t room = r.I32(kRoom);
    const std::int32_t offset = r.I32(kOffset);
    PropertyValue value;
    switch (id) {
      case 2: value = DoubleValue(GetOrderedTime()); break;
      case 3: value = Int32Value(GetBlankCode()); break;
      case 4: value = Int32Value(GetTalkDuration()); break;
      case 5: value = Int32Value(GetMaxTalkDuration()); break;
      case 6: value = Int32Value(IsShownInWindow() ? 1 : 0); break;
      case 7: value = StringValue(GetPartyLetters()); break;
      case 8: value = Int32Value(GetHostValue1()); break;
      case 9: value = Int32Value(GetHostValue2()); break;
      case 11: value = StringValue(GetNumberTextB()); break;
      case 12: value = StringValue(GetNumberTextA()); break;
      case 13: value = DoubleValue(static_cast<double>(GetOrderAmount()) / 10000.0); break;
      case 14: value = Int32Value(GetState()); break;
      case 15: value = Int32Value(GetOrderedDuration()); break;
      case 16: value = DoubleValue(GetExecTime()); break;
      case 17: {
        char letter = PartyLetterOf(r, offset, room);
        value = PartyDuration(GetPartyTalkDuration(letter), letter);
        break;
      }
      case 18: {
        char letter = PartyLetterOf(r, offset, room);
        value = PartyDuration(GetPartyMaxTalkDuration(letter), letter);
        break;
      }
      default:
        return false;
    }
    const auto length = static_cast<std::int32_t>(value.bytes.size());
    // The room field always learns the size the value needs (a string without its zero).
    r.SetI32(kRoom, length);
    if (offset <= 0) {
      SetResultCode(result, rc::kOk);
      return true;
    }
    const std::int32_t needed = value.is_string ? length + 1 : length;
    const bool fits = value.is_string ? length < room : length <= room;
    if (!fits) {
      SetResultCode(result, rc::kTooShort);
      return false;
    }
    // The host's area must lie inside its record: otherwise nothing is written.
    if (!r.Contains(offset, needed)) {
      SetResultCode(result, rc::kTooShort);
      return false;
    }
    r.SetBytes(static_cast<std::size_t>(offset), value.bytes);
    if (value.is_string) r.SetU8(static_cast<std::size_t>(offset) + value.bytes.size(), 0);
    SetResultCode(result, rc::kOk);
    return true;
  } catch (...) {
    SetResultCode(result, rc::kFailed);
    return false;
  }
}

bool tRMTBlank::SetProperty(void* record, ResultCode* result) {
  if (!CheckRecord(record, kPropertyMinimum, result)) return false;
  try {
    RecordView r = RecordView::FromHeader(record);
    const std::int32_t id = r.I32(kId);
    const std::int32_t offset = r.I32(kOffset);
    if (offset <= 0) {
      SetResultCode(result, rc::kFailed);
      return false;
    }
    const std::int32_t needed = id == 17 ? 5 : 4;
    const bool applies = id == 4 || id == 8 || id == 9 || id == 10 || id == 17;
    if (applies && !r.Contains(offset, needed)) {
      SetResultCode(result, rc::kTooShort);
      return false;
    }
    SetResultCode(result, rc::kPropertyUnserved);
    const auto at = static_cast<std::size_t>(offset);
    switch (id) {
      case 4: SetTalkDuration(r.I32(at)); break;
      case 8: SetHostValue1(r.I32(at)); break;
      case 9: SetHostValue2(r.I32(at)); break;
      case 10: session_handle_ = r.U32(at); break;
      case 17: SetPartyTalkDuration(static_cast<char>(r.U8(at + 4)), r.I32(at)); break;
      default: break;
    }
    // The host has always been told "not served" here, also after a value was
    // applied; it relies on the value, not on the answer.
    return false;
  } catch (...) {
    SetResultCode(result, rc::kFailed);
    return false;
  }
}

}  // namespace roundup
