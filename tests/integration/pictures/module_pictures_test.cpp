// The module's windows pictured and its drawing library held, seen from the
// host: through the three exports only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"
#include "host/snapshot_folder.h"
#include "roundup/plugin_abi.h"

namespace roundup::host {
namespace {

namespace fs = std::filesystem;

// Checks the module's window pictures and its drawing library by way of files and the process's
// memory map. One test names a fresh folder in the environment before loading and expects a PNG
// there once a blank is shown; another looks for the libraries among the mapped files before,
// during and after loading. The last needs no module: it writes picture files by hand and reads
// back the copies kept for each step.
fs::path FreshFolder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("roundup_pictures_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Mapped(const std::string& file_name) {
  // The slash ties the match to the start of a file name, so a library whose name merely ends the
  // same way is not found.
  return Contents("/proc/self/maps").find("/" + file_name) != std::string::npos;
}

// First, while the module is loaded for the first time in this process: it
// reads the environment when it is loaded.
TEST(ModulePictures, ShownWindowIsPaintedIntoTheNamedFolder) {
  fs::path dir = FreshFolder("live");
  ASSERT_EQ(setenv("ROUNDUP_SNAPSHOT_DIR", dir.c_str(), 1), 0);
  {
    Emulator emu(DefaultExchange());
    ASSERT_TRUE(emu.Load(ROUNDUP_MODULE_PATH)) << emu.error();
    ASSERT_TRUE(emu.Start().ok());
    CreatedBlank blank = emu.CreateBlank(1001);
    ASSERT_TRUE(blank.ok());
    EXPECT_TRUE(fs::is_empty(dir)) << "no window is shown yet";
    Record show = msg::Int32(0);
    ASSERT_TRUE(emu.Send(blank.module_handle, PT_MSG_BLANK_SHOW_IN_WINDOW, show).ok());
    std::string png = Contents(dir / "fmConferenceMTF.png");
    // These are the eight signature bytes of a PNG. If the picture is missing the contents are
    // empty, and the comparison fails without an exception.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(emu.Release(blank.module_handle).ok());
    EXPECT_TRUE(emu.Stop().ok());
    emu.Unload();
  }
  unsetenv("ROUNDUP_SNAPSHOT_DIR");
  fs::remove_all(dir);
}

TEST(ModulePictures, DrawingLibraryIsHeldExactlyWhileTheModuleIsLoaded) {
  // The check after unloading means something only if no earlier test left the library mapped.
  ASSERT_FALSE(Mapped("htmDraw.so"));
  {
    Emulator emu(DefaultExchange());
    ASSERT_TRUE(emu.Load(ROUNDUP_MODULE_PATH)) << emu.error();
    EXPECT_TRUE(Mapped("htmDraw.so")) << "loaded from the module's folder at start-up";
    emu.Unload();
  }
  EXPECT_FALSE(Mapped("mp_Roundup.so"));
  EXPECT_FALSE(Mapped("htmDraw.so")) << "freed when the module is unloaded";
}

TEST(SnapshotFolder, KeepsThePicturesEachStepChanged) {
  fs::path dir = FreshFolder("steps");
  SnapshotFolder folder(dir.string());
  std::string error;
  ASSERT_TRUE(folder.Prepare(&error)) << error;
  // Prepare points the variable at the live folder in this process, which is why the test unsets
  // it at the end.
  EXPECT_EQ(std::string(std::getenv("ROUNDUP_SNAPSHOT_DIR")), folder.live_folder());
  // Takes the module's part by writing a window's picture into the live folder.
  auto paint = [&](const std::string& window, const std::string& bytes) {
    std::ofstream(fs::path(folder.live_folder()) / (window + ".png"), std::ios::binary) << bytes;
  };
  paint("fmOrder", "one");
  EXPECT_EQ(folder.AfterStep(1, "send"), 1);
  EXPECT_EQ(folder.AfterStep(2, "tick"), 0) << "nothing changed";
  paint("fmOrder", "two");
  paint("TMessageForm", "dialog");
  EXPECT_EQ(folder.AfterStep(3, "set call"), 2);
  EXPECT_EQ(Contents(dir / "001-send.png"), "one");
  EXPECT_FALSE(fs::exists(dir / "002-tick.png"));
  // When a step changes two pictures, each copy also carries its window's name; step 1 changed one
  // and has none. The blank in the step's name becomes an underscore.
  EXPECT_EQ(Contents(dir / "003-set_call-fmOrder.png"), "two");
  EXPECT_EQ(Contents(dir / "003-set_call-TMessageForm.png"), "dialog");
  unsetenv("ROUNDUP_SNAPSHOT_DIR");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace roundup::host
