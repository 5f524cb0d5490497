// The order window: layout, creation, binding of blanks, filling, the source
// glyph and the enabled states, showing, hiding and activation. The keyboard
// and the menu commands have files of their own.
#include "ui/fm_custom_mtf.h"

#include <cstdio>
#include <thread>

#include "base/date_time.h"
#include "base/win1251.h"
#include "frame/owner_window.h"
#include "blank/blank_history.h"
#include "blank/rmt_blank.h"
#include "frame/blank_class.h"
#include "frame/host_channel.h"
#include "frame/object_hold.h"
#include "frame/plugin_descriptor.h"
#include "frame/rmt_session.h"
#include "ui/window_requests.h"
#include "ui/fix_fonts.h"
#include "ui/kit/edit.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/page_control.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/rich_edit.h"
#include "ui/kit/tab_strip.h"
#include "ui/language_file.h"
#include "ui/message_dialog.h"
#include "ui/screen_scaling.h"
#include "ui/shadow_region.h"

namespace roundup {
namespace {

namespace layout {
constexpr int kClientWidth = 439;
constexpr int kClientHeight = 522;
constexpr int kRightShadow = 8;
constexpr int kBottomShadow = 10;
constexpr int kHeaderHeight = 51;
constexpr int kSourceWidth = 28;
constexpr int kInfoWidth = 118;
constexpr int kFreeSpaceWidth = 167;
constexpr int kTabsHeight = 22;
// The colours are packed with red in the lowest byte: 224 * 65536 + 255 * 256 + 255 = 14745599.
constexpr kit::Color kPanelColor = 14745599;    // red 255, green 255, blue 224
constexpr kit::Color kTabsColor = 13697023;     // 255, 255, 208
constexpr kit::Color kUnselectedTab = 15658734; // 238, 238, 238
constexpr kit::Color kHistoryColor = 15794175;  // 255, 255, 240
}  // namespace layout

// The source glyphs (a Wingdings character each).
namespace glyph {
constexpr char kConnected = '\xF6';
constexpr char kSessionCall = '\xF1';
constexpr char kPartyCall = '\xF5';
constexpr char kSession = '\xF7';
constexpr char kAnnulled = '\xFD';
constexpr char kArchived = '4';
}  // namespace glyph

// Visits the descendants depth first, a parent before its own children; the root itself is not
// passed to f.
template <class F>
void ForEachControl(kit::Control& root, F&& f) {
  for (kit::Control* child : root.ChildControls()) {
    f(*child);
    ForEachControl(*child, f);
  }
}

// "DD.MM.YYYY HH:NN" with these separators whatever the regional settings say.
std::string OrderDateText(DateTime value) {
  const DateTimeFields f = DecodeDateTime(value);
  char buffer[32];
  // With a four-digit year the text takes 16 characters and the terminator; snprintf cuts longer
  // text instead of running past the buffer.
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d", f.day, f.month, f.year, f.hour,
                f.minute);
  return buffer;
}

kit::Panel& AddPlainPanel(kit::Control& parent, std::string name) {
  auto& panel = parent.Add<kit::Panel>(std::move(name));
  panel.SetBevelOuter(kit::Bevel::kNone);
  panel.SetBevelInner(kit::Bevel::kNone);
  return panel;
}

}  // namespace

// ---- layout ----

TfmCustomMTF::TfmCustomMTF() {
  SetName("fmCustomMTF");
  SetOwnerHandle(OwnerWindow());
  SetBorder(kit::FormBorder::kDialog);
  SetClientSize(layout::kClientWidth, layout::kClientHeight);
  SetKeyPreview(true);
  // 8 points, written in pixels at 96 dots per inch like the whole layout.
  EditFont([](kit::Font& f) {
    f.name = "MS Sans Serif";
    // 8 points * 96 / 72 = 10.67, rounded to 11 pixels.
    f.height = 11;
  });
  // BuildMenu must come before SetPopupMenu, because BlankMenu_ is null until then.
  BuildLayout();
  BuildMenu();
  SetPopupMenu(BlankMenu_);
  CenterOnScreen();
}

