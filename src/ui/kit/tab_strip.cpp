/*
 * Keeps a list of tab captions with one selected index and paints them as tabs along the top edge.
 * Clicks and SelectNext go through SetTabIndex, which asks on_change before it stores the index
 * and raises the click event afterwards; SetTabs may move the index too but raises neither. Paint
 * takes its rectangles from TabRect, which measures the captions with the current font, so no
 * layout is stored.
 */
#include "ui/kit/tab_strip.h"

#include "ui/kit/control_painting.h"
#include <algorithm>

#include "ui/kit/font_metrics.h"

namespace roundup::kit {

void TabStrip::SetTabs(std::vector<std::string> tabs) {
  tabs_ = std::move(tabs);
  const int n = static_cast<int>(tabs_.size());
  // An index past the end moves to the last tab: 4 becomes 2 with three new tabs, and -1 with
  // none.
  if (tab_index_ >= n) tab_index_ = n - 1;
}

bool TabStrip::SetTabIndex(int index) {
  if (index < -1 || index >= static_cast<int>(tabs_.size())) return false;
  if (index == tab_index_) return true;
  bool allow = true;
  if (on_change) on_change(*this, index, allow);
  if (!allow) return false;
  tab_index_ = index;
  click_event();
  return true;
}

void TabStrip::SelectNext(bool forward) {
  const int n = static_cast<int>(tabs_.size());
  if (n == 0) return;
  // With nothing selected, forward lands on tab 0 and backward on the last. For three tabs, (0 -
  // 1) % 3 is -1 in C++, and adding n before the second % makes it 2.
  int from = tab_index_ < 0 ? (forward ? -1 : 0) : tab_index_;
  SetTabIndex(((from + (forward ? 1 : -1)) % n + n) % n);
}

std::optional<Property> TabStrip::FindProperty(std::string_view name) {
  if (SameName(name, "Tabs"))
    return Property::List([this] { return tabs_; },
                          [this](std::vector<std::string> v) { SetTabs(std::move(v)); });
  return WinControl::FindProperty(name);
}

void TabStrip::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  entry.attributes.push_back(Numbered("tab=", tab_index_));
  for (size_t i = 0; i < tabs_.size(); ++i)
    entry.details.push_back((static_cast<int>(i) == tab_index_ ? "> " : "  ") + QuoteForDump(tabs_[i]));
}

}  // namespace roundup::kit

namespace roundup::kit {

namespace {
constexpr int kTabPadding = 6;
constexpr int kTabsLeft = 4;
}  // namespace

Rect TabStrip::TabRect(int index) const {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return {};
  int x = kTabsLeft;
  for (int i = 0; i < index; ++i)
    x += TextWidth(font(), StripAccelerator(tabs_[static_cast<size_t>(i)])) + 2 * kTabPadding;
  const int w = TextWidth(font(), StripAccelerator(tabs_[static_cast<size_t>(index)])) + 2 * kTabPadding;
  return index == tab_index_ ? Rect{x, 0, w, std::max(0, height() - 2)}
                             : Rect{x, 0, w, std::max(0, height() - 4)};
}

void TabStrip::Paint(Painter& painter) {
  painter.FillRect({0, 0, width(), height()}, background_color_);
  painter.FillRect({0, 0, width(), 1}, kBlack);
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    const Rect r = TabRect(i);
    const bool selected = i == tab_index_;
    painter.FillRect(r, selected ? selected_color_ : unselected_color_);
    // Tabs hang from the line above: open at the top, framed below.
    painter.FillRect({r.left, r.top, 1, r.height}, kBevelShadow);
    painter.FillRect({r.right() - 1, r.top, 1, r.height}, kBlack);
    painter.FillRect({r.left, r.bottom() - 1, r.width, 1}, kBlack);
    // The tab's own fill has covered the strip's black top line. It is drawn again here, except on
    // the selected tab.
    if (!selected) painter.FillRect({r.left, 0, r.width, 1}, kBlack);
    painter.DrawCaption(r, tabs_[static_cast<size_t>(i)], font(), TextColorOf(*this),
                        kDrawCenter | kDrawVCenter | kDrawSingleLine);
  }
}

}  // namespace roundup::kit
