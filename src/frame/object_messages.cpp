// Object messages (class 0x0000): create and release objects, print forms,
// macro lists and macro values.
#include <stdexcept>
#include <vector>
#include <string>

#include "blank/rmt_blank.h"
#include "frame/blank_class.h"
#include "frame/dispatcher.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

// Object message 2: create a blank.
namespace create {
// The last fixed field, kBlankHandle at 33, ends after 4 bytes at 37. The fields are read with no
// further check, so a field added behind it must raise this minimum.
constexpr std::uint32_t kMinimum = 37;
constexpr std::size_t kHostHandle = 9;
constexpr std::size_t kSessionHandle = 13;
constexpr std::size_t kKeyLow = 17;
constexpr std::size_t kKeyHigh = 21;
constexpr std::size_t kDataLength = 25;
constexpr std::size_t kDataOffset = 29;
constexpr std::size_t kBlankHandle = 33;
}  // namespace create

// Object message 3: the value of one macro.
namespace macro_value {
// kFormId at 62 plus its 4 bytes makes 66. The name fills 33 bytes from 13, so bytes 46 to 53 lie
// between it and kAreaLength and aren't read here.
constexpr std::uint32_t kMinimum = 66;
constexpr std::size_t kBlankHandle = 9;
constexpr std::size_t kName = 13;
constexpr std::size_t kNameWidth = 33;
constexpr std::size_t kAreaLength = 54;
constexpr std::size_t kAreaOffset = 58;
constexpr std::size_t kFormId = 62;
}  // namespace macro_value

// Object message 4: print form ids.
namespace print_forms {
// The minimum reaches just one byte into the id array at 13, so the array's real extent is checked
// separately, against the byte count in kSize.
constexpr std::uint32_t kMinimum = 14;
constexpr std::size_t kSize = 9;
constexpr std::size_t kIds = 13;
}  // namespace print_forms

// Object message 5: the macro list of a print form.
namespace macro_list {
// kCapacity works both ways: the host gives the room in characters, without the terminating zero,
// and may get the text's length back.
constexpr std::uint32_t kMinimum = 21;
constexpr std::size_t kFormId = 9;
constexpr std::size_t kCapacity = 13;
constexpr std::size_t kOffset = 17;
}  // namespace macro_list

// One 4-byte value at offset 9.
constexpr std::uint32_t kClassValueMinimum = 13;

// The same offsets as host authors read them in the public header.
static_assert(create::kMinimum == PT_CREATE_BLANK_MIN &&
              create::kHostHandle == PT_CREATE_BLANK_HOST_HANDLE &&
              create::kSessionHandle == PT_CREATE_BLANK_SESSION &&
              create::kKeyLow == PT_CREATE_BLANK_KEY_LOW && create::kKeyHigh == PT_CREATE_BLANK_KEY_HIGH &&
              create::kDataLength == PT_CREATE_BLANK_DATA_LENGTH &&
              create::kDataOffset == PT_CREATE_BLANK_DATA_OFFSET &&
              create::kBlankHandle == PT_CREATE_BLANK_BLANK);
static_assert(macro_value::kMinimum == PT_MACRO_VALUE_MIN &&
              macro_value::kBlankHandle == PT_MACRO_VALUE_BLANK &&
              macro_value::kName == PT_MACRO_VALUE_NAME &&
              macro_value::kNameWidth == sizeof(PT_MacroValueRecord::name) &&
              macro_value::kAreaLength == PT_MACRO_VALUE_AREA_LENGTH &&
              macro_value::kAreaOffset == PT_MACRO_VALUE_AREA_OFFSET &&
              macro_value::kFormId == PT_MACRO_VALUE_FORM_ID);
static_assert(print_forms::kMinimum == PT_PRINT_FORMS_MIN && print_forms::kSize == PT_PRINT_FORMS_BYTES &&
              print_forms::kIds == PT_PRINT_FORMS_IDS);
static_assert(macro_list::kMinimum == PT_MACRO_LIST_MIN && macro_list::kFormId == PT_MACRO_LIST_FORM_ID &&
              macro_list::kCapacity == PT_MACRO_LIST_CAPACITY &&
              macro_list::kOffset == PT_MACRO_LIST_TEXT_OFFSET);
