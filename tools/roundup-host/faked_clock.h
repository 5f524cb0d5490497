// Keeps the module's clock with the emulator's when roundup-host runs as a
// separate process: the program restarts itself once under libfaketime, whose
// time comes from a file that the emulator rewrites whenever its clock moves.
#pragma once

#include <string>

#include "base/date_time.h"

namespace roundup::host_tool {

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

}  // namespace roundup::host_tool
