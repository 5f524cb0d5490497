// The order window's commands: duplicate, archive, annul, postpone, execute,
// return to the queue of open orders, and attaching the operator's current
// call as party A or B.
#include "ui/blank_menu_commands.h"

#include "base/win1251.h"
#include "blank/rmt_blank.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/rmt_call.h"
#include "frame/rmt_session.h"
#include "services/host_requests.h"
#include "ui/fm_custom_mtf.h"
#include "ui/message_dialog.h"

namespace roundup {

bool ConfirmBlankCommand(std::string_view question) {
  return ShowMessageDialog(question, MsgDlgKind::kWarning, kMbOk | kMbCancel, kit::modal_results::kCancel,
                           kConfirmationSeconds) == kit::modal_results::kOk;
}

void TfmCustomMTF::RunCommand(bool (tRMTBlank::*check)(), std::string_view question,
                              void (*action)(tRMTBlank& blank)) {
  tRMTBlank* blank = CommandBlank();
  if (!blank) return;
  tObjectHold hold(blank);
  CommitActiveEdit();
  // The exit handler, the check and the dialog give the host a turn: the blank
  // may have been unbound, or released, meanwhile.
  if (!StillBound(blank)) return;
  const bool allowed = (blank->*check)();
  if (!StillBound(blank)) return;
  if (!allowed) {
    blank->ShowLastMessage();
    return;
  }
  if (!question.empty()) {
    if (!ConfirmBlankCommand(question)) return;
    if (!StillBound(blank)) return;
  }
  action(*blank);
}

void TfmCustomMTF::CmdDuplicate() {
  RunCommand(&tRMTBlank::CanDuplicate, "Создать дубль бланка?"_cp,
             [](tRMTBlank& b) { b.Duplicate(0); });
}

void TfmCustomMTF::CmdArchive() {
  RunCommand(&tRMTBlank::CanArchive, "Архивировать бланк?"_cp, [](tRMTBlank& b) { b.Archive(0); });
}

void TfmCustomMTF::CmdAnnul() {
  RunCommand(&tRMTBlank::CanAnnul, "Аннулировать заказ?"_cp, [](tRMTBlank& b) { b.Annul(0); });
}

void TfmCustomMTF::CmdPostpone() {
  RunCommand(&tRMTBlank::CanPostpone, "Отложить заказ?"_cp, [](tRMTBlank& b) { b.Postpone(); });
}

void TfmCustomMTF::CmdExecute() {
  RunCommand(&tRMTBlank::CanExecute, {}, [](tRMTBlank& b) { b.Execute(); });
}

void TfmCustomMTF::miCancelClick() {
  tRMTSession* session = GetBlankSession();
  const HostHandle handle = session ? session->GetHostHandle() : 0;
  BindBlank(nullptr);
  if (!handle) return;
  // Looked up again: hiding the window was a request the host may have
  // answered by releasing the session.
  tObjectManager* registry = ModuleRegistry();
  if (auto* still = registry ? dynamic_cast<tRMTSession*>(registry->FindObject(handle)) : nullptr)
    still->ReturnToQueue();
}

void TfmCustomMTF::AttachCurrentCall(char letter) {
  tRMTBlank* blank = CommandBlank();
  if (!blank) return;
  // Each question below is a request: the host may release the blank, the
  // session or the call in between, so all three are held and re-checked.
  tObjectHold hold(blank);
  tRMTSession* session = GetCurrentSession();
  tObjectHold session_hold(session);
  if (!StillBound(blank)) return;
  tRMTCall* call = session ? session->GetCall() : nullptr;
  tObjectHold call_hold(call);
  if (!StillBound(blank)) return;
  if (!call) {
    blank->ShowMessage(std::string("Не указан вызов для привязки!"_cp));
    return;
  }
  const bool allowed = blank->CanAttachCall(letter);
  if (!StillBound(blank) || !call_hold.Alive()) return;
  if (!allowed) {
    blank->ShowLastMessage();
    return;
  }
  tRMTSession* own = GetBlankSession();
  tObjectHold own_hold(own);
  if (own && StillBound(blank) && call_hold.Alive()) own->AttachCall(letter, call);
}

}  // namespace roundup
