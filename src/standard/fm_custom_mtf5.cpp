// The standard order window: creation, filling from the blank, clearing, the
// commit of every field before a command, the enabled states, focusing after
// showing, duplication and printing. Lookups, plain fields and the chosen
// lists have files of their own.
#include "standard/fm_custom_mtf5.h"

#include <cstdio>
#include <utility>

#include "base/comma_list.h"
#include "base/date_format.h"
#include "platform/clock.h"
#include "base/win1251.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "services/blank_tar_session.h"
#include "standard/custom_mtf5.h"
#include "standard/window_texts.h"
#include "ui/info_panel.h"
#include "ui/kit/edit.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/masked_edit.h"
#include "ui/kit/memo.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/screen.h"
#include "ui/kit/tab_strip.h"
#include "ui/comma_edit.h"
#include "ui/edit_underline.h"
#include "ui/message_dialog.h"
#include "ui/order_categories.h"
#include "ui/parse_min_sec.h"
#include "ui/query_duplicate_action.h"
#include "ui/trim_text.h"
#include "ui/ui_texts.h"

namespace roundup {
namespace {

// Walks the whole tree of controls below root, depth first, so edits nested in panels are reached
// too. root itself is not passed to f.
template <class F>
void ForEachEdit(kit::Control& root, F&& f) {
  for (kit::Control* child : root.ChildControls()) {
    if (auto* edit = dynamic_cast<kit::Edit*>(child)) f(*edit);
    ForEachEdit(*child, f);
  }
}

// An edit's font tells whether the operator may type into it.
void ShowReadOnly(kit::Edit& edit, bool read_only) {
  edit.SetReadOnly(read_only);
  edit.EditFont([read_only](kit::Font& f) { f.color = read_only ? kit::kGray : kit::kBlack; });
}

}  // namespace

TfmCustomMTF5::~TfmCustomMTF5() = default;

// A call with no dial address counts as not special.
bool TfmCustomMTF5::DialsSpecialNumber(tRMTCall& call) {
  // Dial address entry: byte 45 is 1 for a special number of the called code.
  constexpr std::size_t kDialEntrySpecial = 45;
  const DialAddressEntry* entry = call.GetDialAddress();
  return entry && (*entry)[kDialEntrySpecial] != 0;
}

// Null when the window has no blank or one of another class, so callers test the result before
// using it.
tCustomMTF5* TfmCustomMTF5::Blank() const { return dynamic_cast<tCustomMTF5*>(CurrentBlank()); }

// ---- creation and showing ----

void TfmCustomMTF5::FormCreate() {
  TfmCustomMTF::FormCreate();
  RegisterFieldHandlers();

  // The window's centre goes two fifths of the way across the screen: on a width of 1920 an 800
  // wide window starts at 768 - 400 = 368. Vertically it is centred.
  SetBounds(kit::Screen::Width() * 2 / 5 - width() / 2, (kit::Screen::Height() - height()) / 2, width(),
            height());

  edDestName_->SetWidth(edDestPhones_->width());
  // A braced list in a range-for needs a single element type, hence the casts.
  for (kit::Edit* edit : {edCategType_, edDestPlace_, edDestCode_, edDestPhones_, edDestName_,
                          edDestAddress_, edLocName_, edLocPhones_,
                          static_cast<kit::Edit*>(meOrderDate_), static_cast<kit::Edit*>(meOrderTime_),
                          static_cast<kit::Edit*>(meZakDur_), edFullSumm_})
    AddEditUnderline(*edit);

  for (kit::Panel* panel :
       {pnlCalledParty_, pnlCallingParty_, pnlServices_, pnlPayment_, pnlAddFields_, pnlText_}) {
    panel->SetParentColor(true);
    panel->SetBorderStyle(kit::BorderStyle::kNone);
  }
  for (kit::Panel* panel : {pnlAuthorizeData_, pnlLocData_}) panel->SetBorderStyle(kit::BorderStyle::kNone);
}

void TfmCustomMTF5::FormShow() {
  TfmCustomMTF::FormShow();
  // If the window opens with the called phones already active, their enter handler is run by hand,
  // so the field starts as it would after a normal entry.
  if (active_control() == edDestPhones_ && edDestPhones_->on_enter) edDestPhones_->on_enter(*edDestPhones_);
}

void TfmCustomMTF5::tbsPagesClick() {
  TfmCustomMTF::tbsPagesClick();
  if (tbsPages().tab_index() == 0) UpdateEnabledState();
}

// ---- filling and clearing ----

void TfmCustomMTF5::FillFields() {
  TfmCustomMTF::FillFields();
  tCustomMTF5* blank = Blank();
  if (!blank) {
    ClearFields();
    return;
  }
  // Questions to the blank can let other work run that takes it away from this window. The hold
  // covers the blank for the rest of the method, and each StillBound check stops the filling
  // before another blank's window gets this one's values.
  tObjectHold hold(blank);
  FillScope filling(*this);

  const std::int32_t number = blank->GetOrderNumber();
  if (!StillBound(blank)) return;
  lblNOrder().SetCaption(std::to_string(number));
  edCategType_->SetText(OrderCategoryName(blank->GetCategory()));

  edDestPlace_->SetText(blank->GetDestPlace());
  edDestCode_->SetText(blank->GetDestCode());
  edDestPhones_->SetText(TrimText(blank->GetDestPhones()));
  edDestName_->SetText(blank->GetDestName());
  edDestAddress_->SetText(blank->GetDestAddress());

  // Each question about the zone goes to the host.
  const std::int32_t zone = blank->GetZoneId();
  if (!StillBound(blank)) return;
  // A negative zone id has no name to look up. GetZoneName may ask for the id again, so the
  // binding is checked once more after it.
  const std::string zone_name = zone < 0 ? std::string("???") : blank->GetZoneName();
  if (!StillBound(blank)) return;
  lblCallingParty_->SetCaption(UiText(ui_text::kCallingPartyCaption) + zone_name + std::string(60, '-'));

  edLocName_->SetText(blank->GetLocName());
  edLocPhones_->SetText(blank->GetLocPhones());
  // A comma-list edit the operator is in stays open for appending: the exit
  // handler of the field just left may refill the window after the enter.
  for (auto [edit, fixed] : {std::pair{edDestPhones_, &dest_phones_fixed_}, std::pair{edLocPhones_, &loc_phones_fixed_}})
    if (edit->Focused() && edit != leaving_comma_edit_) CommaEditEnter(*edit, *fixed);

  const DateTime ordered = blank->GetOrderedTime();
  meOrderDate_->SetText(OrderDateText(ordered));
  meOrderTime_->SetText(OrderTimeText(ordered));
  meZakDur_->SetText(DurationText(blank->GetOrderedDuration()));

  FillChosenList(*lbxSLNotes_, blank->GetServNotes());
  FillChosenList(*lbxServices_, blank->GetServices());
  mmNotes_->SetText(blank->GetMessage());

  const std::string info = blank->GetInfoText();
  if (!StillBound(blank)) return;
  DrawInfo(info);

  ShowTalk(*blank);
  if (!StillBound(blank)) return;
  ShowTalkAndCost();
  // Comes last, after every field is filled, so that a modified flag found later stands for the
  // operator's typing. CommitActiveEdit relies on this for the ordered duration.
  ClearModified();
}

void TfmCustomMTF5::ClearFields() {
  TfmCustomMTF::ClearFields();
  FillScope filling(*this);
  ClearEdits();
  // An empty window offers the present moment as the order time and an unset duration.
  const DateTime now = platform::Now();
  meOrderDate_->SetText(OrderDateText(now));
  meOrderTime_->SetText(OrderTimeText(now));
  meZakDur_->SetText(DurationText(-1));
  DrawInfo("");
  lbxSLNotes_->SetItemIndex(-1);
  lbxServices_->SetItemIndex(-1);
  lblTalkInfo_->SetCaption("");
  lblTalkDate_->SetCaption("");
  ClearModified();
  UpdateEnabledState();
}

void TfmCustomMTF5::ClearModified() {
  ForEachEdit(*this, [](kit::Edit& edit) { edit.SetModified(false); });
}

void TfmCustomMTF5::FillChosenList(kit::ListBox& list, const std::string& comma_list) {
  // Read before the items are replaced, to carry the operator's place over a refill. In a focused
  // list, position 4 becomes 2 when three items remain, and no selection becomes the first item. A
  // list without focus shows no selection.
  const int selected = list.item_index();
  list.SetItems(ReadCommaList(TrimText(comma_list)));
  if (!list.Focused()) {
    list.SetItemIndex(-1);
  } else if (list.count() == 0) {
    list.SetItemIndex(-1);
  } else {
    list.SetItemIndex(selected < 0 ? 0 : std::min(selected, list.count() - 1));
  }
}

// ---- the commit before every command ----

void TfmCustomMTF5::CommitActiveEdit() {
  // The blank is taken before the base commits, because that step may change what the window is
  // bound to. The check after it keeps these fields from being written into a different blank.
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  TfmCustomMTF::CommitActiveEdit();
  if (!blank || !StillBound(blank)) return;

  // A category text that is not recognised leaves the blank's category alone. The class-qualified
  // calls here and below store through exactly the named class, past any override in a descendant.
  if (const std::int32_t category = OrderCategoryIndex(edCategType_->text()); category >= 0)
    blank->tCustomMTF5::SetCategory(category);
  blank->tCustomMTF5::SetDestPlace(edDestPlace_->text());
  blank->tCustomMTF5::SetDestCode(edDestCode_->text());
  blank->tCustomMTF5::SetDestName(edDestName_->text());
  blank->tCustomMTF5::SetDestAddress(edDestAddress_->text());
  blank->tCustomMTF5::SetLocName(edLocName_->text());
  blank->StoreWindowLists(std::string(TrimText(edDestPhones_->text())), edLocPhones_->text(),
                          WriteCommaList(lbxSLNotes_->items()), WriteCommaList(lbxServices_->items()));

  // Only a duration the operator typed is taken: the field cannot show an
  // unset duration or one of 1000 minutes and more, and writing back what it
  // shows would replace those.
  if (meZakDur_->modified()) {
    const std::int32_t d = ParseMinSec(meZakDur_->text());
    const std::int32_t talk = blank->GetTalkDuration();
    // The typed duration may not fall below the time already talked: with 120 seconds talked, 90
    // is ignored and 300 is stored. Before any talk a negative result stores -1, the unset
    // duration. The base's setter is used, so the cap in tCustomMTF5::SetOrderedDuration does not
    // apply here.
    if (d >= talk) blank->tRMTBlank::SetOrderedDuration(d);
    else if (talk == 0 && d < 0) blank->tRMTBlank::SetOrderedDuration(-1);
  }
  blank->tRMTBlank::SetOrderedTime(EditedOrderTime());
  // This is the trimmed text last given to DrawInfo, not something read back from the image.
  blank->tRMTBlank::SetInfoText(info_html_);
  blank->tCustomMTF5::SetMessage(mmNotes_->text());
}

// ---- enabled states ----

void TfmCustomMTF5::UpdateEnabledState() {
  TfmCustomMTF::UpdateEnabledState();
  tCustomMTF5* blank = Blank();
  if (!blank) return;
  tObjectHold hold(blank);

  // Printing is settled before the early return below, so it also follows the operator on
  // previewed, archived and annulled blanks. Those blanks keep whatever states the base has set
  // for the other controls.
  const bool may_print = blank->GetCurrentOperator() >= 0;
  if (!StillBound(blank)) return;
  miPrint_->SetEnabled(may_print);
  miPrint_->SetVisible(may_print);
  const std::int32_t state = blank->GetState();
  if (blank == PreviewBlank() || state == blank_state::kArchived || state == blank_state::kAnnulled) return;

  // Every question below may go to the host; the answers are gathered first.
  const std::int32_t talk = blank->GetTalkDuration();
  tRMTConn* conn = blank->GetConnection();
  // The connection and both calls are held because the questions that follow may release them
  // while their pointers are still in use. Without a connection the state reads as 0.
  tObjectHold conn_hold(conn);
  const std::int32_t conn_state = conn ? conn->GetState() : 0;
  const Money sum_a = blank->GetSumA();
  const Money sum_b = blank->GetSumB();
  tRMTCall* call_a = blank->GetCall('A');
  tObjectHold call_a_hold(call_a);
  const bool a_outgoing = call_a && call_a->GetIncoming() == 0;
  tRMTCall* call_b = blank->GetCall('B');
  tObjectHold call_b_hold(call_b);
  bool free_b = true;
  // Party B is not free only when call B is outgoing to an ordinary number; with no call, an
  // incoming call or a special number it stays free.
  if (call_b && !DialsSpecialNumber(*call_b)) free_b = call_b->GetIncoming() != 0;
  const bool b_phase_0 = call_b && call_b->GetPhase() == 0;
  const Money amount = blank->GetOrderAmount();
  const std::int32_t tar_state = blank->GetTarState();
  const bool has_number_b = !blank->GetTarNumberB().empty();
  // The order of the tests matters: CanExecute is asked only once there is a number for B and a
  // nonzero tariff state.
  const bool can_execute = has_number_b && tar_state != 0 && blank->CanExecute();
  // No control has been changed since the answers began to be gathered, so leaving here cannot mix
  // the states of two blanks.
  if (!StillBound(blank)) return;

  const bool no_talk = talk == 0;
  edCategType_->SetEnabled(no_talk);
  // Place and code stay open through phase 0 of an outgoing call B. The called phones below have
  // no such exception and lock as soon as that call exists.
  const bool place_editable = no_talk && sum_b == 0 && (free_b || b_phase_0);
  edDestPlace_->SetEnabled(place_editable);
  edDestCode_->SetEnabled(place_editable);
  ShowReadOnly(*edDestPhones_, !(no_talk && free_b && sum_b == 0));
  for (kit::Edit* edit : {edDestName_, edDestAddress_, edLocName_}) edit->SetEnabled(true);
  // A connection, a sum on either party or an outgoing call A locks the calling phones; an
  // incoming call A alone does not.
  ShowReadOnly(*edLocPhones_, !no_talk || conn || sum_a != 0 || sum_b != 0 || a_outgoing);

  // An amount of 0 or less, which includes a negative one for no price, leaves the order time
  // open.
  const bool time_editable = no_talk && amount <= 0 && (!conn || conn_state == 0);
  meOrderDate_->SetEnabled(time_editable);
  meOrderTime_->SetEnabled(time_editable);
  // Unlike the order time, the duration does not depend on no_talk, so it can still be changed
  // after some talk.
  meZakDur_->SetEnabled(can_execute && (!conn || conn_state != 1));
  const bool lists_enabled = tar_state != 0 && (!conn || conn_state != 1);
  lbxSLNotes_->SetEnabled(lists_enabled);
  lbxServices_->SetEnabled(lists_enabled);
}

// ---- after showing ----

void TfmCustomMTF5::AfterShow(std::int32_t mode) {
  auto focus = [this](kit::WinControl& control) {
    if (!control.CanFocus()) return false;
    FocusControl(&control);
    return true;
  };
  switch (mode) {
    case 1: focus(*edLocPhones_); break;
    case 2: focus(*edDestPhones_); break;
    case 3:
      // The duration field may be disabled by UpdateEnabledState; the focus then moves on to the
      // next control in tab order.
      if (!focus(*meZakDur_)) SelectNext(meZakDur_, true, true);
      break;
    default: break;
  }
}

// ---- commands ----

void TfmCustomMTF5::CmdDuplicate() {
  tRMTBlank* blank = CommandBlank();
  if (!blank) return;
  tObjectHold hold(blank);
  // Committed first, so that the checks and the copy work with what the window shows.
  CommitActiveEdit();
  if (!StillBound(blank)) return;
  // Emptied so that a refusal shows the text of this check and not an older message.
  blank->SetLastMessage("");
  const bool allowed = blank->CanDuplicate();
  if (!StillBound(blank)) return;
  if (!allowed) {
    blank->ShowLastMessage();
    return;
  }
  const Money amount = blank->GetOrderAmount();
  if (!StillBound(blank)) return;
  int mode = duplicate_action::kCancelled;
  // An order that already has a cost can only be archived or left alone: any answer but yes keeps
  // the cancelled mode. Without a cost the operator chooses the action.
  if (amount > 0) {
    const int answer = ShowMessageDialog(DuplicateArchivesQuestion(), MsgDlgKind::kWarning, kMbYes | kMbNo,
                                         kit::modal_results::kNo, 10000);
    if (answer == kit::modal_results::kYes) mode = duplicate_action::kArchive;
  } else {
    mode = AskDuplicateAction();
  }
  // A dialog lets other events run while it is open, so the binding is checked again before the
  // blank is duplicated.
  if (mode == duplicate_action::kCancelled || !StillBound(blank)) return;
  blank->Duplicate(mode);
}

void TfmCustomMTF5::miPrintClick() {
  tRMTBlank* blank = CurrentBlank();
  if (!blank) return;
  tObjectHold hold(blank);
  // A blank without a host handle is printed as it stands, with nothing written back from the
  // window.
  if (blank->GetHostHandle()) {
    CommitActiveEdit();
    if (!StillBound(blank)) return;
  }
  blank->Print();
}

// ---- the chosen lists reach the blank ----

void TfmCustomMTF5::ApplyServices(const std::string& list) {
  tCustomMTF5* blank = Blank();
  if (!blank) return;
  tObjectHold hold(blank);
  // This goes through the virtual setter, unlike the commit, which stores the lists directly. The
  // setter may unbind the window, so the refresh is asked for only if the blank is still shown.
  blank->SetServices(list);
  if (StillBound(blank)) blank->RefreshWindow();
}

void TfmCustomMTF5::ApplyServNotes(const std::string& list) {
  tCustomMTF5* blank = Blank();
  if (!blank) return;
  tObjectHold hold(blank);
  // Follows the same path as ApplyServices, for the notes.
  blank->SetServNotes(list);
  if (StillBound(blank)) blank->RefreshWindow();
}

// ---- keyboard ----

bool TfmCustomMTF5::dialog_key_event(kit::Key key, kit::ShiftState shift) {
  // Noted before the base handles the key, since the base may move the focus.
  kit::WinControl* left = active_control();
  const bool taken = TfmCustomMTF::dialog_key_event(key, shift);
  if (key != kit::keys::kTab || !shift.shift || !dynamic_cast<kit::Edit*>(left)) return taken;
  // Backwards out of the first field of a panel the search lands on the panel
  // itself, whose next Tab re-enters the field: go on to the field before.
  kit::WinControl* landed = active_control();
  if (landed == left || !dynamic_cast<kit::Panel*>(landed)) return taken;
  // Climbs from the field left behind to make sure the panel reached really contains it; landing
  // on some other panel is left as it is. The search then goes backwards from the field, and the
  // focus moves only if it finds a different control.
  for (kit::Control* c = left->parent_control(); c; c = c->parent_control()) {
    if (c != landed) continue;
    if (kit::WinControl* before = FindNextControl(left, false, true, false); before && before != left)
      FocusControl(before);
    break;
  }
  return taken;
}

// ---- the information panel ----

void TfmCustomMTF5::DrawInfo(const std::string& text) {
  // The trimmed copy is kept for CommitActiveEdit to write to the blank, while the panel is drawn
  // from the text as given.
  info_html_ = std::string(TrimText(text));
  DrawInfoPanel(*imgAdditionalInfo_, text, Handle());
}

}  // namespace roundup
