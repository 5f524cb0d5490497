// The payer's phone and account button, and what leaving the connect-by name
// proposes next.
#include "conference/conference_mtf.h"
#include "conference/fm_conference_mtf.h"
#include "frame/object_hold.h"
#include "services/blank_tar_session.h"
#include "services/host_parameters.h"
#include "ui/kit/edit.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// Host integer parameter: 1 when the payer is also the phone the calling
// subscriber is connected by.
constexpr std::int32_t kPayerIsConnectByParam = 105;

}  // namespace

void TfmConferenceMTF::edCliPhoneChange() {
  // Black while the operator types; filling colours it by the account test.
  if (FillCounter() == 0) edCliPhone_->EditFont([](kit::Font& f) { f.color = kit::kBlack; });
}

void TfmConferenceMTF::CliPhoneExit() {
  if (!edCliPhone_->modified()) return;
  edCliPhone_->SetModified(false);
  tConferenceMTF* blank = Conference();
  if (!blank) return;
  tObjectHold hold(blank);
  const std::string phone(TrimText(edCliPhone_->text()));
  if (phone != blank->GetCliPhone()) blank->SetCliPhoneChanged();

  if (GetHostParam(kPayerIsConnectByParam, 0) == 1) {
    if (!StillBound(blank)) return;
    blank->tCustomMTF5::SetLocName("");
    edLocPhones().SetText(phone);
    blank->SetLocPhones(edLocPhones().text());
    if (!StillBound(blank)) return;
    edLocPhones().SetModified(false);
  }
  if (!StillBound(blank)) return;
  blank->SetCliPhone(phone);
  if (!StillBound(blank)) return;
  // A new payer drops the order's services and notes.
  blank->SetServices("");
  if (!StillBound(blank)) return;
  blank->SetServNotes("");
  // The lists on screen are written back at the next commit: they must show
  // that the services are gone.
  if (StillBound(blank)) blank->RefreshWindow();
}

void TfmConferenceMTF::btnInfoClick() {
  tConferenceMTF* blank = Conference();
  if (!blank) return;
  tObjectHold hold(blank);
  blank->CommitWindowEdits();
  if (!StillBound(blank) || blank->GetTarState() != account_state::kNone) return;
  if (blank->OpenTarSession(false) || !StillBound(blank)) return;
  blank->SetInfoText(blank->GetLastMessage());
  blank->ShowMessage(blank->GetInfoText());
}

void TfmConferenceMTF::WrapLocNameExit() {
  const tExitProcHolder* found = ExitHandlers().Find(edLocName());
  if (!found) return;
  RegisterExitHandler(edLocName(), [this, standard = *found](kit::WinControl& control, ExitReason reason,
                                                              kit::WinControl*& next) {
    standard.Run(control, reason, next);
    // The code is hidden in this window, so the proposal is never taken; it is
    // kept for a window that shows it.
    if (edDestCode().text().empty() && edDestCode().enabled()) next = &edDestCode();
  });
}

}  // namespace roundup
