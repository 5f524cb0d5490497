// A log server client for tests. Its parameter is "<accept|refuse>:<capture file>";
// every call is appended to the capture file as one line.
#include <cstdint>
#include <cstdio>
#include <string>

#include "roundup/plugin_abi.h"

#if defined(_WIN32)
#  define CLIENT_EXPORT extern "C" __declspec(dllexport)
#else
#  define CLIENT_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
std::string g_capture;
bool g_accept = false;

// The file is opened and closed for each line, so the test can read it while the library is still
// loaded. Binary mode keeps the line end a single byte on Windows too.
void Capture(const std::string& line) {
  if (FILE* f = std::fopen(g_capture.c_str(), "ab")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}
}  // namespace

CLIENT_EXPORT std::uint8_t PT_CALL DLL_Initialize(const char* parameter, std::int32_t number) {
  std::string p = parameter ? parameter : "";
  // Only the first colon separates, so a capture path such as C:\x.txt keeps its own.
  std::size_t colon = p.find(':');
  g_accept = p.substr(0, colon) == "accept";
  g_capture = colon == std::string::npos ? "" : p.substr(colon + 1);
  Capture("init " + p + " " + std::to_string(number));
  // Reports success for "refuse" as well: refusing applies to single messages, not to loading.
  return 1;
}

CLIENT_EXPORT void PT_CALL DLL_Finalize() { Capture("finalize"); }

CLIENT_EXPORT std::uint8_t PT_CALL DLL_MessageToLogServer(double time, const char* exe,
                                                          const char* module, const char* sub,
                                                          const char* message) {
  // A time of 0.0 marks a raw line. The call is recorded before the answer, so refused messages
  // are captured too.
  Capture(std::string("send ") + (time != 0.0 ? "timed" : "raw") + "|" + exe + "|" + module +
          "|" + sub + "|" + message);
  return g_accept ? 1 : 0;
}
