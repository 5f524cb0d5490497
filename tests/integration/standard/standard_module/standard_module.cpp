// A test-only module that serves the standard blank itself: the module's own
// objects with a small standard descendant registered in place of the
// conference (it authorises its first calling phone through the credit
// session, fills party B's dial list from the called phones, and describes
// stored blanks as the standard blank does). Two extra exports let tests reach
// what no host message does: a key on the order window, and a duplicate in a
// chosen mode. Scenarios reach the first and a change of the chosen services
// through two test-only properties set with message 0x30003.
#include <cstdint>
#include <memory>
#include <string>

#include "base/comma_list.h"
#include "base/record_view.h"
#include "base/win1251.h"
#include "conference/fm_conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/dial_address_list.h"
#include "frame/message_record.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "platform/clock.h"
#include "services/credit_tar_session.h"
#include "standard/custom_mtf5.h"
#include "standard/fm_custom_mtf5.h"
#include "ui/fm_custom_mtf.h"
#include "ui/kit/application.h"
#include "ui/kit/keys.h"
#include "ui/kit/scripted_modal_driver.h"

namespace roundup {
namespace {

// Test-only properties (message 0x30003): a key pressed on the order window
// (int32), and the chosen services as the window's picker hands them over
// (text with its zero).
constexpr std::int32_t kTestWindowKey = 9001;
constexpr std::int32_t kTestServices = 9002;

// Presses `key` on the order window; a question it asks is answered with Enter.
bool PressWindowKey(std::uint16_t key) {
  auto* window = dynamic_cast<TfmCustomMTF*>(Plugin().MainWindow);
  if (!window) return false;
  kit::ScriptedModalDriver driver;
  driver.Then(kit::ModalAction::PressKey(kit::keys::kReturn));
  kit::ScopedModalDriver scope(driver);
  window->PressKey(key, {});
  return true;
}

class StandardOrder : public tCustomMTF5 {
 public:
  using tCustomMTF5::tCustomMTF5;
  const BlankClassRef& ClassRef() const override {
    return BlankClassOf<StandardOrder>::Instance();
  }
  static std::int32_t ClassGetKindCode() { return PT_KIND_CONFERENCE; }
  static const char* ClassGetKindName() { return "Междугородный"_cp.data(); }
  static std::string ClassDescribeStored(const char* data, std::int32_t length) {
    return DescribeStoredWith(BlankClassOf<StandardOrder>::Instance(), data, length);
  }

  bool AuthorizeAccount(bool view_only, std::int32_t* error) override {
    auto* credit = static_cast<tCreditBlankTarSession*>(TarSession());
    return credit->Authorize(CommaItem(GetLocPhones(), 0), view_only ? kAuthorizeViewOnly : 0,
                             platform::Now(), ClassGetKindCode(), error);
  }
  bool SetProperty(void* record, ResultCode* result) override {
    if (!record || RecordView::FromHeader(record).size() < PT_PROPERTY_MIN)
      return tCustomMTF5::SetProperty(record, result);
    RecordView r = RecordView::FromHeader(record);
    const std::int32_t id = r.I32(PT_PROPERTY_ID);
    const std::int32_t offset = r.I32(PT_PROPERTY_DATA_OFFSET);
    if ((id != kTestWindowKey && id != kTestServices) || offset <= 0 ||
        !r.Contains(offset, id == kTestWindowKey ? 4 : 1))
      return tCustomMTF5::SetProperty(record, result);
    const auto at = static_cast<std::size_t>(offset);
    bool done = true;
    try {
      if (id == kTestWindowKey) {
        done = PressWindowKey(static_cast<std::uint16_t>(r.I32(at)));
      } else {
        SetServices(r.FixedText(at, r.size() - at));
        RefreshWindow();
      }
    } catch (...) {
      done = false;
    }
    SetResultCode(result, done ? rc::kOk : rc::kFailed);
    return done;
  }

  // One entry per called phone: enough for the checks before service.
  tRMTDialAddressList* GetDialAddressList(char letter) override {
    tRMTDialAddressList* list = tCustomMTF5::GetDialAddressList(letter);
    if (letter == 'B') {
      list->Clear();
      for (int i = 0; !CommaItem(GetDestPhones(), i).empty(); ++i) list->Add(DialAddressEntry{});
    }
    return list;
  }

 protected:
  std::unique_ptr<tBlankTarSession> CreateTarSession() override {
    return std::make_unique<tCreditBlankTarSession>(*this);
  }
};

#if defined(_WIN32)
tOrderWindow* NewStandardWindow() { return TfmCustomMTF::MakeForm<TfmCustomMTF5>().release(); }
#else
// The conference window's fields are not this blank's; the Linux scenarios'
// stored transcripts were recorded with the shared order window, whose
// requests they list.
tOrderWindow* NewStandardWindow() { return TfmCustomMTF::MakeForm<TfmCustomMTF>().release(); }
#endif

// Replaces the module's registration; runs after the module's start-up code.
void RegisterStandardOrder() {
  Plugin().BlankClass = &BlankClassOf<StandardOrder>::Instance();
  Plugin().WindowClass = &NewStandardWindow;
}

#if !defined(_WIN32)
// Linked after the module's objects, so this runs after their start-up code.
struct StandardOrderRegistration {
  StandardOrderRegistration() { RegisterStandardOrder(); }
} register_standard_order;
#endif

}  // namespace
}  // namespace roundup

#if defined(_WIN32)
// Exported through the library's .def file.
#define ROUNDUP_TEST_EXPORT extern "C"
#else
#define ROUNDUP_TEST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Presses `key` on the order window; a question it asks is answered with Enter.
ROUNDUP_TEST_EXPORT int RoundupTest_WindowKey(std::uint16_t key) {
  using namespace roundup;
  try {
    return roundup::PressWindowKey(key) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Duplicates blank `handle` in `mode`; the module's handle of the copy, or 0.
ROUNDUP_TEST_EXPORT std::uint32_t RoundupTest_Duplicate(std::uint32_t handle, std::int32_t mode) {
  using namespace roundup;
  try {
    tObjectManager* registry = ModuleRegistry();
    tRMTBlank* blank = registry ? registry->FindBlank(handle) : nullptr;
    if (!blank) return 0;
    tObjectHold hold(blank);
    tRMTBlank* copy = blank->Duplicate(mode);
    return copy ? copy->GetModuleHandle() : 0;
  } catch (...) {
    return 0;
  }
}

#if defined(_WIN32)
// Last in the file: the system's header renames functions of the module's.
#include <windows.h>

// The C runtime runs every static constructor of the library (the module's
// start-up code among them) before it calls DllMain, whatever their order.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) roundup::RegisterStandardOrder();
  return TRUE;
}
#endif
