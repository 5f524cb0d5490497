/*
 * Follows one log through four setups: no settings file, a settings entry without a client
 * library, a client that accepts lines and one that refuses them. The settings file and the
 * library are put beside the executable before each OpenLog, since that call decides whether a
 * client is used. The log file and the client's capture file then show where a line went.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/date_time.h"
#include "frame/module_log.h"
#include "frame/uni_log.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/library.h"
#include "platform/paths.h"

namespace roundup {
namespace {

// A missing file reads as empty text, which is how the test later shows that no line reached the
// log file.
std::string Read(const std::string& path) {
  return platform::ReadWholeFile(path).value_or("");
}

void WriteFile(const std::string& path, const std::string& text) {
  std::remove(path.c_str());
  platform::AppendToFile(path, text);
}

TEST(LogClient, IsUsedOnlyWhenTheSettingsNameItAndItTakesTheLine) {
  // A fixed hour makes the log file's path, built below, predictable.
  platform::SetClock([] { return *EncodeDateTime(2032, 7, 8, 9, 0, 0); });
  const std::string exe = platform::ExecutablePath();
  const std::string folder = platform::FolderOf(exe);
  const std::string module = platform::FileNameOf(platform::ModulePath());
  const std::string ini = platform::ReplaceExtension(exe, ".ini");
  const std::string sep(1, platform::PathSeparator());
  const std::string file = folder + "Logs" + sep + "2032_07_08" + sep + "09_" + module + ".log";
  const std::string capture = folder + "log_client_capture.txt";
  const std::string installed = folder + platform::LibraryFileName("LogClient");
  std::remove(file.c_str());
  std::remove(capture.c_str());
  std::remove(installed.c_str());

  // No settings file: files only.
  std::remove(ini.c_str());
  OpenLog();
  EXPECT_FALSE(ModuleLog()->HasClient());
  CloseLog();

  // The key names a server, but there is no client library anywhere.
  WriteFile(ini, "[Other]\nx=1\n[Debug]\n" + module + "=accept:" + capture + "\n");
  OpenLog();
  EXPECT_FALSE(ModuleLog()->HasClient());
  LogMessage("to the file");
  CloseLog();
  EXPECT_NE(Read(file).find("to the file"), std::string::npos);

  // The client beside the host takes the line: no file is touched.
  WriteFile(installed, Read(ROUNDUP_TEST_LOG_CLIENT));
  std::remove(file.c_str());
  OpenLog();
  ASSERT_TRUE(ModuleLog()->HasClient());
  LogMessage("to the server");
  ModuleLog()->WriteRawTo("raw line", "sub");
  // Closing comes before reading because it is what makes the client write its "finalize" line.
  CloseLog();
  EXPECT_EQ(Read(file), "");
  // LogMessage passes a time and an empty sub name, hence "timed" and the double bar; WriteRawTo
  // passes its prefix as the sub name and no time.
  EXPECT_EQ(Read(capture), "init accept:" + capture + " 500\n" +
                               "send timed|" + platform::FileNameOf(exe) + "|" + module +
                               "||to the server\n" + "send raw|" + platform::FileNameOf(exe) +
                               "|" + module + "|sub|raw line\n" + "finalize\n");

  // A client that refuses the line leaves it to the file.
  WriteFile(ini, "[Debug]\n" + module + "=refuse:" + capture + "\n");
  OpenLog();
  LogMessage("refused");
  CloseLog();
  EXPECT_NE(Read(file).find("refused"), std::string::npos);

  // Left in place, the settings and the library would send the log of a later run in this folder
  // to the client.
  std::remove(ini.c_str());
  std::remove(installed.c_str());
  platform::ResetClock();
}

}  // namespace
}  // namespace roundup
