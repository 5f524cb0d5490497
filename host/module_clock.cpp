/*
 * Starts the running program a second time with libfaketime preloaded and then steers its time
 * through a small text file. The environment variable in kClockFileVariable ties the two runs
 * together: RestartUnderFakedClock sets it just before execv, and the other functions find the
 * file through it afterwards. Without the variable SetFakedTime and CleanUpFakedClock do nothing.
 */
#include "host/module_clock.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace roundup::host {
namespace {

constexpr const char* kClockFileVariable = "ROUNDUP_HOST_CLOCK_FILE";
constexpr const char* kLibraries[] = {
    "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
    "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
    "/usr/lib/faketime/libfaketime.so.1",
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Gives the absolute form that libfaketime reads, with leading zeros: 5 March 2024, 7:08:09
// becomes 2024-03-05 07:08:09.
std::string Stamp(DateTime t) {
  DateTimeFields f = DecodeDateTime(t);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buf;
}

bool WriteTime(const char* path, DateTime t) {
  // Written whole and renamed, so that the module never reads half a line.
  std::string tmp = std::string(path) + ".new";
  {
    // The inner block closes the stream, and so flushes it, before the rename below.
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << Stamp(t) << "\n";
  }
  return std::rename(tmp.c_str(), path) == 0;
}

}  // namespace

bool FakedClockActive() { return std::getenv(kClockFileVariable) != nullptr; }

void SetFakedTime(DateTime now) {
  if (const char* path = std::getenv(kClockFileVariable)) WriteTime(path, now);
}

void CleanUpFakedClock() {
  const char* path = std::getenv(kClockFileVariable);
  if (!path) return;
  std::string file = path;
  std::remove(file.c_str());
  auto slash = file.rfind('/');
#ifndef _WIN32
  // rmdir takes an empty folder only, so the file has to be removed first.
  if (slash != std::string::npos) rmdir(file.substr(0, slash).c_str());
#endif
}

void RestartUnderFakedClock(char** argv, DateTime start, std::string* why) {
  why->clear();
  // Stops an endless chain of restarts: the restarted program comes through here again, finds the
  // variable and goes on with an empty `why`.
  if (FakedClockActive()) return;
#ifdef _WIN32
  (void)argv;
  (void)start;
  *why = "no faked clock on Windows";
#else
  if (kSanitized) {
    *why = "sanitizer builds cannot preload libfaketime";
    return;
  }
  const char* library = nullptr;
  // The loop runs to its end, so with several readable libraries the last one in kLibraries is
  // used.
  for (const char* candidate : kLibraries)
    if (access(candidate, R_OK) == 0) library = candidate;
  if (!library) {
    *why = "libfaketime is not installed (Debian package faketime)";
    return;
  }
  // mkdtemp writes the final name over the X characters, so this has to be a writable array; `dir`
  // points into it.
  char dir_template[] = "/tmp/roundup-host-clock-XXXXXX";
  char* dir = mkdtemp(dir_template);
  if (!dir) {
    *why = "no temporary folder for the clock file";
    return;
  }
  std::string file = std::string(dir) + "/now";
  if (!WriteTime(file.c_str(), start)) {
    *why = "cannot write the clock file";
    return;
  }
  setenv(kClockFileVariable, file.c_str(), 1);
  setenv("FAKETIME_TIMESTAMP_FILE", file.c_str(), 1);
  // Makes libfaketime read the file anew at each time call; with its cache a moved clock would
  // show up late. The next setting leaves the monotonic clock real.
  setenv("FAKETIME_NO_CACHE", "1", 1);
  setenv("DONT_FAKE_MONOTONIC", "1", 1);
  std::string preload = library;
  // Libraries that were preloaded already are kept, behind libfaketime and a colon.
  if (const char* old = std::getenv("LD_PRELOAD"); old && *old) preload += std::string(":") + old;
  setenv("LD_PRELOAD", preload.c_str(), 1);
  // Starts the same binary whatever argv[0] says, with the environment set above. It returns only
  // on failure, and then the variable must go, or FakedClockActive would report a faked clock.
  execv("/proc/self/exe", argv);
  *why = "cannot restart under libfaketime";
  unsetenv(kClockFileVariable);
#endif
}

}  // namespace roundup::host
