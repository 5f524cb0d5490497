/*
 * Shows a borderless pop-up list for a single question, either to pick one item or to tick
 * several. ShowPickList and ShowCheckList each create the form, let Place fill, size and fit it,
 * set the initial selection or ticks, and run it modally. Both list controls exist in either mode
 * and one of them is hidden; code that serves both modes goes through VisibleList. Place clears
 * the list, so selecting and ticking must come after it.
 */
#include "ui/show_list_form.h"

#include <algorithm>

#include "frame/owner_window.h"
#include "ui/kit/check_list_box.h"
#include "ui/kit/font_metrics.h"
#include "ui/kit/list_box.h"
#include "ui/kit/screen.h"
#include "ui/language_file.h"
#include "ui/screen_scaling.h"

namespace roundup {
namespace {

namespace layout {
// The width stays in force when the code asks for the anchor's width but no anchor is given.
constexpr int kClientWidth = 269;
constexpr int kClientHeight = 207;
constexpr int kItemHeight = 16;
constexpr int kFontHeight = 13;
constexpr int kFitMargin = 10;
constexpr int kGapAbove = 2;
}  // namespace layout

// Both lists get the same font and item height, so Place can measure either in the same way.
void SetUpList(kit::ListBox& list) {
  list.SetColor(kit::kWhite);
  kit::Font font = kit::MakeFont("Courier New", layout::kFontHeight);
  font.char_set = kit::charsets::kRussian;
  list.SetFont(font);
  list.SetItemHeight(layout::kItemHeight);
  list.SetAlign(kit::Align::kClient);
}

}  // namespace

TShowListForm::TShowListForm(Mode mode) : mode_(mode) {
  SetName("ShowListForm");
  SetOwnerHandle(OwnerWindow());
  SetBorder(kit::FormBorder::kNone);
  SetClientSize(layout::kClientWidth, layout::kClientHeight);
  SetKeyPreview(true);

  lbItems_ = &Add<kit::ListBox>("lbItems");
  SetUpList(*lbItems_);
  clbItems_ = &Add<kit::CheckListBox>("clbItems");
  SetUpList(*clbItems_);
  clbItems_->Hide();
  ApplyScreenDpi();

  TranslateForm(this);
  ScaleForNarrowScreen(*this);
  // Items may hold tab characters: the first stop 2 dialog units, then one of
  // 4 divided by the dialog base unit.
  const int base_unit = kit::AverageLetterSize(kit::Font{}).width;
  lbItems_->SetTabStops({2, base_unit > 0 ? 4 / base_unit : 0});

  // One left press picks the item and closes the list. With nothing selected the index is negative
  // although the result is OK. The check list gets no such handler, so a click there does not
  // close the form.
  lbItems_->on_mouse_down = [this](kit::Control&, kit::MouseButton button, kit::ShiftState, kit::Point) {
    if (button != kit::MouseButton::kLeft) return;
    chosen_index_ = lbItems_->item_index();
    SetModalResult(kit::modal_results::kOk);
  };

  if (mode_ == Mode::kCheck) {
    lbItems_->Hide();
    clbItems_->Show();
  }
}

kit::ListBox& TShowListForm::VisibleList() const {
  return mode_ == Mode::kCheck ? static_cast<kit::ListBox&>(*clbItems_) : *lbItems_;
}

// Works in a fixed order: position, items, height, move above, width, limits. Moving above needs
// the final height, and the limits must see the final size and place.
void TShowListForm::Place(const kit::Control* anchor, int top, int left, const kit::Control* bound,
                          const std::vector<std::string>& items, int height_code, int width_code) {
  kit::Point at{left, top};
  if (anchor) at = anchor->ClientToScreen(at);
  int w = width();
  int h = height();
  if (width_code >= 0) w = width_code;
  else if (width_code == list_width::kAnchor && anchor) w = anchor->width();
  if (height_code >= 0) h = height_code;
  else if ((height_code == list_height::kAnchor || height_code == list_height::kAnchorAbove) && anchor)
    h = anchor->height();
  SetBounds(at.x, at.y, w, h);

  kit::ListBox& list = VisibleList();
  list.Clear();
  for (const std::string& item : items) list.AddItem(item);
  const int count = static_cast<int>(items.size());
  // There is room for at least three rows, and for one spare row from three items on. At 16 pixels
  // a row, 2 items give 48 and 5 items give 96.
  SetHeight(list.item_height() * (count < 3 ? 3 : count + 1));

  if (anchor && (height_code == list_height::kAbove || height_code == list_height::kAnchorAbove))
    SetTop(this->top() - (height() + layout::kGapAbove));

  if (width_code == list_width::kFitItems) {
    // The longest text in characters need not be the widest in pixels, so each item is measured.
    // An empty list leaves just the edges and the margin.
    int widest = 0;
    for (const std::string& item : items) widest = std::max(widest, kit::TextWidth(list.font(), item));
    SetWidth(widest + 2 * list.ClientEdge() + layout::kFitMargin);
  }

  kit::Rect limits = kit::Screen::Bounds();
  if (bound) {
    const kit::Point origin = bound->ClientOrigin();
    limits = {origin.x, origin.y, bound->client_width(), bound->client_height()};
  }
  const kit::Point origin = ClientOrigin();
  // A window sticking out at the top or left is moved in and shortened by the same amount, so its
  // opposite edge stays. With the limit at 100, a top of 80 and height 96 become 100 and 76, and
  // the bottom remains 176.
  if (origin.y < limits.top) {
    const int overlap = limits.top - origin.y;
    SetBounds(this->left(), this->top() + overlap, width(), height() - overlap);
  }
  if (origin.x < limits.left) {
    const int overlap = limits.left - origin.x;
    SetBounds(this->left() + overlap, this->top(), width() - overlap, height());
  }
  // At the bottom and right the window is cut without moving. This comes last because it relies on
  // the corrected top and left.
  if (bounds().bottom() > limits.bottom()) SetHeight(limits.bottom() - this->top());
  if (bounds().right() > limits.right()) SetWidth(limits.right() - this->left());
}

// Gives the keyboard a starting item, but keeps an index that ShowPickList has already selected.
void TShowListForm::activate_event() {
  kit::Form::activate_event();
  kit::ListBox& list = VisibleList();
  if (list.item_index() < 0 && list.count() > 0) list.SetItemIndex(0);
}

// Confirming with nothing selected counts as a cancel, in check mode too: Enter in an empty check
// list makes ShowCheckList return false.
void TShowListForm::TakeSelection() {
  const int index = VisibleList().item_index();
  if (index >= 0) {
    chosen_index_ = index;
    SetModalResult(kit::modal_results::kOk);
  } else {
    SetModalResult(kit::modal_results::kCancel);
  }
}

void TShowListForm::key_down_event(kit::Key& key, kit::ShiftState shift) {
  kit::Form::key_down_event(key, shift);
  // A handled key is set to 0 so that the list does not act on it as well.
  if (key == kit::keys::kReturn) {
    TakeSelection();
    key = 0;
  } else if (key == kit::keys::kEscape) {
    SetModalResult(kit::modal_results::kCancel);
    key = 0;
  }
}

int ShowPickList(const kit::Control* anchor, int top, int left, const kit::Control* bound, int index,
                 const std::vector<std::string>& items, int height_code, int width_code) {
  TShowListForm form(TShowListForm::Mode::kPick);
  form.Place(anchor, top, left, bound, items, height_code, width_code);
  // Must follow Place, which empties and refills the list.
  if (index >= 0 && index < static_cast<int>(items.size())) form.lbItems().SetItemIndex(index);
  if (form.ShowModal() != kit::modal_results::kOk) return -1;
  return form.chosen_index();
}

bool ShowCheckList(const kit::Control* anchor, int top, int left, const kit::Control* bound,
                   std::vector<CheckListItem>& items, int height_code, int width_code) {
  TShowListForm form(TShowListForm::Mode::kCheck);
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const CheckListItem& item : items) texts.push_back(item.text);
  form.Place(anchor, top, left, bound, texts, height_code, width_code);
  kit::CheckListBox& list = form.clbItems();
  // Ticks and items are paired by position, so the list must keep the order in which it was
  // filled. A value such as 2 shows as unticked and becomes 0 on confirmation.
  for (int i = 0; i < list.count(); ++i) list.SetChecked(i, items[i].value == 1);
  // Returning before the write-back is what leaves the caller's items untouched on a cancel.
  if (form.ShowModal() != kit::modal_results::kOk) return false;
  for (int i = 0; i < list.count(); ++i) items[i].value = list.checked(i) ? 1 : 0;
  return true;
}

}  // namespace roundup
