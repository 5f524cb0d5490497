// Shared set-up of the window tests: a started module (its order window made
// by the registered class, a recording host), a module clock that moves only
// when a test or a modal driver says so, the screen put back afterwards, a
// folder for language files, and blanks whose answers a test scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/date_time.h"
#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "frame/plugin_descriptor.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "support/module_fixture.h"
#include "ui/fm_custom_mtf.h"
#include "ui/kit/application.h"
#include "ui/kit/edit.h"
#include "ui/kit/label.h"
#include "ui/kit/page_control.h"
#include "ui/kit/scripted_modal_driver.h"
#include "ui/language_file.h"
#include "ui/ui_texts.h"

namespace roundup::testing {

inline constexpr HostHandle kBlankHost = 0x777;
inline constexpr HostHandle kBlankSession = 0x555;

// A conference blank whose checks a test can make refuse, with a refusal text.
class ScriptedBlank : public tConferenceMTF {
 public:
  explicit ScriptedBlank(HostHandle host = kBlankHost, HostHandle session = kBlankSession)
      : tConferenceMTF(host, session, -1, -1) {}

  bool refuse = false;
  bool CanArchive() override { return Allow(); }
  bool CanAnnul() override { return Allow(); }
  bool CanPostpone() override { return Allow(); }
  bool CanExecute() override { return Allow(); }
  bool CanDuplicate() override { return Allow(); }
  bool CanAttachCall(char letter) override { return refuse ? Allow() : tConferenceMTF::CanAttachCall(letter); }
  // The window's part only: each command goes straight to its host request.
  bool Archive(std::int32_t flag) override { return tRMTBlank::Archive(flag); }
  bool Annul(std::int32_t flag) override { return tRMTBlank::Annul(flag); }
  bool Postpone() override { return tRMTBlank::Postpone(); }
  bool Execute() override { return tRMTBlank::Execute(); }
  tRMTBlank* Duplicate(std::int32_t kind) override { return tRMTBlank::Duplicate(kind); }

 private:
  bool Allow() {
    if (!refuse) return true;
    SetLastMessage(std::string("Нельзя"_cp));
    return false;
  }
};

// An order window with three edits on its main page, a label "&1" for the
// third, and a record of what the window did.
class ProbeWindow : public TfmCustomMTF {
 public:
  ProbeWindow() {
    SetName("fmProbe");
    for (int i = 0; i < 3; ++i) {
      auto& edit = tsMainFields().Add<kit::Edit>("ed" + std::to_string(i + 1));
      edit.SetBounds(100, 10 + 30 * i, 120, 21);
      edits.push_back(&edit);
    }
    auto& label = tsMainFields().Add<kit::Label>("lblThird");
    label.SetCaption("&1.Телефон"_cp);
    label.SetBounds(10, 70, 80, 16);
    label.SetFocusControl(edits[2]);
  }

  void FillFields() override {
    TfmCustomMTF::FillFields();
    fill_counter_seen = FillCounter();
    ++fills;
  }
  void OnActivated(kit::Form& sender) override {
    TfmCustomMTF::OnActivated(sender);
    ++activations;
  }

  std::vector<kit::Edit*> edits;
  int fills = 0;
  int fill_counter_seen = -1;
  int activations = 0;
};

class WindowTest : public StartedModule {
 protected:
  WindowTest() : now_(*EncodeDateTime(2024, 3, 7, 10, 0, 0)) {
    platform::SetClock([this] { return now_; });
    folder_ = std::filesystem::temp_directory_path() /
              ("roundup_windows_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    SetLanguageFile((folder_ / "none.lng").string());
  }
  ~WindowTest() override {
    SetLanguageFile((folder_ / "none.lng").string());
    ResetUiTexts();
    platform::ResetClock();
    platform::ResetScreenMetrics();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  TfmCustomMTF& MainWindow() { return dynamic_cast<TfmCustomMTF&>(*Plugin().MainWindow); }

  std::unique_ptr<ProbeWindow> MakeProbe() { return TfmCustomMTF::MakeForm<ProbeWindow>(); }

  // Writes a language file from UTF-8 text and makes it the module's.
  void UseLanguageFile(const std::string& utf8) {
    const std::filesystem::path path = folder_ / "windows.lng";
    std::ofstream(path, std::ios::binary) << Utf8ToCp1251(utf8);
    SetLanguageFile(path.string());
  }

  void Advance(int ms) { now_ = AddSeconds(now_, ms / 1000.0); }
  DateTime Now() const { return now_; }

  // Scripted host answers.
  void AnswerInt32(std::uint32_t request, std::int32_t value, std::size_t at = 9) {
    host_.answers[request] = [value, at](std::uintptr_t, std::uint8_t* record) {
      std::memcpy(record + at, &value, 4);
      return true;
    };
  }
  void AnswerDateTime(std::uint32_t request, DateTime value) {
    host_.answers[request] = [value](std::uintptr_t, std::uint8_t* record) {
      std::memcpy(record + 9, &value, 8);
      return true;
    };
  }
  void AnswerCall(char letter, std::uint32_t call) {
    host_.answers[PT_REQ_BLANK_CALL] = [letter, call](std::uintptr_t, std::uint8_t* record) {
      if (record[9] != static_cast<std::uint8_t>(letter)) return false;
      std::memcpy(record + 10, &call, 4);
      return true;
    };
  }

  // The requests of one number, in order.
  std::vector<HostRequest> Requests(std::uint32_t number) const {
    std::vector<HostRequest> out;
    for (const HostRequest& r : host_.requests)
      if (r.number == number) out.push_back(r);
    return out;
  }
  // The numbers of the requests sent since `from`.
  std::vector<std::uint32_t> NumbersSince(std::size_t from) const {
    std::vector<std::uint32_t> out;
    for (std::size_t i = from; i < host_.requests.size(); ++i) out.push_back(host_.requests[i].number);
    return out;
  }
  // The texts the blanks asked the host to show.
  std::vector<std::string> ShownMessages() const {
    std::vector<std::string> out;
    for (const HostRequest& r : Requests(PT_REQ_BLANK_SHOW_MESSAGE))
      out.emplace_back(reinterpret_cast<const char*>(r.record.data() + 13));
    return out;
  }

  kit::ScriptedModalDriver driver_{[this](int ms) { Advance(ms); }};

 private:
  DateTime now_;
  std::filesystem::path folder_;
};

}  // namespace roundup::testing
