// The conference window: creation, filling from the blank and clearing, the
// commit of the payer and the parties before every command, the enabled
// states and where the focus goes after showing. The grid, the payer and the
// connect-by view have files of their own.
#include "conference/fm_conference_mtf.h"

#include "conference/conference_mtf.h"
#include "frame/object_hold.h"
#include "frame/rmt_conn.h"
#include "services/blank_tar_session.h"
#include "ui/edit_underline.h"
#include "ui/fix_fonts.h"
#include "ui/kit/button.h"
#include "ui/kit/edit.h"
#include "ui/kit/label.h"
#include "ui/kit/page_control.h"
#include "ui/kit/panel.h"
#include "ui/kit/string_grid.h"
#include "ui/language_file.h"

namespace roundup {

TfmConferenceMTF::~TfmConferenceMTF() = default;

tOrderWindow* TfmConferenceMTF::NewWindow() { return MakeForm<TfmConferenceMTF>().release(); }

// The cast gives null for a blank of another kind as well as for no blank, so callers test the
// result before using it.
tConferenceMTF* TfmConferenceMTF::Conference() const { return dynamic_cast<tConferenceMTF*>(CurrentBlank()); }

// ---- creation and showing ----

void TfmConferenceMTF::FormCreate() {
  TfmCustomMTF5::FormCreate();
  // The inherited single called party gives way to the grid: its panel is disabled, hidden and
  // flattened to no height.
  pnlCalledParty().SetEnabled(false);
  pnlCalledParty().SetVisible(false);
  pnlCalledParty().SetHeight(0);
  AddEditUnderline(*edCliPhone_);

  // The view has to exist before the label below can be pointed at it, and before the form is
  // translated and its fonts are fixed, so that it is part of the window by then.
  MakeLocPhonesView();
  edLocPhonesExit();
  // The label of the connect-by phones leads to their view, which opens the edit.
  if (auto* label = pnlLocData().Find<kit::Label>("Label1"))
    label->SetFocusControl(LocPhonesView_);

  RegisterExitHandler(*edCliPhone_, [this](kit::WinControl&, ExitReason, kit::WinControl*&) { CliPhoneExit(); });
  WrapLocNameExit();

  TranslateForm(this);
  FixFonts(*this, true);
  // Leaves the phone cell of row 1 current with cell editing switched on.
  InitGrid(true);
}

void TfmConferenceMTF::FormShow() {
  TfmCustomMTF5::FormShow();
  tConferenceMTF* blank = Conference();
  // From a show count of 2 on, the focus stays where the base window put it. Before that it goes
  // to the first empty field, the payer's phone ahead of the connect-by phones.
  if (!blank || !tsMainFields().enabled() || blank->GetShowCount() >= 2) return;
  if (edCliPhone_->CanFocus() && edCliPhone_->text().empty()) {
    FocusControl(edCliPhone_);
  } else if (edLocPhones().enabled() && edLocPhones().text().empty()) {
    ShowLocPhonesEdit();
  }
}

void TfmConferenceMTF::AfterShow(std::int32_t mode) {
  switch (mode) {
    // Mode 1 leads to the connect-by phones and mode 2 to the grid of parties; any other mode is
    // left to the standard window.
    case 1:
      if (edLocPhones().enabled()) ShowLocPhonesEdit();
      break;
    case 2:
      if (sgConfPhones_->CanFocus()) FocusControl(sgConfPhones_);
      break;
    default: TfmCustomMTF5::AfterShow(mode); break;
  }
}

// ---- filling and clearing ----

void TfmConferenceMTF::FillFields() {
  TfmCustomMTF5::FillFields();
  tConferenceMTF* blank = Conference();
  if (!blank) return;
  tObjectHold hold(blank);
  FillScope filling(*this);

  // The answer is fetched before the grid is touched, because asking gives the host a turn. If
  // another blank was bound meanwhile, filling stops here rather than mixing the data of two
  // orders.
  const bool can_edit = CanEditParties();
  if (!StillBound(blank)) return;
  FillGrid(*blank, can_edit);

  btnInfo_->SetVisible(blank->GetHostHandle() != 0);
  const std::string payer = blank->GetCliPhone();
  edCliPhone_->SetText(payer);
  edCliPhone_->EditFont([alert = blank->GetCliPhoneAlert()](kit::Font& f) { f.color = alert ? kit::kRed : kit::kGreen; });
  // Text put in by the program must not count as typed by the operator, so the flag is cleared
  // after SetText.
  edCliPhone_->SetModified(false);
  edLocPhones().SetTag(blank->GetLocPhonesAlerts());
  edLocPhonesExit();
}

void TfmConferenceMTF::ClearFields() {
  edCliPhone_->SetText("");
  InitGrid(true);
  TfmCustomMTF5::ClearFields();
}

// ---- the commit before every command ----

void TfmConferenceMTF::CommitActiveEdit() {
  tConferenceMTF* blank = Conference();
  // Taken before the base commit, so that afterwards the blank can be checked and the payer and
  // grid rows are stored only into the blank this commit began with.
  tObjectHold hold(blank);
  TfmCustomMTF5::CommitActiveEdit();
  if (!blank || !StillBound(blank)) return;
  blank->StoreCliPhone(edCliPhone_->text());
  StoreGridParties(*blank);
}

// ---- enabled states ----

bool TfmConferenceMTF::CanEditParties() {
  tConferenceMTF* blank = Conference();
  // Cleared first so that each early return leaves the grid's drawing and selection handlers with
  // "not editable", not with an older answer.
  parties_editable_ = false;
  if (!blank) return false;
  tObjectHold hold(blank);
  if (blank->GetTalkDuration() != 0) return false;
  tRMTConn* conn = blank->GetConnection();
  if (conn || !StillBound(blank)) return false;
  // One charge is enough to lock the parties: with sums of 0 for A and 5 for B the result is
  // false, even with no talk and no connection.
  parties_editable_ = blank->GetTarState() != account_state::kActive && blank->GetAccountBound() == 0 &&
                      blank->GetSumA() == 0 && blank->GetSumB() == 0;
  return parties_editable_;
}

void TfmConferenceMTF::UpdateEnabledState() {
  TfmCustomMTF5::UpdateEnabledState();
  tConferenceMTF* blank = Conference();
  if (!blank) return;
  tObjectHold hold(blank);
  // This call also refreshes parties_editable_, which the grid reads later without asking the
  // host; the payer's phone follows the same condition as the parties.
  const bool editable = CanEditParties();
  if (!StillBound(blank)) return;
  edCliPhone_->SetEnabled(editable);
}

}  // namespace roundup