// Fills the component members, which the other methods use without a null check, so each of them
// must be set before the constructor ends.
void TfmCustomMTF::BuildLayout() {
  using kit::Align;
  pnlRShadow_ = &AddPlainPanel(*this, "pnlRShadow");
  pnlRShadow_->SetBounds(layout::kClientWidth - layout::kRightShadow, 0, layout::kRightShadow,
                         layout::kClientHeight);
  pnlRShadow_->SetColor(kit::kBlack);
  pnlRShadow_->SetAlign(Align::kRight);

  pnlBShadow_ = &AddPlainPanel(*this, "pnlBShadow");
  pnlBShadow_->SetBounds(0, layout::kClientHeight - layout::kBottomShadow, layout::kClientWidth,
                         layout::kBottomShadow);
  pnlBShadow_->SetColor(kit::kBlack);
  pnlBShadow_->SetAlign(Align::kBottom);

  MainPanel_ = &Add<kit::Panel>("MainPanel");
  MainPanel_->SetBevelInner(kit::Bevel::kLowered);
  MainPanel_->SetBorderWidth(2);
  MainPanel_->SetBorderStyle(kit::BorderStyle::kSingle);
  MainPanel_->SetColor(layout::kPanelColor);
  MainPanel_->EditFont([](kit::Font& f) { f.height = 13; });
  // The shadow strips take 8 pixels on the right and 10 at the bottom, which leaves 431 by 512 of
  // the 439 by 522 client area for this panel.
  MainPanel_->SetAlign(Align::kClient);

  pnlHeader_ = &MainPanel_->Add<kit::Panel>("pnlHeader");
  pnlHeader_->SetParentColor(true);
  pnlHeader_->SetBounds(0, 0, 100, layout::kHeaderHeight);
  pnlHeader_->SetAlign(Align::kTop);

  lblSource_ = &pnlHeader_->Add<kit::Label>("lblSource");
  lblSource_->SetBounds(0, 0, layout::kSourceWidth, layout::kHeaderHeight);
  lblSource_->SetFont(kit::MakeFont("Wingdings", 35, 0, kit::kBlack));
  lblSource_->EditFont([](kit::Font& f) { f.char_set = kit::charsets::kSymbol; });
  lblSource_->SetAlignment(kit::TextAlign::kCenter);
  lblSource_->SetLayout(kit::TextLayout::kCenter);
  lblSource_->SetAlign(Align::kLeft);

  pnlHdrInfo_ = &AddPlainPanel(*pnlHeader_, "pnlHdrInfo");
  pnlHdrInfo_->SetParentColor(true);
  pnlHdrInfo_->SetBounds(layout::kSourceWidth, 0, layout::kInfoWidth, layout::kHeaderHeight);
  pnlHdrInfo_->SetAlign(Align::kLeft);

  lblDate_ = &pnlHdrInfo_->Add<kit::Label>("lblDate");
  lblDate_->SetBounds(0, 0, layout::kInfoWidth, 16);
  lblDate_->SetAlign(Align::kTop);

  lblPaymType_ = &pnlHdrInfo_->Add<kit::Label>("lblPaymType");
  lblPaymType_->SetBounds(0, 16, layout::kInfoWidth, 16);
  lblPaymType_->EditFont([](kit::Font& f) { f.SetBold(true); });
  lblPaymType_->SetAlign(Align::kTop);

  Label17_ = &pnlHeader_->Add<kit::Label>("Label17");
  Label17_->SetCaption("№"_cp);
  Label17_->SetBounds(154, 15, 14, 20);
  Label17_->EditFont([](kit::Font& f) {
    f.height = 16;
    f.SetBold(true);
  });

  lblNOrder_ = &pnlHeader_->Add<kit::Label>("lblNOrder");
  lblNOrder_->SetBounds(170, 15, 80, 20);
  lblNOrder_->EditFont([](kit::Font& f) {
    f.height = 16;
    f.SetBold(true);
  });

  pnlHdrFreeSpace_ = &AddPlainPanel(*pnlHeader_, "pnlHdrFreeSpace");
  // Begins where the number label ends: 170 + 80 = 250.
  pnlHdrFreeSpace_->SetBounds(250, 0, layout::kFreeSpaceWidth, layout::kHeaderHeight);
  pnlHdrFreeSpace_->SetAlign(Align::kRight);

  tbsPages_ = &MainPanel_->Add<kit::TabStrip>("tbsPages");
  tbsPages_->SetBounds(0, 400, 100, layout::kTabsHeight);
  // The order of the tabs must match the order of the AddPage calls below, because tbsPagesClick
  // uses the tab's index as the page's index.
  tbsPages_->SetTabs({std::string(" Осн.поля"_cp), std::string(" Доп.поля"_cp), std::string(" История "_cp)});
  tbsPages_->SetBackgroundColor(layout::kTabsColor);
  tbsPages_->SetSelectedColor(layout::kPanelColor);
  tbsPages_->SetUnselectedColor(layout::kUnselectedTab);
  tbsPages_->SetAlign(Align::kBottom);
  // Goes through the virtual tbsPagesClick, so a descendant's override is the one that runs.
  tbsPages_->on_click = [this](kit::Control&) { tbsPagesClick(); };

  pcPages_ = &MainPanel_->Add<kit::PageControl>("pcPages");
  pcPages_->SetTabStop(false);
  tsMainFields_ = &pcPages_->AddPage("tsMainFields", "");
  tsAddFields_ = &pcPages_->AddPage("tsAddFields", "");
  tsHistory_ = &pcPages_->AddPage("tsHistory", "");
  pcPages_->SetAlign(Align::kClient);

  edHistory_ = &tsHistory_->Add<kit::RichEdit>("edHistory");
  edHistory_->SetReadOnly(true);
  edHistory_->SetScrollBars(kit::ScrollBars::kBoth);
  edHistory_->SetColor(layout::kHistoryColor);
  edHistory_->SetAlign(Align::kClient);
}

