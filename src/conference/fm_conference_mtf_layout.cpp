// The conference window's components: the payer's panel, the parties' panel
// with its grid and hint line, the coloured view of the connect-by phones, and
// the events they raise.
#include "base/win1251.h"
#include "conference/fm_conference_mtf.h"
#include "ui/kit/button.h"
#include "ui/kit/edit.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/page_control.h"
#include "ui/kit/panel.h"
#include "ui/kit/string_grid.h"

namespace roundup {
namespace {

namespace layout {
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 634;
constexpr int kCallingPartyHeight = 200;
constexpr kit::Color kPanelColor = 14745599;  // the order windows' pale yellow
constexpr int kCaptionGray = 8421504;
constexpr int kRowHeight = 18;
constexpr int kHintHeight = 18;
}  // namespace layout

}  // namespace

// The controls are built before the events are connected, since ConnectConferenceEvents
// dereferences the payer's edit, the button and the grid. The view of the connect-by phones is not
// made here but in FormCreate.
TfmConferenceMTF::TfmConferenceMTF() {
  SetName("fmConferenceMTF");
  SetClientSize(layout::kClientWidth, layout::kClientHeight);
  BuildConferenceFields();
  ConnectConferenceEvents();
}

void TfmConferenceMTF::BuildConferenceFields() {
  pnlCallingParty().SetAlign(kit::Align::kTop);
  pnlCallingParty().SetHeight(layout::kCallingPartyHeight);
  BuildPayer();
  BuildParties();
}

void TfmConferenceMTF::BuildPayer() {
  kit::Panel& p = pnlAuthorizeData();
  // The panel creates the control and the window keeps a plain pointer to it; the accessors in the
  // header dereference that pointer, so it must be set during construction.
  edCliPhone_ = &p.Add<kit::Edit>("edCliPhone");
  edCliPhone_->SetBounds(104, 8, 150, 20);
  edCliPhone_->SetAnchors(kit::kAnchorLeft | kit::kAnchorTop | kit::kAnchorRight);
  edCliPhone_->SetCharCase(kit::CharCase::kUpper);
  edCliPhone_->SetBorderStyle(kit::BorderStyle::kNone);
  edCliPhone_->SetColor(kit::kWhite);
  edCliPhone_->SetFont(kit::MakeFont("MS Sans Serif", 16, kit::kBold, kit::kBlack));

  Label8_ = &p.Add<kit::Label>("Label8");
  Label8_->SetCaption("&1.Телефон"_cp);
  Label8_->SetBounds(6, 10, 90, 16);
  // The ampersand in the caption makes 1 the label's access key, which moves the focus to the
  // payer's phone.
  Label8_->SetFocusControl(edCliPhone_);

  btnInfo_ = &p.Add<kit::Button>("btnInfo");
  btnInfo_->SetCaption("&Инфо"_cp);
  // At the built size the edit ends at 104 + 150 = 254, so the button starts 8 pixels to its
  // right.
  btnInfo_->SetBounds(262, 8, 49, 20);
  btnInfo_->SetTabStop(false);
  // Enter goes on to the next control even when it is no tab stop: from the
  // payer it must reach the connect-by phones, not the button.
  btnInfo_->SetTabOrder(0);
}

void TfmConferenceMTF::BuildParties() {
  kit::TabSheet& page = tsMainFields();
  pConfPhones_ = &page.Add<kit::Panel>("pConfPhones");
  pConfPhones_->SetBevelOuter(kit::Bevel::kNone);
  pConfPhones_->SetBevelInner(kit::Bevel::kNone);
  pConfPhones_->SetParentColor(false);
  pConfPhones_->SetColor(layout::kPanelColor);
  pConfPhones_->SetAlign(kit::Align::kClient);
  // The operator goes from the calling party to the parties, then on down.
  pConfPhones_->SetTabOrder(pnlCallingParty().tab_order() + 1);

  lCalledParty_ = &pConfPhones_->Add<kit::Label>("lCalledParty");
  // The dashes extend the caption into a dividing line; 2 is its access key, which leads to the
  // grid once the focus control is set at the end of this method.
  lCalledParty_->SetCaption(std::string("-- &2 Вызываемые стороны"_cp) + std::string(60, '-'));
  lCalledParty_->SetAlign(kit::Align::kTop);
  lCalledParty_->SetHeight(16);
  lCalledParty_->SetParentColor(false);
  lCalledParty_->SetColor(layout::kPanelColor);
  lCalledParty_->SetFont(kit::MakeFont("MS Sans Serif", 13, kit::kBold, layout::kCaptionGray));

  // The hint line takes the bottom edge and the caption the top, and the client-aligned grid fills
  // what is left between them. The grid's handlers write the current cell's full text here, as it
  // may not fit the column.
  pHint_ = &pConfPhones_->Add<kit::Panel>("pHint");
  pHint_->SetAlign(kit::Align::kBottom);
  pHint_->SetHeight(layout::kHintHeight);
  pHint_->SetBevelOuter(kit::Bevel::kNone);
  pHint_->SetBevelInner(kit::Bevel::kNone);
  pHint_->SetParentColor(false);
  pHint_->SetColor(kit::kWhite);
  pHint_->SetAlignment(kit::TextAlign::kRight);
  pHint_->SetFont(kit::MakeFont("MS Sans Serif", 11, kit::kBold, kit::kBlack));
  pHint_->SetCaption("");

  sgConfPhones_ = &pConfPhones_->Add<kit::StringGrid>("sgConfPhones");
  kit::StringGrid& g = *sgConfPhones_;
  g.SetAlign(kit::Align::kClient);
  g.SetBorderStyle(kit::BorderStyle::kNone);
  g.SetColor(kit::kWhite);
  g.SetFixedColor(layout::kPanelColor);
  // Starts with the heading row and one empty party row, the same shape InitGrid restores. No
  // column is fixed, so the margin column is kept from being selected by the selection handler,
  // not by the grid.
  g.SetColCount(5);
  g.SetRowCount(2);
  g.SetFixedCols(0);
  g.SetFixedRows(1);
  g.SetDefaultRowHeight(layout::kRowHeight);
  g.SetFont(kit::MakeFont("MS Sans Serif", 13, kit::kBold, kit::kBlack));
  // Editing is only the starting state: the selection handler switches it on for phone and
  // description cells and off for notes and services, which are picked from a list.
  g.SetOptions(kit::kGridFixedVertLine | kit::kGridFixedHorzLine | kit::kGridVertLine | kit::kGridHorzLine |
               kit::kGridEditing | kit::kGridThumbTracking);
  g.SetScrollBars(kit::ScrollBars::kVertical);
  // With default drawing off, sgConfPhonesDrawCell has to paint the background and text of the
  // cells itself, including the headings and the grey of locked columns.
  g.SetDefaultDrawing(false);
  lCalledParty_->SetFocusControl(sgConfPhones_);
}

// Lays a panel over the connect-by edit, with the same parent and bounds, and gives it the edit's
// place in the tab order. Entering or clicking the panel opens the edit.
void TfmConferenceMTF::MakeLocPhonesView() {
  kit::Edit& edit = edLocPhones();
  auto* parent = dynamic_cast<kit::WinControl*>(edit.parent());
  if (!parent) return;
  // Read before the panel is added and the edit's tab stop is removed, so that the view gets the
  // position the edit had originally.
  const int order = edit.tab_order();
  LocPhonesView_ = &parent->Add<kit::Panel>("LocPhonesView");
  LocPhonesView_->SetBounds(edit.bounds());
  LocPhonesView_->SetCaption("");
  LocPhonesView_->SetBevelOuter(kit::Bevel::kNone);
  LocPhonesView_->SetBevelInner(kit::Bevel::kNone);
  LocPhonesView_->SetTabStop(true);
  // Focus arriving here normally goes straight on to the edit. While Shift+Tab is leaving the edit
  // the flag blocks this, or the focus would bounce back and the operator could not move
  // backwards.
  LocPhonesView_->on_enter = [this](kit::WinControl&) {
    if (!leaving_loc_phones_back_) ShowLocPhonesEdit();
  };
  // Only the view remains a tab stop, so the two controls at the same spot take one Tab press, not
  // two.
  edit.SetTabStop(false);
  LocPhonesView_->SetTabOrder(order);

  LocPhonesImage_ = &LocPhonesView_->Add<kit::Image>("LocPhonesImage");
  LocPhonesImage_->SetAlign(kit::Align::kClient);
  // The image covers the whole panel, so mouse clicks land on it and need a handler of their own.
  LocPhonesImage_->on_click = [this](kit::Control&) { ShowLocPhonesEdit(); };
  LocPhonesView_->SetVisible(false);
}

void TfmConferenceMTF::ConnectConferenceEvents() {
  using kit::WinControl;
  edCliPhone_->on_change = [this](kit::Edit&) { edCliPhoneChange(); };
  btnInfo_->on_click = [this](kit::Control&) { btnInfoClick(); };
  // The same handler is also called directly by FormCreate and FillFields, so it runs without the
  // edit having had the focus.
  edLocPhones().on_exit = [this](WinControl&, bool&) { edLocPhonesExit(); };

  kit::StringGrid& g = *sgConfPhones_;
  g.on_draw_cell = [this](kit::StringGrid&, int col, int row, const kit::Rect& rect, kit::GridDrawState) {
    sgConfPhonesDrawCell(col, row, rect);
  };
  g.on_enter = [this](WinControl&) { sgConfPhonesEnter(); };
  g.on_exit = [this](WinControl&, bool&) { sgConfPhonesExit(); };
  g.on_key_down = [this](WinControl&, kit::Key& key, kit::ShiftState shift) { sgConfPhonesKeyDown(key, shift); };
  g.on_select_cell = [this](kit::StringGrid&, int col, int row, bool& can_select) {
    // InitGrid and FillGrid move the current cell while rebuilding. With the flag set the handler
    // is skipped, so it cannot refuse those moves by an outdated parties_editable_ or change the
    // editing option halfway.
    if (!select_cell_off_) sgConfPhonesSelectCell(col, row, can_select);
  };
}

}  // namespace roundup
