/*
 * Asks the operator what becomes of the current blank and returns the index of the chosen list
 * item. The constructor builds the panels and the owner-drawn list, places and scales the window,
 * and only then cuts its outline and divides the list's height among the items. A double click,
 * Enter or Space confirms, and Escape cancels. AskDuplicateAction selects the first item, runs the
 * dialog and turns each result other than OK into kCancelled.
 */
#include "ui/query_duplicate_action.h"

#include "base/win1251.h"
#include "frame/owner_window.h"
#include "ui/fix_fonts.h"
#include "ui/kit/application.h"
#include "ui/kit/canvas.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/language_file.h"
#include "ui/screen_scaling.h"
#include "ui/shadow_region.h"

namespace roundup {
namespace {

namespace layout {
// These are the sizes for a screen at least 1024 pixels wide; ScaleForNarrowScreen shrinks the
// finished window on a narrower one.
constexpr int kClientWidth = 393;
constexpr int kClientHeight = 172;
// Blue sits in the high byte of a colour number: 224 * 65536 + 255 * 256 + 255 = 14745599.
constexpr kit::Color kColor = 14745599;     // red 255, green 255, blue 224
constexpr kit::Color kTopColor = 11599871;  // 255, 255, 176
constexpr int kRightShadow = 4;
constexpr int kBottomShadow = 6;
constexpr int kTopHeight = 35;
constexpr int kSpacerHeight = 18;
constexpr int kItemHeight = 24;
}  // namespace layout

// The bounds are set before the alignment, so the panel has its position and thickness by the time
// it is docked.
kit::Panel& AddPanel(kit::Control& parent, std::string name, kit::Align align, const kit::Rect& bounds,
                     kit::Color color) {
  auto& panel = parent.Add<kit::Panel>(std::move(name));
  panel.SetBevelOuter(kit::Bevel::kNone);
  panel.SetBounds(bounds);
  panel.SetColor(color);
  panel.SetAlign(align);
  return panel;
}

}  // namespace

TfmQueryDuplicateAction::TfmQueryDuplicateAction(const kit::Form* owner) {
  SetName("fmQueryDuplicateAction");
  // The window's owner is OwnerWindow(); the `owner` argument serves for centring alone.
  SetOwnerHandle(OwnerWindow());
  SetBorder(kit::FormBorder::kDialog);
  SetClientSize(layout::kClientWidth, layout::kClientHeight);
  SetCaption("Дублирование"_cp);
  SetColor(layout::kColor);
  EditFont([](kit::Font& f) {
    f.height = 16;
    f.SetBold(true);
  });
  // The focus is on the list, so the form needs the preview to get Enter, Space and Escape in
  // key_down_event.
  SetKeyPreview(true);
  SetScaled(false);

  const int w = layout::kClientWidth, h = layout::kClientHeight;
  // The shadow panels are added before the main panel, which then fills the area they leave. Their
  // pointers are kept because the outline needs their widths after scaling.
  pnlRShadow_ = &AddPanel(*this, "pnlRShadow", kit::Align::kRight,
                          {w - layout::kRightShadow, 0, layout::kRightShadow, h}, kit::kBlack);
  pnlBShadow_ = &AddPanel(*this, "pnlBShadow", kit::Align::kBottom,
                          {0, h - layout::kBottomShadow, w, layout::kBottomShadow}, kit::kBlack);

  auto& main = Add<kit::Panel>("MainPanel");
  main.SetBevelInner(kit::Bevel::kLowered);
  main.SetBorderWidth(2);
  main.SetColor(layout::kColor);
  main.SetAlign(kit::Align::kClient);

  auto& top = AddPanel(main, "pTop", kit::Align::kTop, {0, 0, w, layout::kTopHeight}, layout::kTopColor);
  top.SetBevelInner(kit::Bevel::kRaised);
  lMsg_ = &top.Add<kit::Label>("lMsg");
  lMsg_->SetCaption("После дублирования, текущий бланк ..."_cp);
  lMsg_->SetAlignment(kit::TextAlign::kCenter);
  lMsg_->SetLayout(kit::TextLayout::kCenter);
  lMsg_->SetTransparent(true);
  lMsg_->EditFont([](kit::Font& f) {
    f.height = 13;
    f.SetBold(true);
  });
  lMsg_->SetAlign(kit::Align::kClient);

  // Two empty bands set the list off. Before bevel and border, 172 - 6 - 35 - 2 * 18 = 95 pixels
  // remain for the list.
  AddPanel(main, "pSep2", kit::Align::kTop, {0, layout::kTopHeight, w, layout::kSpacerHeight}, layout::kColor);
  AddPanel(main, "pSep1", kit::Align::kBottom, {0, h - layout::kSpacerHeight, w, layout::kSpacerHeight},
           layout::kColor);

  lbDuplicateAction_ = &main.Add<kit::ListBox>("lbDuplicateAction");
  lbDuplicateAction_->SetStyle(kit::ListStyle::kOwnerDrawFixed);
  lbDuplicateAction_->SetBorderStyle(kit::BorderStyle::kNone);
  lbDuplicateAction_->EditFont([](kit::Font& f) {
    f.height = 16;
    f.SetBold(true);
  });
  lbDuplicateAction_->SetItemHeight(layout::kItemHeight);
  // The order is the meaning: positions 0, 1 and 2 must match kPostpone, kArchive and kAnnul,
  // since the item index is returned as the answer.
  lbDuplicateAction_->SetItems(
      {std::string("Отложить"_cp), std::string("Архивировать"_cp), std::string("Аннулировать"_cp)});
  lbDuplicateAction_->SetAlign(kit::Align::kClient);
  lbDuplicateAction_->on_draw_item = [this](kit::ListBox& list, int index, const kit::Rect& rect,
                                            kit::OwnerDrawState state) {
    DrawItem(list, index, rect, state.focused, state.selected);
  };
  // A double click with nothing selected leaves the dialog open.
  lbDuplicateAction_->on_double_click = [this](kit::Control&) {
    if (lbDuplicateAction_->item_index() >= 0) SetModalResult(kit::modal_results::kOk);
  };

  if (owner) {
    // Half the difference in size is added to the owner's corner: a dialog 400 wide over an owner
    // 1000 wide at left 100 goes to 100 + 300 = 400. An owner smaller than the dialog gives a
    // negative offset, which still centres it.
    SetBounds(owner->left() + (owner->width() - width()) / 2, owner->top() + (owner->height() - height()) / 2,
              width(), height());
  } else {
    CenterOnScreen();
  }

  // Creation.
  ScaleForNarrowScreen(*this);
  // Must follow the scaling: the outline is computed from the window and shadow sizes of this
  // moment.
  ApplyShadowRegion(*this, pnlRShadow_->width(), pnlBShadow_->height());
  // Also after the scaling, so the items share the list's real height: 95 pixels would give three
  // items 31 each. The test avoids dividing by zero.
  if (lbDuplicateAction_->count() > 0)
    lbDuplicateAction_->SetItemHeight(lbDuplicateAction_->client_height() / lbDuplicateAction_->count());
  FocusControl(lbDuplicateAction_);
  TranslateForm(this);
  FixFonts(*this, true);
}

// In the active dialog the highlight follows the focus; in an inactive one it follows the
// selection. The background is filled for either case, which wipes a highlight left from the
// previous painting.
void TfmQueryDuplicateAction::DrawItem(kit::ListBox& list, int index, const kit::Rect& rect, bool focused,
                                       bool selected) {
  // A dialog in the background still shows which answer is chosen.
  const bool highlighted = focused || (!active() && selected);
  kit::Canvas& canvas = list.canvas();
  canvas.brush_color = highlighted ? kit::kHighlight : list.color();
  canvas.FillRect(rect);
  canvas.font = list.font();
  canvas.font.color = highlighted ? kit::kHighlightText : kit::kWindowText;
  const kit::Rect text_box{rect.left, rect.top, rect.width, list.item_height()};
  canvas.TextIn(text_box, list.item(index), kit::kDrawCenter | kit::kDrawVCenter | kit::kDrawSingleLine);
}

// The base class sees the key first. A key handled here is set to 0 so that it is not processed
// again as list input.
void TfmQueryDuplicateAction::key_down_event(kit::Key& key, kit::ShiftState shift) {
  kit::Form::key_down_event(key, shift);
  if (key == kit::keys::kEscape) {
    SetModalResult(kit::modal_results::kCancel);
    key = 0;
  } else if (key == kit::keys::kReturn || key == kit::keys::kSpace) {
    SetModalResult(kit::modal_results::kOk);
    key = 0;
  }
}

int AskDuplicateAction() {
  TfmQueryDuplicateAction dialog(kit::Application::active_form());
  // Enter pressed at once therefore answers kPostpone.
  dialog.lbDuplicateAction().SetItemIndex(0);
  if (dialog.ShowModal() != kit::modal_results::kOk) return duplicate_action::kCancelled;
  return dialog.lbDuplicateAction().item_index();
}

}  // namespace roundup
