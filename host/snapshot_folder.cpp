/*
 * Turns the pictures found in the live folder into numbered files, one set per scenario step.
 * Prepare has to run first, as it empties that folder and publishes its path. AfterStep then
 * compares each picture's bytes with those remembered in seen_, which lasts from step to step, and
 * writes out just the new or different ones.
 */
#include "host/snapshot_folder.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace roundup::host {
namespace {

namespace fs = std::filesystem;

bool SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  return _putenv_s(name, value.c_str()) == 0;
#else
  // The 1 overwrites a value already set.
  return setenv(name, value.c_str(), 1) == 0;
#endif
}

// Binary mode keeps the bytes exact for comparing and copying; a file that cannot be opened reads
// as empty.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A step's verb as part of a file name.
std::string Slug(const std::string& text) {
  std::string out;
  for (char c : text)
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  return out.empty() ? "step" : out;
}

}  // namespace

bool SnapshotFolder::Prepare(std::string* error) {
  std::error_code ec;
  fs::create_directories(live_folder(), ec);
  if (ec) {
    *error = "cannot make " + live_folder() + ": " + ec.message();
    return false;
  }
  // Pictures of an earlier run do not count as changes of this one.
  for (const fs::directory_entry& e : fs::directory_iterator(live_folder(), ec))
    fs::remove(e.path(), ec);
  if (!SetEnvironment("ROUNDUP_SNAPSHOT_DIR", live_folder())) {
    *error = "cannot set ROUNDUP_SNAPSHOT_DIR";
    return false;
  }
  return true;
}

int SnapshotFolder::AfterStep(int step_number, const std::string& step) {
  // Collected before anything is written, because the file names depend on how many pictures
  // changed.
  std::vector<std::pair<std::string, std::string>> changed;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(live_folder(), ec)) {
    if (e.path().extension() != ".png") continue;
    std::string name = e.path().stem().string();
    std::string bytes = Contents(e.path());
    auto it = seen_.find(name);
    if (it != seen_.end() && it->second == bytes) continue;
    // Stores a copy, since bytes is moved from on the next line.
    seen_[name] = bytes;
    changed.emplace_back(name, std::move(bytes));
  }
  char number[16];
  std::snprintf(number, sizeof number, "%03d", step_number);
  for (const auto& [name, bytes] : changed) {
    // Step 7 "dial 12" gives 007-dial_12.png, or 007-dial_12-main.png when main is one of several
    // changed.
    std::string file = std::string(number) + "-" + Slug(step) + (changed.size() > 1 ? "-" + name : "") + ".png";
    std::ofstream(fs::path(folder_) / file, std::ios::binary) << bytes;
  }
  return static_cast<int>(changed.size());
}

}  // namespace roundup::host
