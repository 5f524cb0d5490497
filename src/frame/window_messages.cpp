// Window messages (class 0x0005): they act on the module's single order window
// or on the registered blank class; the handle argument is not used.
#include <stdexcept>
#include <string>

#include "frame/blank_class.h"
#include "frame/dispatcher.h"
#include "frame/plugin_descriptor.h"
#include "frame/order_window.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

namespace show_stored {
constexpr std::uint32_t kMinimum = 21;
constexpr std::size_t kWindowHandle = 9;
constexpr std::size_t kDataLength = 13;
constexpr std::size_t kDataOffset = 17;
}  // namespace show_stored

namespace anchor {
constexpr std::uint32_t kMinimum = 17;
constexpr std::size_t kX = 9;
constexpr std::size_t kY = 13;
}  // namespace anchor

namespace describe {
constexpr std::uint32_t kMinimum = 1046;
constexpr std::size_t kText = 9;
constexpr std::size_t kTextChars = 1024;
constexpr std::size_t kDataLength = 1038;
constexpr std::size_t kDataOffset = 1042;
}  // namespace describe

// The same offsets as host authors read them in the public header.
static_assert(show_stored::kMinimum == PT_SHOW_STORED_MIN &&
              show_stored::kWindowHandle == PT_SHOW_STORED_WINDOW &&
              show_stored::kDataLength == PT_SHOW_STORED_DATA_LENGTH &&
              show_stored::kDataOffset == PT_SHOW_STORED_DATA_OFFSET);
static_assert(anchor::kMinimum == PT_ANCHOR_MIN && anchor::kX == PT_ANCHOR_X && anchor::kY == PT_ANCHOR_Y);
static_assert(describe::kMinimum == PT_DESCRIBE_MIN && describe::kText == PT_DESCRIBE_TEXT &&
              describe::kDataLength == PT_DESCRIBE_DATA_LENGTH &&
              describe::kDataOffset == PT_DESCRIBE_DATA_OFFSET);

tOrderWindow& MainWindow() {
  tOrderWindow* window = Plugin().MainWindow;
  if (!window) throw std::runtime_error("the order window does not exist");
  return *window;
}

// The stored blank's data area, or none. A described area must lie inside the
// record; `inside` reports whether it did.
const char* DataArea(RecordView& r, std::size_t length_at, std::size_t offset_at,
                     std::int32_t& length, bool& inside) {
  length = r.I32(length_at);
  const std::int32_t offset = r.I32(offset_at);
  inside = true;
  if (length <= 0 || offset == 0) return nullptr;
  if (!r.Contains(offset, length)) {
    inside = false;
    return nullptr;
  }
  return reinterpret_cast<const char*>(r.data() + offset);
}

void ShowStored(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, show_stored::kMinimum, &code)) return;
  RecordView r = ViewOf(record);
  std::int32_t length;
  bool inside;
  const char* data = DataArea(r, show_stored::kDataLength, show_stored::kDataOffset, length, inside);
  if (!inside) {
    code = rc::kTooShort;
    return;
  }
  try {
    // The text ends at its zero or at the end of its area, whichever comes first.
    std::string text;
    if (data) text = r.FixedText(static_cast<std::size_t>(data - reinterpret_cast<const char*>(r.data())),
                                 static_cast<std::size_t>(length));
    MainWindow().ShowStoredBlank(data ? text.c_str() : nullptr);
    // Asked again: the host may have finished the module while the window showed.
    r.SetU32(show_stored::kWindowHandle, MainWindow().Handle());
  } catch (...) {
    code = rc::kShowFailed;
    return;
  }
  success = true;
  code = rc::kOk;
}

void Hide(ResultCode& code, bool& success) {
  try {
    MainWindow().Hide();
  } catch (...) {
    code = rc::kHideFailed;
    return;
  }
  success = true;
  code = rc::kOk;
}

void Anchor(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, anchor::kMinimum, &code)) return;
  try {
    ScreenPoint p = MainWindow().GetAnchorPoint();
    RecordView r = ViewOf(record);
    r.SetI32(anchor::kX, p.x);
    r.SetI32(anchor::kY, p.y);
  } catch (...) {
    code = rc::kException;
    return;
  }
  success = true;
  code = rc::kOk;
}

void Describe(void* record, ResultCode& code, bool& success) {
  if (!CheckRecord(record, describe::kMinimum, &code)) return;
  RecordView r = ViewOf(record);
  std::int32_t length;
  bool inside;
  const char* data = DataArea(r, describe::kDataLength, describe::kDataOffset, length, inside);
  if (!inside) {
    code = rc::kTooShort;
    return;
  }
  try {
    const BlankClassRef* blank_class = Plugin().BlankClass;
    if (!blank_class) throw std::runtime_error("no blank class registered");
    std::string text = blank_class->DescribeStored(data, data ? length : 0);
    r.SetZText(describe::kText, describe::kTextChars + 1, text);
  } catch (...) {
    code = rc::kException;
    return;
  }
  success = true;
  code = rc::kOk;
}

}  // namespace

void HandleWindowMessage(std::uint32_t message, void* record, ResultCode& code, bool& success) {
  code = rc::kNotHandled;
  success = false;
  try {
    switch (message) {
      case PT_MSG_WINDOW_SHOW_STORED:
        ShowStored(record, code, success);
        break;
      case PT_MSG_WINDOW_HIDE:
        Hide(code, success);
        break;
      case PT_MSG_WINDOW_ANCHOR:
        Anchor(record, code, success);
        break;
      case PT_MSG_WINDOW_DESCRIBE_STORED:
        Describe(record, code, success);
        break;
      default:
        break;
    }
  } catch (...) {
    code = rc::kFailed;
    success = false;
  }
}

}  // namespace roundup
