#include "frame/module_log.h"

#include "base/sections_file.h"
#include "frame/uni_log.h"
#include "platform/paths.h"

namespace roundup {
namespace {
tUniLog* g_log = nullptr;
std::string g_exe_name;
std::string g_module_name;

// The server parameter: key ModuleName of section "Debug" of the host's ".ini" file.
std::string ReadServerParam() {
  std::string exe = platform::ExecutablePath();
  if (exe.empty()) return {};
  auto settings = SectionsFile::Load(platform::ReplaceExtension(exe, ".ini"));
  if (!settings) return {};
  return settings->ReadString("Debug", g_module_name, "");
}

// "<host folder>Logs\"YYYY"_"MM"_"DD"\"HH"_<module>.log": the folders and the
// names are quoted, so that only the four date words are date fields.
std::string LogTemplate(const std::string& host_folder, const std::string& module_name) {
  const std::string sep(1, platform::PathSeparator());
  return "\"" + host_folder + "Logs" + sep + "\"YYYY\"_\"MM\"_\"DD\"" + sep + "\"HH\"_" +
         module_name + ".log\"";
}
}  // namespace

void OpenLog() {
  if (g_log) return;
  try {
    std::string exe = platform::ExecutablePath();
    g_exe_name = platform::FileNameOf(exe);
    g_module_name = platform::FileNameOf(platform::ModulePath());
    if (g_module_name.empty()) return;
    std::string file_template = LogTemplate(platform::FolderOf(exe), g_module_name);
    g_log = new tUniLog(file_template, ReadServerParam(), g_exe_name, g_module_name);
  } catch (...) {
    g_log = nullptr;
  }
}

void CloseLog() {
  tUniLog* log = g_log;
  g_log = nullptr;
  try {
    delete log;
  } catch (...) {
  }
}

bool LogMessage(const std::string& text) {
  if (!g_log) return false;
  try {
    g_log->WriteLine(text);
    return true;
  } catch (...) {
    return false;
  }
}

tUniLog* ModuleLog() { return g_log; }
const std::string& LogExeName() { return g_exe_name; }
const std::string& LogModuleName() { return g_module_name; }

}  // namespace roundup
