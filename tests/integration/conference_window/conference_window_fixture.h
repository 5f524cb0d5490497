// Shared set-up of the conference window's journeys: the emulator's default
// exchange answers the module's requests, and the conference window holds a
// conference blank of that exchange (blank 1002, session 501, no connection). The operator
// acts through the kit's keys; check lists are answered by a scripted driver.
// Each journey keeps its picture (ROUNDUP_TEST_PICTURES).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "conference/fm_conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "platform/clock.h"
#include "ui/html_drawer.h"
#include "ui/kit/application.h"
#include "ui/kit/edit.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/kit/scripted_modal_driver.h"
#include "ui/kit/string_grid.h"
#include "ui/kit/window_renderer.h"
#include "unit/pictures/picture_support.h"

namespace roundup::testing {

inline constexpr const char* kSmirnova = "4952223344";  // 60.00 roubles, her phone passes the test
inline constexpr const char* kPetrovAlert = "4951234567";  // 500.00, phone information 1

class ConferenceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    Plugin().HostCallback = &host::Emulator::Callback;
    SetModuleRegistry(&registry_);
    platform::SetClock([this] { return emu_.clock().now(); });
#ifdef HTMDRAW_PATH
    LoadHtmlDrawerFrom(HTMDRAW_PATH);
#endif
    window_ = TfmCustomMTF::MakeForm<TfmConferenceMTF>();
  }
  void TearDown() override {
    if (window_) {
      window_->BindBlank(nullptr);
      window_->BeforeDestroy();
      window_.reset();
    }
    blank_.reset();
    FreeHtmlDrawer();
    SetModuleRegistry(nullptr);
    Plugin().HostCallback = nullptr;
    platform::ResetClock();
    EXPECT_TRUE(emu_.violations().empty()) << emu_.violations().front();
    emu_.Unload();
  }

  // Blank 1002 of the default exchange, prepared by `prepare` and shown.
  template <class F>
  tConferenceMTF& ShowConference(F&& prepare) {
    blank_.reset(static_cast<tConferenceMTF*>(BlankClassOf<tConferenceMTF>::Instance().Create(1002, 501, 0, 1002)));
    prepare(*blank_);
    window_->BindBlank(blank_.get());
    return *blank_;
  }
  tConferenceMTF& ShowConference() {
    return ShowConference([](tConferenceMTF&) {});
  }
  // A conference paid by Smirnova with `phones` as its parties.
  tConferenceMTF& ShowParties(const std::vector<std::string>& phones) {
    return ShowConference([&](tConferenceMTF& b) {
      b.SetCliPhone(kSmirnova);
      for (std::size_t n = 0; n < phones.size(); ++n)
        b.ConfPhones().Set(ConfPhoneList::PhoneName(static_cast<std::int32_t>(n)), phones[n]);
    });
  }

  TfmConferenceMTF& W() { return *window_; }
  kit::StringGrid& Grid() { return W().sgConfPhones(); }
  static std::string Cp(const std::string& utf8) { return Utf8ToCp1251(utf8); }

  void Press(kit::Key key, kit::ShiftState shift = {}) { W().PressKey(key, shift); }
  void Type(const std::string& utf8) { W().Type(Cp(utf8)); }
  // The phones of the grid's rows from row 1.
  std::vector<std::string> GridPhones() {
    std::vector<std::string> phones;
    for (int r = 1; r < Grid().row_count(); ++r) phones.push_back(Grid().cell(1, r));
    return phones;
  }
  std::vector<std::string> PartyPhones() {
    std::vector<std::string> phones;
    for (std::int32_t n = 0; n < blank_->GetPartyCount(); ++n) phones.push_back(blank_->GetParty(n).Phone);
    return phones;
  }
  // What the host was asked to show for blank 1002 (UTF-8).
  std::vector<std::string> Shown() {
    const host::HostBlank* b = emu_.model().FindBlank(1002);
    return b ? b->messages : std::vector<std::string>{};
  }

  // The window's picture, kept under `name`.
  kit::Bitmap Picture(const std::string& name) {
    kit::Bitmap picture = kit::RenderWindow(W());
    KeepPicture(picture, "conference-window-" + name);
    return picture;
  }
  kit::Rect RectOf(const kit::Control& control) { return WindowRectOf(W(), control); }

  host::Emulator emu_{host::DefaultExchange()};
  tObjectManager registry_;
  std::unique_ptr<TfmConferenceMTF> window_;
  std::unique_ptr<tConferenceMTF> blank_;
  kit::ScriptedModalDriver driver_{[this](int ms) { emu_.clock().Advance(ms / 1000); }};
  kit::ScopedModalDriver driver_scope_{driver_};
};

}  // namespace roundup::testing
