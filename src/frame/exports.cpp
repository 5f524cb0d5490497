// The module's three entry points: start-up, shut-down and the message entry.
// No exception ever leaves them.
#include <cstdint>
#include <exception>
#include <string>

#include "base/win1251.h"
#include "frame/blank_class.h"
#include "frame/dispatcher.h"
#include "frame/host_channel.h"
#include "frame/module_log.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/order_window.h"
#include "frame/owner_window.h"
#include "frame/plugin_descriptor.h"
#include "roundup/plugin_abi.h"
#include "roundup_version.h"

namespace roundup {
namespace {

// The owner the user-interface framework had before the first PT_Initialize of
// a run; a second start-up without a shut-down keeps it, so that PT_Finalize
// gives back the framework's own owner and not a host window.
std::uintptr_t g_previous_owner = 0;
bool g_owner_adopted = false;

void DestroyMainWindow() {
  PluginDescriptor& d = Plugin();
  tOrderWindow* window = d.MainWindow;
  d.MainWindow = nullptr;
  if (!window) return;
  try {
    window->BeforeDestroy();
  } catch (...) {
  }
  try {
    delete window;
  } catch (...) {
  }
}

// The first line of every start-up: which build of the module the host loaded.
std::string StartLine() {
  return std::string("PT_Initialize -> mp_Roundup ") + ROUNDUP_VERSION + ", interface " +
         std::to_string(PT_ABI_VERSION);
}

// Messages that only read the blank's state.
bool LeavesWindowsAlone(std::uint32_t message) {
  switch (message) {
    case PT_MSG_BLANK_CONFERENCE_STATE:
    case PT_MSG_BLANK_GET_PROPERTY:
    case PT_MSG_BLANK_KIND_TEXT:
    case PT_MSG_BLANK_PARTY_TEXT:
    case PT_MSG_BLANK_HOST_FLAGS:
      return true;
    default:
      return false;
  }
}

std::string LeftObjectsLine(int count) {
  return std::string("Зависших объектов: "_cp) + std::to_string(count);
}

}  // namespace
}  // namespace roundup

using namespace roundup;

extern "C" {

uint8_t PT_CALL PT_Initialize(uintptr_t owner_window, int32_t* kind_code, const char** kind_name,
                              HostCallback callback, int32_t* result) noexcept {
  try {
    OpenLog();
    LogMessage(StartLine());
  } catch (...) {
  }
  PluginDescriptor& d = Plugin();
  ForgetHostErrorTexts();
  try {
    // A second start-up without a shut-down between them starts afresh: what the
    // first one left is released rather than lost.
    DestroyMainWindow();
    tObjectManager* previous = ModuleRegistry();
    SetModuleRegistry(nullptr);
    delete previous;
    SetModuleRegistry(new tObjectManager());
  } catch (...) {
    SetResultCode(result, rc::kException);
    return 0;
  }
  SetResultCode(result, rc::kFailed);
  if (!d.BlankClass) return 0;
  try {
    const std::uintptr_t previous = AdoptOwnerWindow(owner_window);
    if (!g_owner_adopted) g_previous_owner = previous;
    g_owner_adopted = true;
    if (kind_code) *kind_code = d.BlankClass->GetKindCode();
    if (kind_name) *kind_name = d.BlankClass->GetKindName();
    d.HostCallback = callback;
    if (d.WindowClass) {
      d.MainWindow = d.WindowClass();
      if (d.MainWindow) d.MainWindow->Hide();
    }
    if (d.StartHook) return d.StartHook(result) ? 1 : 0;
    SetResultCode(result, rc::kOk);
    return 1;
  } catch (const std::exception& e) {
    SetResultCode(result, rc::kException);
    LogMessage(std::string("PT_Initialize -> FAIL Message:") + e.what());
  } catch (...) {
    SetResultCode(result, rc::kException);
    LogMessage("PT_Initialize -> FAIL Message:");
  }
  return 0;
}

uint8_t PT_CALL PT_Finalize(int32_t* result) noexcept {
  PluginDescriptor& d = Plugin();
  if (g_owner_adopted) AdoptOwnerWindow(g_previous_owner);
  g_owner_adopted = false;
  d.HostCallback = nullptr;
  bool answer = true;
  try {
    if (d.StopHook) {
      answer = d.StopHook(result);
    } else {
      SetResultCode(result, rc::kOk);
    }
  } catch (...) {
    SetResultCode(result, rc::kException);
    answer = false;
  }
  DestroyMainWindow();
  d.HostCallback = nullptr;
  try {
    tObjectManager* registry = ModuleRegistry();
    if (registry && registry->ItemCount() > 0) LogMessage(LeftObjectsLine(registry->ItemCount()));
    SetModuleRegistry(nullptr);
    delete registry;
  } catch (...) {
    SetModuleRegistry(nullptr);
  }
  CollectReleased();
  ForgetHostErrorTexts();
  CloseLog();
  return answer ? 1 : 0;
}

uint8_t PT_CALL PT_ProcessMessage(uintptr_t handle, uint32_t message, void* record,
                                  int32_t* result) noexcept {
  try {
    MessageHandlerFn handler = Plugin().MessageHandler;
    if (!handler) {
      SetResultCode(result, rc::kNotHandled);
      return 0;
    }
    const std::uint64_t requests = HostRequestCount();
    // The conference state asked outside any other message: no host answer is
    // kept to forget and no released object waits for the message to end, so
    // the question is answered without a message scope (the blank holds itself
    // while it answers).
    if (message == PT_MSG_BLANK_CONFERENCE_STATE && handler == &Dispatch && !InsideMessage()) {
      const bool served = Dispatch(handle, message, record, result);
      if (HostRequestCount() != requests && Plugin().AfterMessage) Plugin().AfterMessage();
      return served ? 1 : 0;
    }
    // Objects released by this message, or by messages nested in it, go when the
    // outermost message ends and nothing holds them.
    bool served;
    {
      tMessageScope scope;
      served = handler == &Dispatch ? Dispatch(handle, message, record, result)
                                    : handler(handle, message, record, result);
    }
    // A question answered from the module's own state, without asking the host
    // (who might have re-entered meanwhile), changed no window.
    if (!InsideMessage() && Plugin().AfterMessage &&
        !(LeavesWindowsAlone(message) && HostRequestCount() == requests))
      Plugin().AfterMessage();
    return served ? 1 : 0;
  } catch (...) {
    SetResultCode(result, rc::kException);
    return 0;
  }
}

}  // extern "C"
