// Shared set-up of the ui tests: a replacement clock and screen that are put
// back afterwards, UI texts at their defaults, and language files written to a
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/date_time.h"
#include "base/win1251.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "ui/kit/application.h"
#include "ui/language_file.h"
#include "ui/ui_texts.h"

namespace roundup::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : now_(*EncodeDateTime(2024, 3, 7, 10, 0, 0)) {
    platform::SetClock([this] { return now_; });
    ResetUiTexts();
    folder_ = std::filesystem::temp_directory_path() /
              ("roundup_ui_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    SetLanguageFile((folder_ / "none.lng").string());
  }
  ~UiTest() override {
    SetLanguageFile((folder_ / "none.lng").string());
    ResetUiTexts();
    platform::ResetClock();
    platform::ResetScreenMetrics();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes a language file from UTF-8 text (stored in Windows-1251) and returns its path.
  std::string WriteLanguageFile(const std::string& utf8, const std::string& name = "mp_Roundup.lng") {
    std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << Utf8ToCp1251(utf8);
    return path.string();
  }
  void Advance(int ms) { now_ = AddSeconds(now_, ms / 1000.0); }
  auto Passer() {
    return [this](int ms) { Advance(ms); };
  }

 private:
  DateTime now_;
  std::filesystem::path folder_;
};

}  // namespace roundup::testing
