// Test helper: runs the built roundup-host with arguments and an optional
// scenario on standard input, and keeps its exit code, stdout and stderr.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace roundup::host::testing {

struct HostRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// `args` is put on a shell line as it stands; tests pass only their own words.
// The library leaks that LeakSanitizer would report for the program's use of
// cairo's fonts are suppressed (sanitizer builds only).
inline HostRun RunHost(const std::string& args, const std::string& stdin_text = "") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("roundup-host-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  WriteFile(dir / "in", stdin_text);
  const std::string line = std::string("LSAN_OPTIONS=suppressions='") + ROUNDUP_LEAK_SUPPRESSIONS + "':print_suppressions=0 '" +
                           ROUNDUP_HOST_PATH + "' " + args + " <'" + (dir / "in").string() +
                           "' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  HostRun run;
  const int status = std::system(line.c_str());
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(dir / "out");
  run.err = Slurp(dir / "err");
  fs::remove_all(dir);
  return run;
}

}  // namespace roundup::host::testing