void TfmCustomMTF::BuildMenu() {
  using kit::ShortCut;
  namespace keys = kit::keys;
  BlankMenu_ = &Add<kit::PopupMenu>("BlankMenu");
  BlankMenu_->SetAutoHotkeys(false);
  BlankMenu_->SetAutoLineReduction(false);
  auto item = [this](std::string name, std::string_view caption, ShortCut shortcut, void (TfmCustomMTF::*click)()) {
    kit::MenuItem& mi = BlankMenu_->AddItem(std::move(name), caption, shortcut);
    // The member pointer is captured by value, since the lambda's parameter is gone by the time
    // the item is clicked. Handlers such as miArchivateClick forward to virtual Cmd methods, so
    // the menu reaches a descendant's commands.
    mi.on_click = [this, click](kit::MenuItem&) { (this->*click)(); };
  };
  item("miDuplicate", "Дубль бланка"_cp, {keys::kInsert, {}}, &TfmCustomMTF::miDuplicateClick);
  item("miArchivate", "В архив"_cp, {keys::kEnd, {}}, &TfmCustomMTF::miArchivateClick);
  item("miAnnulate", "Аннулировать"_cp, {keys::kDelete, {}}, &TfmCustomMTF::miAnnulateClick);
  item("miPostpone", "Отложить"_cp, {keys::kHome, {}}, &TfmCustomMTF::miPostponeClick);
  item("miCancel", "В очередь открытых"_cp, {keys::kEscape, {}}, &TfmCustomMTF::miCancelClick);
  BlankMenu_->AddSeparator("N1");
  item("miAttachAsA", "Привязать как А"_cp, {keys::kPageUp, kit::kCtrl}, &TfmCustomMTF::miAttachAsAClick);
  item("miAttachAsB", "Привязать как Б"_cp, {keys::kPageDown, kit::kCtrl}, &TfmCustomMTF::miAttachAsBClick);
  BlankMenu_->AddSeparator("N2");
  item("miExecute", "Исполнить"_cp, {keys::kPageUp, {}}, &TfmCustomMTF::miExecuteClick);
  BlankMenu_->on_popup = [this](kit::PopupMenu&) { BlankMenuPopup(); };
}

// ---- creation and destruction ----

void TfmCustomMTF::FormCreate() {
  // Runs from MakeForm once the object is fully built, so the virtual calls below,
  // CreatePreviewBlank and ClearEdits, reach a descendant's overrides; from the constructor they
  // would stop at this class.
  ApplyScreenDpi();
  SetCaption(DialogTitlePrefix());

  exit_handlers_.Clear();
  last_focused_ = nullptr;
  preview_blank_ = CreatePreviewBlank();
  current_blank_ = nullptr;
  ClearEdits();

  // The window keeps its width: nothing may stretch with its right edge.
  ForEachControl(*this, [](kit::Control& c) {
    // The mask drops the right anchor and adds the left one; the top and bottom anchors stay as
    // they were.
    c.SetAnchors((c.anchors() & ~kit::kAnchorRight) | kit::kAnchorLeft);
  });

  // The strip tbsPages_ chooses the page, so the page control's own tabs are hidden. Both are set
  // to index 0 to start in agreement.
  for (kit::TabSheet* page : pcPages_->pages()) page->SetTabVisible(false);
  pcPages_->SetActivePageIndex(0);

  ScaleForNarrowScreen(*this);
  // Must follow the scaling, because it takes the shadow panels' current width and height.
  ApplyShadowRegion(*this, pnlRShadow_->width(), pnlBShadow_->height());

  pnlHdrFreeSpace_->SetParentColor(true);
  tbsPages_->SetTabIndex(0);

  // Without a registered blank class the caption stays the title prefix set above.
  if (const BlankClassRef* blank_class = Plugin().BlankClass) {
    lblPaymType_->SetCaption(blank_class->GetKindName());
    SetCaption(lblPaymType_->caption());
  }

  TranslateForm(this);
  FixFonts(*this, true);
  // The constructor centred the window before the screen adjustments above, which can change its
  // size, so it is centred again.
  CenterOnScreen();
}

