// Fuzzes the module's object lifetime: the input is a script of messages that
// the host sends, both from outside and from inside the module's requests, with
// releases of blanks, calls and sessions among them, and of the answers the host
// writes into the module's request records. Whatever the order, nothing may be
// used after it is gone, and PT_Finalize must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "roundup/plugin_abi.h"

namespace {

constexpr std::uint32_t kSession = 0x55;
constexpr std::uint32_t kCalls[] = {0x901, 0x902};
constexpr int kMaxDepth = 4;

// The messages worth sending to a blank: every one that reaches the window, a
// call or the host.
constexpr std::uint32_t kBlankMessages[] = {
    PT_MSG_BLANK_SAVE_TEXT,       PT_MSG_BLANK_HAS_CALL,       PT_MSG_BLANK_REFRESH_STATE,
    PT_MSG_BLANK_REFRESH_WINDOW,  PT_MSG_BLANK_TIMER,          PT_MSG_BLANK_CALL_ATTACHED,
    PT_MSG_BLANK_CALL_DETACHED,   PT_MSG_BLANK_CALL_STATE,     PT_MSG_BLANK_CALL_RELEASED,
    PT_MSG_BLANK_CALL_ANSWERED,   PT_MSG_BLANK_BEFORE_TALK,    PT_MSG_BLANK_CHECK_TIME_LIMIT,
    PT_MSG_BLANK_CAN_CONTINUE_TALK, PT_MSG_BLANK_SHOW_IN_WINDOW, PT_MSG_BLANK_HIDE_WINDOW,
    PT_MSG_BLANK_ARCHIVE,         PT_MSG_BLANK_ANNUL,          PT_MSG_BLANK_POSTPONE,
    PT_MSG_BLANK_CALL_JOINED,     PT_MSG_BLANK_GET_PROPERTY,   PT_MSG_BLANK_SET_PROPERTY,
};

class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

Script* g_script = nullptr;
std::vector<std::uint32_t> g_blanks;
int g_depth = 0;

void Step(Script& s);

std::uint8_t PT_CALL ReenteringHost(std::int32_t, std::uintptr_t, std::uint32_t, void* record,
                                    std::int32_t*) {
  Script& s = *g_script;
  const std::uint8_t what = s.Byte();
  // Sometimes a message (or several) from inside the request.
  if ((what & 0x03) == 0 && g_depth < kMaxDepth) {
    ++g_depth;
    for (int n = 1 + ((what >> 2) & 0x01); n > 0 && !s.Empty(); --n) Step(s);
    --g_depth;
  }
  // Sometimes an answer written over the request's record, inside its size.
  if (record && (what & 0x10)) {
    std::uint32_t size;
    std::memcpy(&size, record, 4);
    auto* bytes = static_cast<std::uint8_t*>(record);
    for (std::uint32_t i = 9; i < size && i < 9 + 16u; ++i) bytes[i] = s.Byte();
  }
  return (what & 0x80) ? 0 : 1;
}

std::uintptr_t PickHandle(Script& s) {
  const std::uint8_t b = s.Byte();
  switch (b % 4) {
    case 0:
      return kSession;
    case 1:
      return kCalls[(b >> 2) & 1];
    default:
      return g_blanks.empty() ? 0 : g_blanks[(b >> 2) % g_blanks.size()];
  }
}

void CreateBlank(Script& s) {
  std::vector<std::uint8_t> r(64, 0);
  const std::uint32_t size = 37;
  std::memcpy(r.data(), &size, 4);
  const std::uint32_t host = 0x700 + s.Byte();
  const std::int32_t key = 1;
  std::memcpy(r.data() + 9, &host, 4);
  std::memcpy(r.data() + 13, &kSession, 4);
  std::memcpy(r.data() + 17, &key, 4);
  if (PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, r.data(), nullptr)) {
    std::uint32_t handle;
    std::memcpy(&handle, r.data() + 33, 4);
    g_blanks.push_back(handle);
  }
}

void Step(Script& s) {
  const std::uint8_t op = s.Byte();
  switch (op % 6) {
    case 0:
      CreateBlank(s);
      break;
    case 1:
    case 2:
      PT_ProcessMessage(PickHandle(s), PT_MSG_RELEASE_OBJECT, nullptr, nullptr);
      break;
    case 3: {
      // A blank message with a record of fuzzed length whose first field names
      // a call, so that call messages find one.
      const std::uint32_t message = kBlankMessages[s.Byte() % std::size(kBlankMessages)];
      const std::uintptr_t handle = PickHandle(s);
      std::uint32_t size = 9 + s.Byte() % 40;
      std::vector<std::uint8_t> r(size, 0);
      std::memcpy(r.data(), &size, 4);
      if (size >= 13) {
        const std::uint32_t arg = (op & 0x40) ? kCalls[(op >> 3) & 1] : s.U32();
        std::memcpy(r.data() + 9, &arg, 4);
      }
      for (std::uint32_t i = 13; i < size; ++i) r[i] = s.Byte();
      PT_ProcessMessage(handle, message, (op & 0x80) ? nullptr : r.data(), nullptr);
      break;
    }
    case 4: {
      std::vector<std::uint8_t> r(32, 0);
      const std::uint32_t size = 21;
      std::memcpy(r.data(), &size, 4);
      const std::uint32_t message = PT_MSG_WINDOW_SHOW_STORED + s.Byte() % 3;
      PT_ProcessMessage(0, message, r.data(), nullptr);
      break;
    }
    default: {
      // A macro value for a blank, as the print engine asks while printing.
      std::vector<std::uint8_t> r(96, 0);
      const std::uint32_t size = 96;
      std::memcpy(r.data(), &size, 4);
      const std::uint32_t blank = static_cast<std::uint32_t>(PickHandle(s));
      std::memcpy(r.data() + 9, &blank, 4);
      std::memcpy(r.data() + 13, "N", 2);
      const std::int32_t length = 20, offset = 66;
      std::memcpy(r.data() + 54, &length, 4);
      std::memcpy(r.data() + 58, &offset, 4);
      PT_ProcessMessage(0, PT_MSG_MACRO_VALUE, r.data(), nullptr);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script(data, size);
  g_script = &script;
  g_blanks.clear();
  PT_Initialize(0, nullptr, nullptr, &ReenteringHost, nullptr);
  for (int steps = 0; steps < 64 && !script.Empty(); ++steps) Step(script);
  PT_Finalize(nullptr);
  g_script = nullptr;
  return 0;
}
