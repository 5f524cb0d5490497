// The frame as a host meets it: the module loaded through its three exports,
// driven by the emulator, records checked byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/date_time.h"
#include "base/win1251.h"
#include "host/dynamic_library.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"

namespace roundup::host {
namespace {

namespace fs = std::filesystem;

// Drives the built module through an emulated host and checks its answer codes, the bytes of the
// records it hands back, its log file and its translated name. The fixture loads and starts the
// module before a test and unloads it afterwards; two tests work without it, one opening the
// library directly and one loading a copy from a folder of its own. Messages for a blank go to the
// module handle that creating the blank returned, so creation comes first.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
  }
  void TearDown() override {
    // Unloading comes before the violations are read, so that those recorded while the module
    // shuts down fail the test too.
    emu_.Unload();
    for (const auto& v : emu_.violations()) ADD_FAILURE() << v;
  }
  Emulator emu_{DefaultExchange()};
};

TEST(FrameLibrary, ExportsOnlyTheThreeEntryPoints) {
  std::string error;
  auto library = DynamicLibrary::Open(ROUNDUP_MODULE_PATH, &error);
  ASSERT_TRUE(library) << error;
  for (const char* name : {"PT_Initialize", "PT_Finalize", "PT_ProcessMessage"})
    EXPECT_NE(library->Entry(name), nullptr) << name;
  for (const char* name : {"Dispatch", "RegisterPlugin", "CallHost", "LogMessage"})
    EXPECT_EQ(library->Entry(name), nullptr) << name;
}

TEST_F(Frame, BadRecordsAreRefusedWithoutBeingWritten) {
  CreatedBlank blank = emu_.CreateBlank(1001);
  ASSERT_TRUE(blank.ok());
  // With no record there is nowhere to write a result, so code 2 can only be seen in the export's
  // own answer.
  ExportAnswer none = emu_.SendRaw(blank.module_handle, PT_MSG_BLANK_SAVE_TEXT, nullptr);
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(none.result, 2);

  // Nine bytes are allocated but the record states 5, too few for a whole integer at offset 4. The
  // pattern put there must survive, so the refusal, 7, is read from the export's answer alone.
  Record tiny(9);
  auto bytes = tiny.view();
  bytes.PutU32(0, 5);
  bytes.PutI32(4, 0x11111111);
  ExportAnswer short_header = emu_.Send(blank.module_handle, PT_MSG_BLANK_TIMER, tiny);
  EXPECT_FALSE(short_header.ok());
  EXPECT_EQ(short_header.result, 7);
  EXPECT_EQ(tiny.view().I32(4), 0x11111111);

  // This record has room for a result, so the refusal with 3 must appear both in the export's
  // answer and in the record.
  Record unknown(13);
  ExportAnswer other_class = emu_.Send(0, 0x00020001, unknown);
  EXPECT_EQ(other_class.result, 3);
  EXPECT_EQ(unknown.result(), 3);
  EXPECT_FALSE(unknown.success());
}

TEST_F(Frame, FieldTextAndMacroValuesTravelInTheHostsRecords) {
  CreatedBlank blank = emu_.CreateBlank(1001);
  ASSERT_TRUE(blank.ok());
  auto text = emu_.ReadFieldText(blank.module_handle);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("1=4711\r\n"), std::string::npos) << *text;

  Record value = msg::MacroValue(blank.module_handle, "norder", 2400, 8);
  ASSERT_TRUE(emu_.Send(0, PT_MSG_MACRO_VALUE, value).ok());
  EXPECT_EQ(msg::TypedValue(value).value_or("none"), "integer 4711");

  Record list = msg::MacroList(2400, 2000);
  ASSERT_TRUE(emu_.Send(0, PT_MSG_MACRO_LIST, list).ok());
}

// The log file of the hour in which `when` falls, below the host executable: this
// test program, which lies beside the module.
fs::path LogFileAt(std::time_t when) {
  // The result is copied because localtime returns a shared buffer that the next call may
  // overwrite.
  std::tm local = *std::localtime(&when);
  char day[16], hour[4];
  std::strftime(day, sizeof day, "%Y_%m_%d", &local);
  std::strftime(hour, sizeof hour, "%H", &local);
  fs::path exe_folder = fs::path(ROUNDUP_MODULE_PATH).parent_path();
  return exe_folder / "Logs" / day /
         (std::string(hour) + "_" + fs::path(ROUNDUP_MODULE_PATH).filename().string() + ".log");
}

std::string ReadAll(const fs::path& path) {
  // A file that does not exist reads as an empty string, so a missing log shows up as a missing
  // line and not as an error.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(Frame, ObjectsLeftAtShutDownAreCountedInTheLog) {
  ASSERT_TRUE(emu_.CreateBlank(1001).ok());
  ASSERT_TRUE(emu_.CreateBlank(1002).ok());
  auto before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  ASSERT_TRUE(emu_.Stop().ok());
  auto after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // The hour may turn while the module stops: the line is in one of the two files.
  std::string content = ReadAll(LogFileAt(before));
  if (LogFileAt(after) != LogFileAt(before)) content += ReadAll(LogFileAt(after));
  // Neither blank was released before Stop, hence the count of 2.
  EXPECT_NE(content.find(std::string("Зависших объектов: 2"_cp)), std::string::npos)
      << LogFileAt(before).string();
}

// A language file beside the module renames the kind before the host starts it.
TEST(FrameLanguage, TranslatedKindNameReachesTheHost) {
  fs::path folder = fs::temp_directory_path() / "roundup_language_test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The copy keeps the module's file name, so the language file below differs from it in the
  // extension only.
  fs::path module = folder / fs::path(ROUNDUP_MODULE_PATH).filename();
  fs::copy_file(ROUNDUP_MODULE_PATH, module);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // module is loaded. It holds Windows-1251 text with a backslash and a t, which must reach the
  // host as a real tab.
  std::ofstream(fs::path(module).replace_extension(".lng"), std::ios::binary)
      << "[Messages]\r\n0100=\"" << Utf8ToCp1251("Конференция\\tпроба") << "\"\r\n";
  {
    Emulator emu(DefaultExchange());
    ASSERT_TRUE(emu.Load(module.string())) << emu.error();
    InitializeAnswer init = emu.Start();
    ASSERT_TRUE(init.ok());
    EXPECT_EQ(Cp1251ToUtf8(init.kind_name), "Конференция\tпроба");
    emu.Unload();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace roundup::host