void TfmCustomMTF::FormDestroy() {
  // Set first, so that BeforeDestroy and the destructor do not run this clean-up a second time.
  destroyed_ = true;
  exit_handlers_.Clear();
  last_focused_ = nullptr;
  // A blank is detached only while it still names this window; one that has moved to another
  // window keeps that link.
  if (current_blank_ && current_blank_->GetWindow() == this) current_blank_->SetWindow(nullptr);
  // current_blank_ may point to the preview blank, so it is cleared before the preview blank is
  // deleted below.
  current_blank_ = nullptr;
  if (preview_blank_ && preview_blank_->GetWindow() == this) preview_blank_->SetWindow(nullptr);
  preview_blank_.reset();
}

void TfmCustomMTF::BeforeDestroy() {
  // No event of a window being torn down reaches the host or a descendant.
  destroying_ = true;
  if (!destroyed_) FormDestroy();
}

TfmCustomMTF::~TfmCustomMTF() {
  // A window destroyed without BeforeDestroy still lets go of its blanks; a
  // descendant's part is gone by now, so only this class's own handler runs.
  destroying_ = true;
  // An exception that left the destructor would end the program, so it is swallowed here.
  try {
    if (!destroyed_) TfmCustomMTF::FormDestroy();
  } catch (...) {
  }
}

std::unique_ptr<tRMTBlank> TfmCustomMTF::CreatePreviewBlank() {
  const BlankClassRef* blank_class = Plugin().BlankClass;
  // With no class there is no preview blank; ShowStoredBlank then unbinds and stops.
  if (!blank_class) return nullptr;
  return std::unique_ptr<tRMTBlank>(blank_class->Create(0, 0, -1, -1));
}

void TfmCustomMTF::ForgetReference(const kit::Component& gone) {
  kit::Form::ForgetReference(gone);
  // last_focused_ is a plain pointer and does not own its control, so it is dropped here before it
  // can dangle.
  if (last_focused_ == &gone) last_focused_ = nullptr;
}

// ---- binding ----