static_assert(kClassValueMinimum == PT_VALUE_RECORD_MIN);

// Checks the record before touching the registry, and writes the new handle into the same record.
// A refused blank gives handle 0 and kCreateFailed; an exception gives the same code but leaves
// the handle field as the host sent it.
void CreateBlankMessage(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, create::kMinimum, &code)) return;
  RecordView r = ViewOf(record);
  const std::int32_t length = r.I32(create::kDataLength);
  const std::int32_t offset = r.I32(create::kDataOffset);
  const char* data = nullptr;
  // Stored data is optional: a length or offset of zero or less leaves data null, and the blank is
  // created without it. Only a block that is claimed must lie inside the record.
  if (length > 0 && offset > 0) {
    if (!r.Contains(offset, length)) {
      code = rc::kTooShort;
      return;
    }
    data = reinterpret_cast<const char*>(r.data() + offset);
  }
  // Presets the failure answer, so that the early returns below need not set it.
  success = false;
  code = rc::kCreateFailed;
  tObjectManager* registry = ModuleRegistry();
  if (!registry) return;
  tRMTBlank* blank = nullptr;
  try {
    blank = registry->CreateBlank(r.U32(create::kHostHandle), r.U32(create::kSessionHandle),
                                  r.I32(create::kKeyLow), r.I32(create::kKeyHigh), data, length);
  } catch (...) {
    return;
  }
  r.SetU32(create::kBlankHandle, blank ? static_cast<std::uint32_t>(blank->GetModuleHandle()) : 0);
  if (blank) {
    success = true;
    code = rc::kOk;
  }
}

// Looks the blank up by the handle in the record, not by the message's own handle. The value goes
// into an area inside the host's record; the local text is dropped.
void MacroValueMessage(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, macro_value::kMinimum, &code)) return;
  try {
    RecordView r = ViewOf(record);
    tObjectManager* registry = ModuleRegistry();
    std::uint32_t handle = r.U32(macro_value::kBlankHandle);
    tRMTBlank* blank = registry && handle ? registry->FindBlank(handle) : nullptr;
    if (!blank) {
      code = rc::kNotFound;
      return;
    }
    const std::int32_t length = r.I32(macro_value::kAreaLength);
    const std::int32_t offset = r.I32(macro_value::kAreaOffset);
    // Unlike the stored data of a new blank, the area is required: without one there is nowhere to
    // put the value.
    if (length <= 0 || offset <= 0 || !r.Contains(offset, length)) {
      code = rc::kTooShort;
      return;
    }
    // Working out a macro may send requests to the host, which may release this blank meanwhile;
    // the hold keeps it alive until the call is over.
    tObjectHold hold(blank);
    TypedValueArea area{r.data() + offset, static_cast<std::size_t>(length)};
    std::string name = r.FixedText(macro_value::kName, macro_value::kNameWidth);
    std::string text;
    try {
      // An exception from the blank itself counts as an unknown macro, kNotFound; one raised
      // elsewhere in this method, such as while copying the name, ends as kMacroFailed.
      blank->GetMacroValue(r.I32(macro_value::kFormId), name, text, &area, std::string());
    } catch (...) {
      code = rc::kNotFound;
      return;
    }
    success = true;
    code = rc::kOk;
  } catch (...) {
    success = false;
    code = rc::kMacroFailed;
  }
}

// Lets the class fill a local array and then copies back what the host has room for. With 10 bytes
// of room, count is 2; if the class sets it to 5, two ids are copied and the size field becomes
// 20, which tells the host how much to offer next time.
void PrintFormsMessage(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, print_forms::kMinimum, &code)) return;
  const BlankClassRef* blank_class = Plugin().BlankClass;
  if (!blank_class) {
    code = rc::kNotFound;
    return;
  }
  RecordView r = ViewOf(record);
  const std::int32_t size = r.I32(print_forms::kSize);
  if (size > 0 && !r.Contains(print_forms::kIds, size)) {
    code = rc::kTooShort;
    return;
  }
  std::int32_t count = size / 4;
  std::int32_t room = count > 0 ? count : 0;
  // The extra element gives data() a real element to point to even when the host offers no room.
  std::vector<std::int32_t> ids(static_cast<std::size_t>(room) + 1, 0);
  success = blank_class->GetPrintForms(ids.data(), count);
  // The class may ask for more room than it had; only what fits is copied.
  std::int32_t filled = count < room ? count : room;
  if (success && filled > 0)
    for (std::int32_t i = 0; i < filled; ++i) r.SetI32(print_forms::kIds + 4 * i, ids[i]);
  // Written on failure too, so the field then holds whatever count the class left, times 4.
  r.SetI32(print_forms::kSize, count * 4);
  code = success ? rc::kOk : rc::kFailed;
}

