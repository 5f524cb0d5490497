// Shared set-up of the standard window's journeys: the emulator's default
// exchange answers the module's requests, and the standard order window holds
// a test blank of that exchange (blank 1001, session 501, payer Petrov, whose
// credit session authorises the first calling phone). The operator acts
// through the kit's keys and clicks; dialogs are answered by a scripted
// driver. Each journey keeps its picture (ROUNDUP_TEST_PICTURES).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "frame/blank_class.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "platform/clock.h"
#include "services/credit_tar_session.h"
#include "standard/custom_mtf5.h"
#include "standard/fm_custom_mtf5.h"
#include "ui/kit/application.h"
#include "ui/kit/edit.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/masked_edit.h"
#include "ui/kit/paint_backend.h"
#include "ui/kit/scripted_modal_driver.h"
#include "ui/kit/window_renderer.h"
#include "unit/pictures/picture_support.h"

namespace roundup::testing {

inline constexpr const char* kPetrov = "84951234567";  // debit, 500.00

// A standard blank whose first calling phone opens its account; the window's
// questions to the blank's commands can be scripted.
class OrderBlank : public tCustomMTF5 {
 public:
  using tCustomMTF5::tCustomMTF5;
  const BlankClassRef& ClassRef() const override { return BlankClassOf<OrderBlank>::Instance(); }
  static std::int32_t ClassGetKindCode() { return 14; }
  static const char* ClassGetKindName() { return "order"; }
  static std::string ClassDescribeStored(const char*, std::int32_t) { return {}; }

  bool AuthorizeAccount(bool view_only, std::int32_t* error) override {
    auto* credit = static_cast<tCreditBlankTarSession*>(TarSession());
    return credit->Authorize(CommaItem(GetLocPhones(), 0), view_only ? kAuthorizeViewOnly : 0,
                             platform::Now(), ClassGetKindCode(), error);
  }
  Money GetOrderAmount() override { return amount >= 0 ? amount : tCustomMTF5::GetOrderAmount(); }
  bool CanDuplicate() override { return duplicate_allowed; }
  tRMTBlank* Duplicate(std::int32_t mode) override {
    duplicated.push_back(mode);
    return nullptr;
  }

  Money amount = -1;  // -1: as priced
  bool duplicate_allowed = true;
  std::vector<std::int32_t> duplicated;

 protected:
  std::unique_ptr<tBlankTarSession> CreateTarSession() override {
    return std::make_unique<tCreditBlankTarSession>(*this);
  }
};

class StandardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    Plugin().HostCallback = &host::Emulator::Callback;
    // The linked-in objects' own registry, which turns the host's calls into proxies.
    SetModuleRegistry(&registry_);
    platform::SetClock([this] { return emu_.clock().now(); });
    window_ = TfmCustomMTF::MakeForm<TfmCustomMTF5>();
  }
  void TearDown() override {
    if (window_) {
      window_->BindBlank(nullptr);
      window_->BeforeDestroy();
      window_.reset();
    }
    blank_.reset();
    SetModuleRegistry(nullptr);
    Plugin().HostCallback = nullptr;
    platform::ResetClock();
    EXPECT_TRUE(emu_.violations().empty()) << emu_.violations().front();
    emu_.Unload();
  }

  // Blank 1002 of the default exchange (no connection), paid by `payer`,
  // prepared by `prepare` and shown in the window.
  template <class F>
  OrderBlank& ShowOrder(F&& prepare, const char* payer = kPetrov) {
    blank_.reset(static_cast<OrderBlank*>(BlankClassOf<OrderBlank>::Instance().Create(1002, 501, 1, 1002)));
    blank_->LoadCurrencyAndZoneLists();
    blank_->SetLocPhones(payer);
    prepare(*blank_);
    window_->BindBlank(blank_.get());
    return *blank_;
  }
  OrderBlank& ShowOrder() {
    return ShowOrder([](OrderBlank&) {});
  }
  // An order to St Petersburg 1234567 with its account open.
  OrderBlank& ShowPricedOrder(const char* payer = kPetrov) {
    OrderBlank& order = ShowOrder(
        [](OrderBlank& b) {
          b.SetDestPlace(Cp("САНКТ-ПЕТЕРБУРГ"));
          b.SetDestCode("812");
          b.SetDestPhones("1234567");
          b.SetDestName(Cp("КУЗНЕЦОВА МАРИЯ ПАВЛОВНА"));
          b.SetDestAddress(Cp("НЕВСКИЙ ПР. 100 КВ. 17"));
          b.SetLocName(Cp("ПЕТРОВ ИВАН СЕРГЕЕВИЧ"));
        },
        payer);
    OpenAccount();
    return order;
  }
  // The account opened for service, the window refreshed.
  void OpenAccount() {
    ASSERT_TRUE(blank_->OpenTarSession(true));
    window_->Refresh();
  }

  TfmCustomMTF5& W() { return *window_; }
  // Windows-1251 of a UTF-8 text.
  static std::string Cp(const std::string& utf8) { return Utf8ToCp1251(utf8); }
  static std::string Utf8(const std::string& cp) { return Cp1251ToUtf8(cp); }

  // The operator moves into a field and types.
  void TypeInto(kit::WinControl& control, const std::string& utf8) {
    ASSERT_TRUE(W().FocusControl(&control));
    W().Type(Cp(utf8));
  }
  // The operator moves into an edit, selects what it holds and types over it.
  void TypeOver(kit::Edit& edit, const std::string& utf8) {
    ASSERT_TRUE(W().FocusControl(&edit));
    edit.SelectAll();
    W().Type(Cp(utf8));
  }
  // What the host was asked to show for blank 1002 (UTF-8).
  std::vector<std::string> Shown() {
    const host::HostBlank* b = emu_.model().FindBlank(1002);
    return b ? b->messages : std::vector<std::string>{};
  }
  std::size_t Asked(std::int32_t query) const { return emu_.Queries(query).size(); }

  // The window's picture, kept under `name`.
  kit::Bitmap Picture(const std::string& name) {
    kit::Bitmap picture = kit::RenderWindow(W());
    KeepPicture(picture, "standard-window-" + name);
    return picture;
  }
  kit::Rect RectOf(const kit::Control& control) { return WindowRectOf(W(), control); }

  // The proof that `control` draws what a journey left there: taking it away
  // (`erase`) changes pixels, and only inside the control's rectangle.
  template <class F>
  void ExpectDrawnOnlyIn(const kit::Control& control, const kit::Bitmap& shown, F&& erase) {
    if (shown.empty()) return;  // no painting backend in this build
    erase();
    const kit::Bitmap erased = kit::RenderWindow(W());
    const kit::Rect area = RectOf(control);
    const std::vector<kit::Point> changed = ChangedPixels(shown, erased);
    ASSERT_FALSE(changed.empty()) << control.name() << " draws nothing";
    for (kit::Point p : changed) ASSERT_TRUE(area.Contains(p)) << control.name() << ": " << p.x << "," << p.y;
  }

  host::Emulator emu_{host::DefaultExchange()};
  tObjectManager registry_;
  std::unique_ptr<TfmCustomMTF5> window_;
  std::unique_ptr<OrderBlank> blank_;
  kit::ScriptedModalDriver driver_{[this](int ms) { emu_.clock().Advance(ms / 1000); }};
  kit::ScopedModalDriver driver_scope_{driver_};
};

}  // namespace roundup::testing