void TfmCustomMTF::BindBlank(tRMTBlank* blank) {
  // The old value is saved because bindings can nest: an inner call saves true and restores true,
  // and only the outermost one puts false back. The destructor of Restore does this on the early
  // returns and on exceptions too.
  const bool was_binding = binding_;
  binding_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{binding_, was_binding};
  // Committing the edit, hiding and every question to the blank give the host a
  // turn; the blank stays whole, and the binding stops once it is released or
  // another binding took over.
  tObjectHold hold(blank);

  // The field being edited is committed while the previous blank is still bound, so its value goes
  // to the blank it was typed for. Binding the same blank again also passes here; it is detached
  // and then attached again below.
  if (tRMTBlank* previous = current_blank_; previous && previous->GetWindow() == this) {
    tObjectHold previous_hold(previous);
    CommitActiveEdit();
    // The commit may have let another binding in, so the previous blank is detached here only if
    // it is still the current one.
    if (current_blank_ == previous) previous->SetWindow(nullptr);
  }
  // A blank that a host's turn bound meanwhile is replaced too: no blank keeps
  // a window that shows another one.
  if (tRMTBlank* nested = current_blank_; nested && nested != blank && nested->GetWindow() == this)
    nested->SetWindow(nullptr);
  // Set before the fields are cleared and filled, because StillBound compares against it after
  // each turn of the host.
  current_blank_ = blank;
  ClearFields();
  if (!blank) {
    // binding_ is true here, so FormHide does not call BindBlank again but still tells the host
    // that the window is hidden.
    Hide();
    return;
  }
  {
    // Ends before BringUp, and its destructor lowers the counter on the early returns as well.
    FillScope filling(*this);
    SetEnabled(true);
    tbsPages_->SetEnabled(true);
    pcPages_->SetEnabled(true);
    // The preview blank gets no popup menu, so no order command is offered for a stored blank.
    if (blank == preview_blank_.get()) {
      SetReadOnlyLook();
      SetPopupMenu(nullptr);
    } else {
      pnlHeader_->SetEnabled(true);
      SetPopupMenu(BlankMenu_);
    }
    if (tbsPages_->visible()) tbsPages_->SetTabIndex(0);
    // Clearing the fields may have given the host a turn that bound another
    // blank: this one then never takes the window.
    if (!StillBound(blank)) return;
    blank->SetWindow(this);
    // The answer waits in a local until StillBound has passed. Written straight to the label, it
    // could put this blank's number over that of a blank bound during the request.
    const std::int32_t number = blank->GetOrderNumber();
    if (!StillBound(blank)) return;
    lblNOrder_->SetCaption(std::to_string(number));
    const DateTime order_time = blank->GetOrderTime();
    if (!StillBound(blank)) return;
    lblDate_->SetCaption(OrderDateText(order_time));
    lblPaymType_->SetCaption(blank->ClassRef().GetKindName());
    SetCaption(lblPaymType_->caption());
    // Ends with UpdateEnabledState, which replaces the enabled states set above when the blank
    // turns out to be archived or annulled.
    RefreshAll();
    if (!StillBound(blank)) return;
    UpdateMenu();
    if (!StillBound(blank)) return;
  }
  // Reached only when the blank survived every check above, so an interrupted binding is not
  // counted as shown.
  blank->IncrementShowCount();
  // binding_ is still set, so a hide or deactivation triggered by the showing does not unbind the
  // new blank.
  BringUp();
}

bool TfmCustomMTF::StillBound(const tRMTBlank* blank) const {
  // The blank must be held by the caller, since IsReleased is called on the object itself; for a
  // blank that has been replaced, the pointer comparison already answers false.
  return blank && current_blank_ == blank && !blank->IsReleased();
}

void TfmCustomMTF::ForgetBlank(const tRMTBlank* blank) {
  if (!blank) return;
  if (preview_blank_.get() == blank) return;  // owned here; goes with the window
  // The blank is only compared by address here, and nothing is called on it, not even SetWindow.
  if (current_blank_ != blank) return;
  // Cleared before the fields and the window are touched, so that events raised by ClearFields or
  // Hide find no blank bound.
  current_blank_ = nullptr;
  last_focused_ = nullptr;
  if (destroying_) return;
  const bool was_binding = binding_;
  binding_ = true;  // hiding must not unbind again
  try {
    ClearFields();
    Hide();
  } catch (...) {
    // The flag has to be put back on this path too; left at true, it would keep FormHide and
    // FormDeactivate from ever unbinding.
    binding_ = was_binding;
    throw;
  }
  binding_ = was_binding;
}

tRMTSession* TfmCustomMTF::GetBlankSession() {
  return current_blank_ ? current_blank_->GetSession() : nullptr;
}

void TfmCustomMTF::ShowStoredBlank(const char* field_text) {
  if (!field_text) {
    ClearFields();
    BringUp();
    return;
  }
  // Commits and detaches what was bound before the preview blank is reloaded; that may be the
  // preview blank itself, from an earlier call.
  BindBlank(nullptr);
  if (!preview_blank_) return;
  preview_blank_->LoadFields(field_text);
  // From here on CommandBlank answers nullptr for this blank.
  preview_blank_->SetReadOnly(true);
  BindBlank(preview_blank_.get());
  SetEnabled(true);
  tbsPages_->SetEnabled(true);
  pcPages_->SetEnabled(true);
  SetReadOnlyLook();
}

void TfmCustomMTF::SetReadOnlyLook() {
  // Callers enable the page control and the strip themselves, since a page inside a disabled
  // parent takes no input. The history page stays enabled for scrolling; its edit is read-only
  // anyway.
  pnlHeader_->SetEnabled(false);
  tsMainFields_->SetEnabled(false);
  tsAddFields_->SetEnabled(false);
  tsHistory_->SetEnabled(true);
}