void MacroListMessage(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, macro_list::kMinimum, &code)) return;
  const BlankClassRef* blank_class = Plugin().BlankClass;
  if (!blank_class) {
    code = rc::kNotFound;
    return;
  }
  RecordView r = ViewOf(record);
  const std::int32_t capacity = r.I32(macro_list::kCapacity);
  const std::int32_t offset = r.I32(macro_list::kOffset);
  // The extra byte is for the terminating zero. The sum is made in 64 bits because a capacity of
  // 2147483647 plus 1 would overflow 32.
  if (capacity < 0 || !r.Contains(offset, static_cast<std::int64_t>(capacity) + 1)) {
    code = rc::kTooShort;
    return;
  }
  std::string text;
  try {
    text = blank_class->GetMacroList(r.I32(macro_list::kFormId));
  } catch (...) {
    code = rc::kFailed;
    return;
  }
  // With capacity 5, a text of 3 characters is copied whole, gets its zero at offset + 3 and sets
  // the field to 3. A text of 8 is cut to 5, gets its zero at offset + 5 and leaves the field at
  // 5.
  std::size_t n = text.size() < static_cast<std::size_t>(capacity) ? text.size()
                                                                   : static_cast<std::size_t>(capacity);
  r.SetBytes(static_cast<std::size_t>(offset), std::string_view(text).substr(0, n));
  r.SetU8(static_cast<std::size_t>(offset) + n, 0);
  if (text.size() < static_cast<std::size_t>(capacity))
    r.SetI32(macro_list::kCapacity, static_cast<std::int32_t>(text.size()));
  success = true;
  code = rc::kOk;
}

void ClassValueMessage(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, kClassValueMinimum, &code)) return;
  const BlankClassRef* blank_class = Plugin().BlankClass;
  if (!blank_class) {
    code = rc::kNotFound;
    return;
  }
  try {
    // Offset 9 is covered by the 13-byte minimum checked above.
    ViewOf(record).SetI32(9, blank_class->GetClassValue());
  } catch (...) {
    code = rc::kFailed;
    return;
  }
  success = true;
  code = rc::kOk;
}

}  // namespace

// Sends each message number to its handler; only a release uses the handle argument, the others
// take what they need from the record. Handlers report through code and success, and no exception
// leaves this function.
void HandleObjectMessage(std::uintptr_t handle, std::uint32_t message, void* record,
                         ResultCode& code, bool& success) {
  // Stays the answer for a message number the switch doesn't know.
  code = rc::kNotHandled;
  success = false;
  try {
    switch (message) {
      case PT_MSG_RELEASE_OBJECT: {
        tObjectManager* registry = ModuleRegistry();
        // The entry goes at once, the object itself only when nothing holds it and no message is
        // running. An unknown handle still gets kOk; only success tells the two apart.
        success = registry && registry->ReleaseObject(handle);
        code = rc::kOk;
        break;
      }
      case PT_MSG_CREATE_BLANK:
        CreateBlankMessage(record, code, success);
        break;
      case PT_MSG_MACRO_VALUE:
        MacroValueMessage(record, code, success);
        break;
      case PT_MSG_PRINT_FORMS:
        PrintFormsMessage(record, code, success);
        break;
      case PT_MSG_MACRO_LIST:
        MacroListMessage(record, code, success);
        break;
      case PT_MSG_CLASS_VALUE:
        ClassValueMessage(record, code, success);
        break;
      default:
        break;
    }
  } catch (...) {
    // Catches what a handler lets through, such as an exception from GetPrintForms, and resets
    // success in case it was already set.
    code = rc::kFailed;
    success = false;
  }
}

}  // namespace roundup
