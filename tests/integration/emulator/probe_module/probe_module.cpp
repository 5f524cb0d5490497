// A stand-in module for the emulator's tests: it keeps the host callback and
// forwards whatever request a test asks for, so that the emulator is reached
// through dlopen and its real callback, as from the conference module.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "probe_module.h"
#include "roundup/plugin_abi.h"

#ifdef _WIN32
#define PROBE_EXPORT __declspec(dllexport)
#else
// Keeps the three entry points visible to dlsym even when the library is built with hidden
// visibility.
#define PROBE_EXPORT __attribute__((visibility("default")))
#endif

namespace {
// Set between PT_Initialize and PT_Finalize and null otherwise; kForward tests it before calling.
HostCallback g_callback = nullptr;
// Counts the PT_ProcessMessage calls now on the stack, including those the host makes from inside
// a forwarded request.
int g_depth = 0;
const char kName[] = "\xCF\xF0\xEE\xE1\xE0";  // "Проба" in Windows-1251
// Switched on by the first kPartyLimit. Neither PT_Initialize nor PT_Finalize resets this or the
// tables below.
bool g_conference = false;
// Indexed by the letter as an unsigned byte, so 256 entries cover every value a record can hold.
std::int32_t g_limit[256];
std::string g_letters = "A";  // the payer and every party given a limit
std::int32_t g_seconds[256];

// Fields lie at odd offsets such as 9 and 13, so they are copied out instead of read through a
// cast pointer.
std::uint32_t U32(const void* p, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, static_cast<const char*>(p) + at, 4);
  return v;
}
void Put(void* p, std::size_t at, const void* v, std::size_t n) {
  std::memcpy(static_cast<char*>(p) + at, v, n);
}
}  // namespace