tRMTBlank* TfmCustomMTF::CommandBlank() const {
  if (!current_blank_ || current_blank_->IsReadOnly()) return nullptr;
  return current_blank_;
}

// ---- exit handlers ----

bool TfmCustomMTF::RegisterExitHandler(kit::WinControl& control, ExitHandler handler) {
  return exit_handlers_.Register(control, std::move(handler));
}

void TfmCustomMTF::RunExitHandler(kit::WinControl& control, ExitReason reason, kit::WinControl*& next) {
  // The handler hands the field to the bound blank, which may ask the host.
  tObjectHold hold(current_blank_);
  if (const tExitProcHolder* holder = exit_handlers_.Find(control)) {
    try {
      holder->Run(control, reason, next);
    } catch (...) {
      // A field that cannot take its value must not stop the operator.
    }
  }
  // Done even when the control has no handler or its handler threw.
  if (last_focused_ == &control) last_focused_ = nullptr;
}

// ---- the virtual operations ----

ScreenPoint TfmCustomMTF::GetAnchorPoint() {
  const kit::Point p = MainPanel_->ClientToScreen({3, 3});
  return {p.x, p.y};
}

void TfmCustomMTF::OnActivated(kit::Form&) {}

bool TfmCustomMTF::IsEditModified(kit::Control& control) {
  auto* edit = dynamic_cast<kit::Edit*>(&control);
  return edit && edit->modified() && current_blank_;
}

void TfmCustomMTF::ClearEdits() {
  ForEachControl(*this, [](kit::Control& c) {
    if (auto* edit = dynamic_cast<kit::Edit*>(&c)) edit->Clear();
    else if (auto* list = dynamic_cast<kit::ListBox*>(&c)) list->Clear();
  });
}

void TfmCustomMTF::ShowHistory(const tBlankHistory& history) {
  kit::RichEdit::UpdateScope updating(*edHistory_);
  edHistory_->Clear();
  for (const HistoryLine& line : RenderHistoryPage(history)) {
    // Date lines stand out in navy; the others take the edit's own font colour.
    if (line.is_date) edHistory_->AddLine(line.text, true, kit::kNavy);
    else edHistory_->AddLine(line.text, false, edHistory_->font().color);
    // After the last line the caret stands at the end, so the page opens at its bottom.
    edHistory_->MoveCaretToEnd();
    edHistory_->ScrollCaretIntoView();
  }
}

void TfmCustomMTF::FillFields() {
  if (current_blank_) ShowHistory(current_blank_->History());
}

void TfmCustomMTF::AfterShow(std::int32_t) {}
void TfmCustomMTF::ClearFields() {}

void TfmCustomMTF::RefreshAll() {
  // The fill counter is a count, not a flag, so scopes nest: starting from 0, BindBlank raises it
  // to 1, this scope to 2, and it falls back to 1 while BindBlank goes on.
  FillScope filling(*this);
  UpdateSourceGlyph();
  FillFields();
  UpdateEnabledState();
}

void TfmCustomMTF::CommitActiveEdit() {
  kit::WinControl* focused = active_control();
  if (!focused || !focused->enabled()) return;
  // The handler's proposal is dropped, because committing an edit does not move the focus.
  kit::WinControl* next = nullptr;
  RunExitHandler(*focused, ExitReason::kFocusMoved, next);
}

void TfmCustomMTF::Refresh() {
  // Keeps the counter raised during UpdateMenu as well, after RefreshAll's own scope has ended.
  FillScope filling(*this);
  RefreshAll();
  UpdateMenu();
}

void TfmCustomMTF::UpdateSourceGlyph() {
  tRMTBlank* blank = current_blank_;
  if (!blank) return;
  tObjectHold hold(blank);
  auto show = [this](kit::Color color, std::string text) {
    lblSource_->EditFont([color](kit::Font& f) { f.color = color; });
    lblSource_->SetCaption(text);
  };
  // While the blank has a session, the glyph tells how far the call has got, and the blank's state
  // is not looked at.
  if (tRMTSession* session = blank->GetSession()) {
    // Each question is a request: the host may release the session meanwhile.
    tObjectHold session_hold(session);
    // The first match wins, from the most specific to the least: a blank with both a connection
    // and a session call shows kConnected, and the later questions are not asked.
    if (blank->GetConnection()) show(kit::kBlack, std::string(1, glyph::kConnected));
    else if (session->GetCall()) show(kit::kBlack, std::string(1, glyph::kSessionCall));
    else if (blank->GetCall('A') || blank->GetCall('B')) show(kit::kBlack, std::string(1, glyph::kPartyCall));
    else show(kit::kBlack, std::string(1, glyph::kSession));
    return;
  }
  // Without a session only the annulled and archived states have a glyph; any other state clears
  // the one left from before.
  switch (blank->GetState()) {
    case blank_state::kAnnulled: show(kit::kRed, std::string(1, glyph::kAnnulled)); break;
    case blank_state::kArchived: show(kit::kBlue, std::string(1, glyph::kArchived)); break;
    default: lblSource_->SetCaption(""); break;
  }
}

