/*
 * Checks the module's log by writing through it and reading the files back from disk. The fixture
 * replaces the platform clock with a settable moment, which decides both the time stamp of a line
 * and the file it lands in. Most tests remove the expected file, open the log, write, and compare
 * the exact bytes. The last two go through PT_Initialize and PT_Finalize instead, which open and
 * close the log themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "base/date_time.h"
#include "base/win1251.h"
#include "frame/file_log.h"
#include "frame/module_log.h"
#include "frame/object_manager.h"
#include "frame/order_window.h"
#include "frame/plugin_descriptor.h"
#include "frame/uni_log.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "roundup/plugin_abi.h"
#include "roundup_version.h"

namespace roundup {
namespace {

// Every test writes at its own fixed moment, so that tests running side by side
// never share a file.
class LogTest : public ::testing::Test {
 protected:
  // The clock reads now_ through this at the time of the call, so a test moves time later by
  // assigning now_ alone.
  void SetAt(int year, int month, int day, int hour, int minute, int second, int ms) {
    now_ = *EncodeDateTime(year, month, day, hour, minute, second, ms);
    platform::SetClock([this] { return now_; });
  }
  // The installed clock refers to this fixture, so it has to be reset before the object is gone.
  void TearDown() override {
    CloseLog();
    platform::ResetClock();
  }
  static std::string HostFolder() { return platform::FolderOf(platform::ExecutablePath()); }
  // Day "2031_01_02" and hour "09" give Logs/2031_01_02/09_<module file name>.log under the host's
  // folder, which already ends with a separator.
  static std::string FileFor(const char* day_folder, const char* hour) {
    const std::string sep(1, platform::PathSeparator());
    return HostFolder() + "Logs" + sep + day_folder + sep + hour + "_" +
           platform::FileNameOf(platform::ModulePath()) + ".log";
  }
  // The marker keeps a file that was never created apart from one that is empty.
  static std::string Read(const std::string& path) {
    return platform::ReadWholeFile(path).value_or("<missing>");
  }
  // Log files are appended to, so leftovers of an earlier run would break the exact comparisons. A
  // file that does not exist is no error here.
  static void Remove(const std::string& path) { std::remove(path.c_str()); }

  DateTime now_ = 0;
};

TEST_F(LogTest, PathTemplateKeepsQuotedTextAndExpandsTheDateWords) {
  SetAt(2024, 3, 7, 14, 5, 0, 0);
  // Quotes switch between literal text and date words. YYYY_MM inside the first quoted part
  // survives, while the bare YYYY, MM, DD and HH become 2024, 03, 07 and 14.
  tTimeSeparatedFileLog log(
      "\"" + HostFolder() + "YYYY_MM\"YYYY\"_\"MM\"_\"DD\"/\"HH\"_x.dll.log\"");
  // Date words inside the quoted folder stay as they are.
  EXPECT_EQ(log.GetFileName(), HostFolder() + "YYYY_MM2024_03_07/14_x.dll.log");
}

TEST_F(LogTest, LinesAreTimeStampedAndCutAtTheBuffer) {
  SetAt(2031, 1, 2, 9, 8, 7, 6);
  OpenLog();
  std::string file = FileFor("2031_01_02", "09");
  Remove(file);
  ASSERT_TRUE(LogMessage(""));
  EXPECT_EQ(Read(file), "09:08:07.006 \r\n");

  Remove(file);
  // A line adds 15 bytes to its message: 12 for the time, a space and the line end. So 8176
  // characters give 8191, the longest line that stays whole.
  ASSERT_TRUE(LogMessage(std::string(8176, 'x')));
  std::string whole = Read(file);
  EXPECT_EQ(whole.size(), 8191u);
  EXPECT_EQ(whole.substr(whole.size() - 2), "\r\n");

  Remove(file);
  // One character more would need 8192 bytes; the cut at 8191 drops the final line feed, so the
  // text ends in a bare carriage return.
  ASSERT_TRUE(LogMessage(std::string(8177, 'x')));
  std::string cut = Read(file);
  EXPECT_EQ(cut.size(), 8191u);
  EXPECT_EQ(cut.back(), '\r');
}

TEST_F(LogTest, HourAndDayChangesStartNewFiles) {
  SetAt(2031, 2, 3, 13, 59, 59, 999);
  OpenLog();
  const char* files[] = {"13", "14"};
  for (const char* h : files) Remove(FileFor("2031_02_03", h));
  Remove(FileFor("2031_02_04", "00"));
  Remove(FileFor("2031_02_03", "23"));
  LogMessage("before");
  // The log stays open while the clock moves one millisecond into the next hour, so the file must
  // be chosen again at the write.
  now_ = *EncodeDateTime(2031, 2, 3, 14, 0, 0, 0);
  LogMessage("after");
  EXPECT_EQ(Read(FileFor("2031_02_03", "13")), "13:59:59.999 before\r\n");
  EXPECT_EQ(Read(FileFor("2031_02_03", "14")), "14:00:00.000 after\r\n");

  now_ = *EncodeDateTime(2031, 2, 3, 23, 59, 59, 500);
  LogMessage("late");
  now_ = *EncodeDateTime(2031, 2, 4, 0, 0, 1, 0);
  LogMessage("early");
  EXPECT_EQ(Read(FileFor("2031_02_03", "23")), "23:59:59.500 late\r\n");
  EXPECT_EQ(Read(FileFor("2031_02_04", "00")), "00:00:01.000 early\r\n");
}

TEST_F(LogTest, PrefixedWritesGoToSiblingFiles) {
  SetAt(2031, 3, 4, 5, 0, 0, 0);
  OpenLog();
  ASSERT_NE(ModuleLog(), nullptr);
  std::string plain = FileFor("2031_03_04", "05");
  std::string sibling = platform::FolderOf(plain) + "dial_" + platform::FileNameOf(plain);
  Remove(plain);
  Remove(sibling);
  // The prefix and an underscore go in front of the file name. The raw write gets a line end but
  // no time, and both prefixed writes share one sibling file.
  EXPECT_TRUE(ModuleLog()->WriteRawTo("raw", "dial"));
  EXPECT_TRUE(ModuleLog()->WriteLineTo("line", "dial"));
  EXPECT_TRUE(ModuleLog()->WriteRaw("plain"));
  EXPECT_EQ(Read(sibling), "raw\r\n05:00:00.000 line\r\n");
  EXPECT_EQ(Read(plain), "plain\r\n");
}

TEST_F(LogTest, UnwritableFolderLosesTheLineQuietly) {
  SetAt(2031, 4, 5, 6, 0, 0, 0);
  // A file stands where the folder of the day would be.
  std::string blocker = HostFolder() + "blocked_logs";
  platform::AppendToFile(blocker, "x");
  // Expands to blocked_logs/2031/a.log, a path that cannot be created because blocked_logs is a
  // plain file.
  tTimeSeparatedFileLog log("\"" + blocker + std::string(1, platform::PathSeparator()) +
                            "\"YYYY\"" + std::string(1, platform::PathSeparator()) + "a.log\"");
  EXPECT_FALSE(log.WriteLine("lost"));
  EXPECT_EQ(log.GetFileName(), "");
  Remove(blocker);
}

// Every start-up names the build in the log before anything else.
std::string StartLineAt(const std::string& time) {
  return time + " PT_Initialize -> mp_Roundup " + ROUNDUP_VERSION + ", interface " +
         std::to_string(PT_ABI_VERSION) + "\r\n";
}

TEST_F(LogTest, LeftObjectsAreCountedAtShutDown) {
  SetAt(2031, 5, 6, 7, 0, 0, 0);
  std::string file = FileFor("2031_05_06", "07");
  Remove(file);
  const std::string start = StartLineAt("07:00:00.000");
  ASSERT_EQ(PT_Initialize(0, nullptr, nullptr, nullptr, nullptr), 1);
  PT_Finalize(nullptr);
  EXPECT_EQ(Read(file), start);
  Remove(file);

  ASSERT_EQ(PT_Initialize(0, nullptr, nullptr, nullptr, nullptr), 1);
  // Two calls and one connection are left in the registry on purpose, which gives the count of 3
  // in the line written by PT_Finalize.
  ModuleRegistry()->GetCallObject(1);
  ModuleRegistry()->GetCallObject(2);
  ModuleRegistry()->GetConnObject(3);
  PT_Finalize(nullptr);
  EXPECT_EQ(Read(file), start + std::string("07:00:00.000 Зависших объектов: 3\r\n"_cp));
  EXPECT_FALSE(LogMessage("after shut-down"));
}

TEST_F(LogTest, FailedStartUpLeavesItsReasonInTheLog) {
  SetAt(2031, 6, 7, 8, 0, 0, 0);
  std::string file = FileFor("2031_06_07", "08");
  Remove(file);
  // Plugin() is shared by the whole program, so the factory is put back right after the call that
  // needs the throwing one.
  WindowFactory saved = Plugin().WindowClass;
  Plugin().WindowClass = []() -> tOrderWindow* { throw std::runtime_error("no screen"); };
  // Starts at a value the call is not expected to give, so the 1 below proves that PT_Initialize
  // wrote it.
  std::int32_t result = -5;
  EXPECT_EQ(PT_Initialize(0, nullptr, nullptr, nullptr, &result), 0);
  Plugin().WindowClass = saved;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Read(file), StartLineAt("08:00:00.000") +
                            "08:00:00.000 PT_Initialize -> FAIL Message:no screen\r\n");
  PT_Finalize(nullptr);
}

}  // namespace
}  // namespace roundup
