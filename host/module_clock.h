// Keeps the module's clock with the emulator's. The module reads its clock in
// its own process, out of the host's reach; what the host can do is run the
// whole process under libfaketime, whose time comes from a file that the
// emulator rewrites whenever its clock moves. roundup-host restarts itself that
// way; a test program may do the same. Host emulator and its tools only.
#pragma once

#include <string>

#include "base/date_time.h"

namespace roundup::host {

// Restarts the program under libfaketime, starting at `start`, unless it runs
// so already, libfaketime is missing or the build cannot take it (sanitizers).
// Answers only when no restart happened; `why` then says why the module keeps
// the real clock, or is empty when this process is the faked one.
void RestartUnderFakedClock(char** argv, DateTime start, std::string* why);
// True in the restarted process: SetFakedTime moves the module's clock.
bool FakedClockActive();
void SetFakedTime(DateTime now);
// Removes the clock file of the restarted process.
void CleanUpFakedClock();

}  // namespace roundup::host
