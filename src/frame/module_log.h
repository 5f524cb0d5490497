// The module's one log: created by PT_Initialize, destroyed by PT_Finalize; the
// rest of the module writes to it only through LogMessage. Thread-safe.
#pragma once

#include <string>

namespace roundup {

class tUniLog;

// Creates the log unless it exists; never raises. Without the module's own file
// name the module runs without a log.
void OpenLog();
// Destroys the log; never raises.
void CloseLog();
// Writes one time-stamped line; false only when there is no log or the write raised.
bool LogMessage(const std::string& text);

// The log, or null (for tests).
tUniLog* ModuleLog();
// The host executable's and this module's file names as the log knows them.
const std::string& LogExeName();
const std::string& LogModuleName();

}  // namespace roundup