// A hook for descendants, called after a blank is filled and when the menu pops up; showing and
// hiding the items is already done by UpdateEnabledState.
void TfmCustomMTF::UpdateMenu() {}

void TfmCustomMTF::UpdateEnabledState() {
  tRMTBlank* blank = current_blank_;
  if (!blank) return;
  // Asked once and kept, so both comparisons below see the same answer.
  const std::int32_t state = blank->GetState();
  const bool read_only =
      blank == preview_blank_.get() || state == blank_state::kArchived || state == blank_state::kAnnulled;
  if (read_only) {
    tbsPages_->SetEnabled(true);
    pcPages_->SetEnabled(true);
    SetReadOnlyLook();
  } else {
    // One window serves blank after blank, so this undoes what SetReadOnlyLook left behind from an
    // earlier read-only one.
    pcPages_->SetEnabled(true);
    pnlHeader_->SetEnabled(true);
    tsMainFields_->SetEnabled(true);
    tsAddFields_->SetEnabled(true);
  }
  // The items come back the same way when an editable blank follows a read-only one.
  for (kit::MenuItem* item : BlankMenu_->AllItems()) {
    item->SetVisible(!read_only);
    item->SetEnabled(!read_only);
  }
}

// ---- showing, hiding, activation ----

void TfmCustomMTF::BringUp() {
  Show();
  Activate();
}

void TfmCustomMTF::show_event() {
  kit::Form::show_event();
  if (!destroying_) FormShow();
}

void TfmCustomMTF::hide_event() {
  kit::Form::hide_event();
  if (!destroying_) FormHide();
}

void TfmCustomMTF::activate_event() {
  kit::Form::activate_event();
  if (!destroying_) FormActivate();
}

void TfmCustomMTF::deactivate_event(kit::Form* successor) {
  kit::Form::deactivate_event(successor);
  if (!destroying_) FormDeactivate(successor);
}

void TfmCustomMTF::FormShow() {
  // The host is told first; then the strip returns to the first tab and the focus goes to the
  // first control found, if there is one.
  CallHost(0, PT_REQ_WINDOW_SHOWN, nullptr, nullptr);
  tbsPages_->SetTabIndex(0);
  if (kit::WinControl* first = FindNextControl(nullptr, true, true, false)) FocusControl(first);
}

void TfmCustomMTF::FormHide() {
  // When the window is hidden from elsewhere, the blank is let go before the host is told.
  // BindBlank calls Hide itself, and binding_ keeps that from starting a second unbinding.
  if (!binding_) BindBlank(nullptr);
  CallHost(0, PT_REQ_WINDOW_HIDDEN, nullptr, nullptr);
}

void TfmCustomMTF::FormActivate() {
  // A vetoed activation gives up the rest of the thread's time slice, leaves the window where it
  // is in the stacking order and skips OnActivated.
  if (IsActivationVetoed() != 0) {
    std::this_thread::yield();
    return;
  }
  BringToFront();
  OnActivated(*this);
}

void TfmCustomMTF::FormDeactivate(kit::Form* successor) {
  // Another window of the module (a confirmation, a pick list) taking over
  // leaves the blank bound; only the host's windows take it away.
  if (successor || binding_) return;
  // Commits the edit in progress, detaches the blank and hides the window, in that order.
  BindBlank(nullptr);
}

// Tab 2, for example, opens the third page added, tsHistory_.
void TfmCustomMTF::tbsPagesClick() { pcPages_->SetActivePageIndex(tbsPages_->tab_index()); }

void TfmCustomMTF::BlankMenuPopup() { UpdateMenu(); }

// Closing only unbinds and hides; the window object stays and can show the next blank.
void TfmCustomMTF::btnCloseClick() { BindBlank(nullptr); }

}  // namespace roundup
