// tUniLog: the module's log. A line goes to the log server through the optional
// client library LogClient (loaded when the host's settings file names a server
// for this module); when there is no client or it refuses the line, the line is
// appended to the hourly file. Used through module_log.h.
#pragma once

#include <cstdint>
#include <string>

#include "frame/file_log.h"
#include "platform/library.h"
#include "roundup/plugin_abi.h"

namespace roundup {

class tUniLog : public tTimeSeparatedFileLog {
 public:
  // The client library's entries (stdcall on 32-bit Windows).
  using InitializeFn = std::uint8_t(PT_CALL*)(const char* parameter, std::int32_t number);
  using FinalizeFn = void(PT_CALL*)();
  using SendFn = std::uint8_t(PT_CALL*)(double time, const char* executable, const char* module,
                                        const char* sub_name, const char* message);

  // Connects the server first when `server_parameter` is not empty.
  tUniLog(std::string file_template, const std::string& server_parameter,
          std::string exe_name, std::string module_name);
  ~tUniLog() override;

  bool WriteLine(const std::string& text) override;
  bool WriteLineTo(const std::string& text, const std::string& prefix) override;
  bool WriteRaw(const std::string& text) override;
  bool WriteRawTo(const std::string& text, const std::string& prefix) override;

  bool HasClient() const { return send_ != nullptr; }

 private:
  void ConnectServer(const std::string& parameter);
  bool SendToServer(double time, const std::string& sub_name, const std::string& text);

  platform::LibraryHandle client_library_ = nullptr;
  InitializeFn initialize_ = nullptr;
  FinalizeFn finalize_ = nullptr;
  SendFn send_ = nullptr;
  std::string exe_name_;
  std::string module_name_;
};

}  // namespace roundup
