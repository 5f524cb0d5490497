/*
 * Keeps a list of items together with a selection and a scroll position, and turns keys, clicks
 * and calls from code into moves of the two. Selecting by key or click runs SetItemIndex and then
 * click_event. Methods that change the number of items also correct item_index_, so it stays -1 or
 * a valid row. Painting and hit testing share one geometry, built from top_index_ and
 * item_height(). The painter overload replays the canvas for owner-drawn lists and draws the rows
 * itself otherwise.
 */
#include "ui/kit/list_box.h"

#include <algorithm>

#include "ui/kit/control_painting.h"
#include "ui/kit/font_metrics.h"

namespace roundup::kit {

ListBox::ListBox() {
  SetTabStop(true);
  SetBorderStyle(BorderStyle::kSingle);
  SetColor(kWindow);
}

std::vector<std::string> ListBox::items() const {
  std::vector<std::string> out;
  out.reserve(items_.size());
  for (const Item& i : items_) out.push_back(i.text);
  return out;
}

void ListBox::SetItems(const std::vector<std::string>& items) {
  // Must be taken before items_ is cleared. New items start with value 0, so attached values are
  // lost even when the selection stays.
  const bool same_count = items.size() == items_.size();
  items_.clear();
  for (const std::string& t : items) items_.push_back({t, 0, false});
  if (!same_count) {
    item_index_ = -1;
    top_index_ = 0;
  }
}

int ListBox::AddItem(std::string_view text, std::intptr_t value) {
  items_.push_back({std::string(text), value, false});
  return count() - 1;
}

void ListBox::InsertItem(int index, std::string_view text, std::intptr_t value) {
  index = std::clamp(index, 0, count());
  items_.insert(items_.begin() + index, Item{std::string(text), value, false});
  // Keeps the same item selected: with row 2 selected, an insert at 0, 1 or 2 makes it row 3. The
  // clamped index is at least 0, so -1 never shifts.
  if (item_index_ >= index) ++item_index_;
}

void ListBox::DeleteItem(int index) {
  if (index < 0 || index >= count()) return;
  items_.erase(items_.begin() + index);
  if (item_index_ == index) item_index_ = -1;
  else if (item_index_ > index) --item_index_;
  // The upper bound is held at 0 for an emptied list, because std::clamp requires low <= high.
  top_index_ = std::clamp(top_index_, 0, std::max(0, count() - 1));
}

void ListBox::SetItemText(int index, std::string_view text) {
  if (index >= 0 && index < count()) items_[index].text = std::string(text);
}

void ListBox::Clear() {
  items_.clear();
  item_index_ = -1;
  top_index_ = 0;
}

void ListBox::SetItemIndex(int index) {
  item_index_ = (index >= 0 && index < count()) ? index : -1;
  if (item_index_ >= 0) ScrollIntoView(item_index_);
}

void ListBox::SetTopIndex(int index) { top_index_ = std::clamp(index, 0, std::max(0, count() - 1)); }

void ListBox::ScrollIntoView(int index) {
  const int visible = VisibleItemCount();
  // Scrolls no further than needed: with top 0 and 5 visible rows, index 7 gives top 3, so rows 3
  // to 7 show.
  if (index < top_index_) top_index_ = index;
  else if (index >= top_index_ + visible) top_index_ = index - visible + 1;
}

int ListBox::item_height() const { return item_height_ > 0 ? item_height_ : LineHeight(font()); }

// Counts whole rows only, but at least one, so that scrolling still works in a list lower than a
// row.
int ListBox::VisibleItemCount() const { return std::max(1, client_height() / item_height()); }

Rect ListBox::ItemRect(int index) const {
  return {0, (index - top_index_) * item_height(), client_width(), item_height()};
}

int ListBox::ItemAtPos(Point p) const {
  // A negative y must be refused before the division, which truncates toward zero: -3 / 16 is 0
  // and would hit the top row.
  if (p.y < 0 || p.x < 0 || p.x >= client_width()) return -1;
  int index = top_index_ + p.y / item_height();
  return index < count() ? index : -1;
}

void ListBox::Paint() {
  canvas_.Clear();
  canvas_.font = font();
  // The extra row is the one cut off at the bottom: 100 pixels at 16 per row hold 6 whole rows,
  // and up to 7 are painted.
  const int last = std::min(count(), top_index_ + VisibleItemCount() + 1);
  for (int i = top_index_; i < last; ++i) {
    Rect r = ItemRect(i);
    OwnerDrawState state{i == item_index_, i == item_index_ && Focused(), !IsEnabledInTree()};
    if (style_ == ListStyle::kOwnerDrawFixed && on_draw_item) {
      // Set again for each item, so that what a handler changes on the canvas does not carry over
      // to the next one.
      canvas_.font = font();
      canvas_.brush_color = color();
      on_draw_item(*this, i, r, state);
      continue;
    }
    canvas_.brush_color = state.selected ? kHighlight : color();
    canvas_.font.color = state.selected ? kHighlightText : font().color;
    canvas_.FillRect(r);
    canvas_.TextAt(r.left + 2, r.top, items_[i].text);
  }
}

void ListBox::SelectByOperator(int index) {
  if (count() == 0) return;
  index = std::clamp(index, 0, count() - 1);
  // A key that cannot move the selection, such as Up on row 0, raises no click.
  if (index == item_index_) return;
  SetItemIndex(index);
  click_event();
}

void ListBox::ClickItem(int index) {
  if (index >= 0 && index < count()) {
    SetItemIndex(index);
    click_event();
    // Computed after SetItemIndex, which may have scrolled the list and so moved the row.
    Rect r = ItemRect(index);
    MouseDown(MouseButton::kLeft, {r.left + 1, r.top + r.height / 2});
  } else {
    // Without such an item the selection stays and no click is raised; only the press is reported,
    // at the bottom of the client area.
    MouseDown(MouseButton::kLeft, {1, std::max(0, client_height() - 1)});
  }
}

void ListBox::DoubleClickItem(int index) {
  ClickItem(index);
  double_click_event();
}

bool ListBox::WantsKey(Key key, ShiftState shift) const {
  switch (key) {
    case keys::kLeft:
    case keys::kRight:
    case keys::kUp:
    case keys::kDown:
      return true;
    default:
      return WinControl::WantsKey(key, shift);
  }
}

void ListBox::DefaultKeyDown(Key key, ShiftState) {
  // One less than the visible rows: 6 rows give a step of 5. With nothing selected, arrow and page
  // keys pick row 0; steps past either end are clamped by SelectByOperator.
  const int page = std::max(1, VisibleItemCount() - 1);
  const int from = item_index_;
  switch (key) {
    case keys::kUp:
    case keys::kLeft: SelectByOperator(from < 0 ? 0 : from - 1); break;
    case keys::kDown:
    case keys::kRight: SelectByOperator(from < 0 ? 0 : from + 1); break;
    case keys::kHome: SelectByOperator(0); break;
    case keys::kEnd: SelectByOperator(count() - 1); break;
    case keys::kPageUp: SelectByOperator(from < 0 ? 0 : from - page); break;
    case keys::kPageDown: SelectByOperator(from < 0 ? 0 : from + page); break;
    default: break;
  }
}

void ListBox::scale_event(int numerator, int denominator) {
  // A height of 0 means the font decides, so only an explicit height is scaled.
  if (item_height_ > 0) item_height_ = MulDiv(item_height_, numerator, denominator);
}

std::optional<Property> ListBox::FindProperty(std::string_view name) {
  if (SameName(name, "Items"))
    return Property::List([this] { return items(); },
                          [this](std::vector<std::string> v) { SetItems(v); });
  return WinControl::FindProperty(name);
}

std::string ListBox::DescribeItem(int index) const {
  return (index == item_index_ ? "> " : "  ") + QuoteForDump(items_[index].text);
}

void ListBox::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  entry.attributes.push_back(Numbered("index=", item_index_));
  if (top_index_ > 0) entry.attributes.push_back(Numbered("top=", top_index_));
  for (int i = 0; i < count(); ++i) entry.details.push_back(DescribeItem(i));
}

}  // namespace roundup::kit

namespace roundup::kit {

void ListBox::Paint(Painter& painter) {
  PaintFrameAndEnterClient(painter, *this);
  if (style_ == ListStyle::kOwnerDrawFixed && on_draw_item) {
    // The window draws its items into the canvas; the pixels follow it.
    Paint();
    canvas_.PlayOnto(painter);
  } else {
    const int last = std::min(count(), top_index_ + VisibleItemCount() + 1);
    for (int i = top_index_; i < last; ++i) {
      Rect r = ItemRect(i);
      const bool selected = i == item_index_;
      if (selected) painter.FillRect(r, kHighlight);
      painter.DrawTextLine({r.left + 2, r.top}, items_[static_cast<size_t>(i)].text, font(),
                           selected ? kHighlightText : TextColorOf(*this));
    }
  }
  if (Focused()) {
    // With nothing selected the frame takes the place of the first visible row, so the focus still
    // shows.
    Rect r = item_index_ >= 0 ? ItemRect(item_index_) : Rect{0, 0, client_width(), item_height()};
    painter.DrawFocusRect(r);
  }
}

}  // namespace roundup::kit
