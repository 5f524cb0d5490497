// The module's start-up and shut-down code: runs when the library is loaded,
// before the host can call any export, and binds the frame to the conference
// classes. This is the only place where that binding is made.
#include "conference/conference_mtf.h"
#include "conference/fm_conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/plugin_descriptor.h"
#include "ui/html_drawer.h"
#include "ui/language_file.h"
#include "ui/order_categories.h"
#include "ui/ui_texts.h"
#include "ui/window_snapshots.h"

namespace roundup {
namespace {

bool StartHook(ResultCode* result) {
  SetResultCode(result, rc::kOk);
  return true;
}

bool StopHook(ResultCode* result) {
  SetResultCode(result, rc::kOk);
  return true;
}

struct ModuleStartup {
  ModuleStartup() {
    // The texts get their defaults, the language file may replace them, and the
    // conference takes its translated kind name and labels before anyone asks.
    ResetUiTexts();
    SetLanguageFile();
    CopyConferenceTexts();
    LoadOrderCategories();
    // The information panel's drawing library, from this module's folder.
    LoadHtmlDrawer();
    // Pictures of the windows when the environment asks for them.
    InstallWindowSnapshots();
    RegisterPlugin(&BlankClassOf<tConferenceMTF>::Instance(), &TfmConferenceMTF::NewWindow,
                   &StartHook, nullptr, &StopHook);
    Plugin().MacroText = &GetMacroText;
    Plugin().AfterMessage = &WindowsMayHaveChanged;
  }
  ~ModuleStartup() {
    FreeOrderCategories();
    FreeHtmlDrawer();
  }
  ModuleStartup(const ModuleStartup&) = delete;
  ModuleStartup& operator=(const ModuleStartup&) = delete;
};

const ModuleStartup g_startup;

}  // namespace
}  // namespace roundup