extern "C" {

PROBE_EXPORT std::uint8_t PT_CALL PT_Initialize(
    std::uintptr_t, std::int32_t* kind_code, const char** kind_name, HostCallback callback,
    std::int32_t* result) noexcept {
  g_callback = callback;
  if (kind_code) *kind_code = probe::kKindCode;
  if (kind_name) *kind_name = kName;
  if (result) *result = 0;
  return 1;
}

PROBE_EXPORT std::uint8_t PT_CALL PT_Finalize(std::int32_t* result) noexcept {
  g_callback = nullptr;
  if (result) *result = 0;
  return 1;
}

PROBE_EXPORT std::uint8_t PT_CALL PT_ProcessMessage(
    std::uintptr_t, std::uint32_t message, void* record, std::int32_t* result) noexcept {
  // The destructor takes the count back on every way out, so a nested message cannot leave the
  // depth too high.
  struct Depth {
    Depth() { ++g_depth; }
    ~Depth() { --g_depth; }
  } depth;
  // What an unknown message, or a known one whose record is too short, gets: code 3 and a false
  // answer.
  std::int32_t code = 3;
  std::uint8_t answer = 0;
  if ((message == probe::kDepth || message == probe::kClassValue) && record &&
      U32(record, 0) >= 13) {
    std::int32_t d = message == probe::kDepth ? g_depth : -1;
    Put(record, 9, &d, 4);
    code = 0;
    answer = 1;
  } else if (message == 5 && record && U32(record, 0) >= 21) {
    // A macro list of two macros, cut to the capacity the host gives.
    const char list[] = "%NORDER      order\r\n%STATUS      state";
    std::int32_t capacity, at;
    std::memcpy(&capacity, static_cast<char*>(record) + 13, 4);
    std::memcpy(&at, static_cast<char*>(record) + 17, 4);
    std::int32_t n = static_cast<std::int32_t>(sizeof list - 1);
    // The extra 1 is the terminator written after the text. With capacity 10 the area must hold 11
    // bytes, and the list is cut to "%NORDER   ".
    if (capacity > 0 && at > 0 && static_cast<std::uint32_t>(at + capacity + 1) <= U32(record, 0)) {
      if (n > capacity) n = capacity;
      Put(record, static_cast<std::size_t>(at), list, static_cast<std::size_t>(n));
      static_cast<char*>(record)[at + n] = 0;
      Put(record, 13, &n, 4);
      code = 0;
      answer = 1;
    }
  } else if (message == 3 && record && U32(record, 0) >= 66) {
    // NORDER answers the integer 42, anything else the text "OK".
    std::int32_t length, at;
    std::memcpy(&length, static_cast<char*>(record) + 54, 4);
    std::memcpy(&at, static_cast<char*>(record) + 58, 4);
    // Seven bytes is the larger of the two answers: type, 16-bit length and a four-byte integer.
    // The text answer needs five.
    if (length >= 7 && at > 0 && static_cast<std::uint32_t>(at + length) <= U32(record, 0)) {
      char* area = static_cast<char*>(record) + at;
      // The comparison takes in the terminator, so a longer name that begins with NORDER gets the
      // text answer.
      if (std::strncmp(static_cast<char*>(record) + 13, "NORDER", 33) == 0) {
        std::int32_t v = 42;
        std::uint16_t n = 4;
        area[0] = 2;
        std::memcpy(area + 1, &n, 2);
        std::memcpy(area + 3, &v, 4);
      } else {
        std::uint16_t n = 2;
        area[0] = 1;
        std::memcpy(area + 1, &n, 2);
        std::memcpy(area + 3, "OK", 2);
      }
      code = 0;
      answer = 1;
    }
  } else if (message == probe::kPartyLimit && record && U32(record, 0) >= 17) {
    g_conference = true;
    const std::uint8_t letter = static_cast<std::uint8_t*>(record)[9];
    std::memcpy(&g_limit[letter], static_cast<char*>(record) + 13, 4);
    g_seconds[letter] = 0;
    // A letter is added once; a later limit for it only replaces the limit and restarts its
    // seconds.
    if (g_letters.find(static_cast<char>(letter)) == std::string::npos) {
      g_letters += static_cast<char>(letter);
      // Sorting starts after the first letter to keep the payer in front: limits for D and then B
      // give "ABD".
      std::sort(g_letters.begin() + 1, g_letters.end());
    }
    code = 0;
    answer = 1;
  } else if (g_conference && (message == 0x3000F || message == 0x30020) && record &&
             U32(record, 0) >= 13) {
    // Before any limit is set these two messages fall through to the refusal with code 3.
    std::int32_t yes = 1;
    Put(record, 9, &yes, 4);
    code = 0;
    answer = 1;
  } else if (g_conference && (message == 0x30002 || message == 0x30003) && record &&
             U32(record, 0) >= 21) {
    // Properties 7, 17 and 18, the data area at 21.
    const std::uint32_t id = U32(record, 9), room = U32(record, 13);
    char* data = static_cast<char*>(record) + 21;
    // The letter is the fifth byte of the data area, offset 25, hence the 26 bytes. It lies behind
    // the four bytes that the answer overwrites.
    const std::uint8_t letter = U32(record, 0) >= 26 ? static_cast<std::uint8_t>(data[4]) : 0;
    // Room must exceed the number of letters because the terminator is copied too: "ABCD" needs 5.
    if (message == 0x30002 && id == 7 && room > g_letters.size()) {
      std::memcpy(data, g_letters.c_str(), g_letters.size() + 1);
      answer = 1;
    } else if (message == 0x30002 && (id == 17 || id == 18) && room > 5) {
      Put(data, 0, id == 17 ? &g_seconds[letter] : &g_limit[letter], 4);
      answer = 1;
    } else if (message == 0x30003 && id == 17) {
      // The seconds are stored but the answer stays 0, so the host gets code 6. The real module's
      // test expects the same pair, a value kept and code 6, when it sets property 8.
      std::memcpy(&g_seconds[letter], data, 4);
    }
    code = answer ? 0 : 6;
  } else if (message == probe::kForward && record && U32(record, 0) >= probe::kForwardRecord) {
    std::uint32_t length = U32(record, probe::kForwardLength);
    void* request = length ? static_cast<char*>(record) + probe::kForwardRecord : nullptr;
    // Stays in place when there is no callback or when the callback writes no code.
    code = 10;
    if (g_callback) {
      try {
        answer = g_callback(probe::kKindCode, U32(record, probe::kForwardHandle),
                            U32(record, probe::kForwardNumber), request, &code) != 0;
      } catch (...) {
        // This function is noexcept, so an exception that got past here would end the process.
        code = probe::kRaised;
        answer = 0;
      }
    }
  }
  if (result) *result = code;
  // The result goes into the record as well, code at 4 and answer at 8, provided the record states
  // room for both.
  if (record && U32(record, 0) >= 9) {
    Put(record, 4, &code, 4);
    static_cast<char*>(record)[8] = static_cast<char>(answer);
  }
  return answer;
}
}
