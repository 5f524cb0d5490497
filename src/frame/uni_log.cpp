/*
 * Writes log text to a log server through a client library loaded at run time, or to the base
 * class's time-separated file when the server does not take it. The constructor connects only when
 * given a server parameter. Each write method tries SendToServer first, and a false result sends
 * the same text to the file.
 */
#include "frame/uni_log.h"

#include "platform/clock.h"
#include "platform/paths.h"

namespace roundup {

tUniLog::tUniLog(std::string file_template, const std::string& server_parameter,
                 std::string exe_name, std::string module_name)
    : tTimeSeparatedFileLog(std::move(file_template)),
      exe_name_(std::move(exe_name)),
      module_name_(std::move(module_name)) {
  if (!server_parameter.empty()) ConnectServer(server_parameter);
}

tUniLog::~tUniLog() {
  // Set only when all three entry points were found, so it also tells that the library is loaded.
  // It must run before the unload, since its code lives in that library.
  if (finalize_) {
    try {
      // An exception leaving the destructor would end the program.
      finalize_();
    } catch (...) {
    }
    platform::FreeLibraryFile(client_library_);
  }
}

void tUniLog::ConnectServer(const std::string& parameter) {
  const std::string name = platform::LibraryFileName("LogClient");
  client_library_ = platform::LoadLibraryFile(name);
  // A bare file name gets a second try beside the executable; a name with a folder does not.
  if (!client_library_ && platform::FolderOf(name).empty())
    client_library_ = platform::LoadLibraryFile(platform::FolderOf(platform::ExecutablePath()) + name);
  if (!client_library_) return;
  auto* initialize = reinterpret_cast<InitializeFn>(platform::FindSymbol(client_library_, "DLL_Initialize"));
  auto* finalize = reinterpret_cast<FinalizeFn>(platform::FindSymbol(client_library_, "DLL_Finalize"));
  auto* send = reinterpret_cast<SendFn>(platform::FindSymbol(client_library_, "DLL_MessageToLogServer"));
  if (!initialize || !finalize || !send) {
    platform::FreeLibraryFile(client_library_);
    client_library_ = nullptr;
    return;
  }
  initialize_ = initialize;
  finalize_ = finalize;
  send_ = send;
  initialize_(parameter.c_str(), 500);
}

bool tUniLog::SendToServer(double time, const std::string& sub_name, const std::string& text) {
  if (!send_) return false;
  return send_(time, exe_name_.c_str(), module_name_.c_str(), sub_name.c_str(), text.c_str()) != 0;
}

bool tUniLog::WriteLine(const std::string& text) {
  if (SendToServer(platform::Now(), std::string(), text)) return true;
  return tTimeSeparatedFileLog::WriteLine(text);
}

bool tUniLog::WriteLineTo(const std::string& text, const std::string& prefix) {
  if (SendToServer(platform::Now(), prefix, text)) return true;
  return tTimeSeparatedFileLog::WriteLineTo(text, prefix);
}

bool tUniLog::WriteRaw(const std::string& text) {
  // Raw text carries time 0.0 where the line methods pass the current time.
  if (SendToServer(0.0, std::string(), text)) return true;
  return tTimeSeparatedFileLog::WriteRaw(text);
}

bool tUniLog::WriteRawTo(const std::string& text, const std::string& prefix) {
  if (SendToServer(0.0, prefix, text)) return true;
  return tTimeSeparatedFileLog::WriteRawTo(text, prefix);
}

}  // namespace roundup
