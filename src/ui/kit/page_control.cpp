/*
 * Switches between TabSheet children and draws the row of tabs above them. The page list is not
 * stored: pages() rebuilds it from the child controls, and an index is a place in that list.
 * SetActivePageIndex turns active_page_ into page visibility, and TabRect reads it to shape the
 * tabs for Paint. Hiding a tab changes the row and the room AlignRect leaves, not the active page.
 */
#include "ui/kit/page_control.h"

#include "ui/kit/control_painting.h"
#include "ui/kit/font_metrics.h"

namespace roundup::kit {

void TabSheet::SetTabVisible(bool on) {
  // AlignRect reads this flag, so it is stored before the parent realigns.
  tab_visible_ = on;
  if (auto* pc = dynamic_cast<PageControl*>(parent())) pc->Realign();
}

int TabSheet::page_index() const {
  auto* pc = dynamic_cast<PageControl*>(parent());
  if (!pc) return -1;
  std::vector<TabSheet*> pages = pc->pages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == this) return static_cast<int>(i);
  return -1;
}

TabSheet& PageControl::AddPage(std::string name, std::string_view caption) {
  TabSheet& page = Add<TabSheet>(std::move(name));
  page.SetCaption(caption);
  return page;
}

std::vector<TabSheet*> PageControl::pages() const {
  std::vector<TabSheet*> out;
  for (Control* c : ChildControls())
    if (auto* p = dynamic_cast<TabSheet*>(c)) out.push_back(p);
  return out;
}

TabSheet* PageControl::active_page() const {
  std::vector<TabSheet*> p = pages();
  return active_page_ >= 0 && active_page_ < static_cast<int>(p.size()) ? p[active_page_] : nullptr;
}

void PageControl::SetActivePageIndex(int index) {
  std::vector<TabSheet*> p = pages();
  if (index < 0 || index >= static_cast<int>(p.size())) return;
  const bool changed = index != active_page_;
  active_page_ = index;
  // Runs even when the index stays the same, so visibility is applied again; only on_change needs
  // a real change.
  for (size_t i = 0; i < p.size(); ++i) p[i]->SetVisible(static_cast<int>(i) == index);
  if (changed && on_change) on_change(*this);
}

Rect PageControl::AlignRect() const {
  Rect r = ClientRect();
  for (TabSheet* p : pages()) {
    if (p->tab_visible()) {
      r.top += 20;
      // One visible tab reserves the whole row. A client height of 100 leaves 80, and 15 leaves 0,
      // not a negative height. The 20 must stay equal to kTabRowHeight.
      r.height = r.height > 20 ? r.height - 20 : 0;
      break;
    }
  }
  return r;
}

void PageControl::child_added_event(Component& child) {
  if (auto* page = dynamic_cast<TabSheet*>(&child)) {
    page->SetAlign(Align::kClient);
    if (active_page_ < 0) active_page_ = 0;
    // Relies on the child being listed already: otherwise page_index() gives -1 and even a first
    // page would be hidden.
    page->SetVisible(page->page_index() == active_page_);
  }
  WinControl::child_added_event(child);
}

}  // namespace roundup::kit

namespace roundup::kit {

namespace {
constexpr int kTabRowHeight = 20;
constexpr int kTabPadding = 6;
}  // namespace

void TabSheet::Paint(Painter& painter) { painter.FillRect({0, 0, width(), height()}, color()); }

Rect PageControl::TabRect(int index) const {
  std::vector<TabSheet*> all = pages();
  if (index < 0 || index >= static_cast<int>(all.size()) || !all[static_cast<size_t>(index)]->tab_visible())
    return {};
  int x = 2;
  // Hidden tabs take no width. With text widths 30 and 40 the tabs start at 2 and 44, 42 and 52
  // wide; the second, when active, grows to left 42, width 56.
  for (int i = 0; i < index; ++i)
    if (all[static_cast<size_t>(i)]->tab_visible())
      x += TextWidth(font(), StripAccelerator(all[static_cast<size_t>(i)]->caption())) + 2 * kTabPadding;
  const int w = TextWidth(font(), StripAccelerator(all[static_cast<size_t>(index)]->caption())) + 2 * kTabPadding;
  return index == active_page_ ? Rect{x - 2, 0, w + 4, kTabRowHeight + 1}
                               : Rect{x, 2, w, kTabRowHeight - 2};
}

void PageControl::Paint(Painter& painter) {
  painter.FillRect({0, 0, width(), height()}, color());
  const Rect pages_area = AlignRect();
  painter.DrawBevel(pages_area.Inflate(0, 0), true);
  std::vector<TabSheet*> all = pages();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (i == active_page_) continue;
    const Rect r = TabRect(i);
    if (r.empty()) continue;
    painter.DrawBevel(Rect{r.left, r.top, r.width, r.height + 1}, true);
    painter.DrawCaption(r, all[static_cast<size_t>(i)]->caption(), font(), TextColorOf(*this),
                        kDrawCenter | kDrawVCenter | kDrawSingleLine);
  }
  // The active tab last: it stands over its neighbours and opens into its page.
  const Rect active = TabRect(active_page_);
  if (!active.empty()) {
    painter.FillRect(active, color());
    painter.DrawBevel(Rect{active.left, active.top, active.width, active.height + 1}, true);
    // Wipes out the page bevel's top line and the tab's own bottom line, rows 20 and 21 when the
    // client area starts at 0.
    painter.FillRect({active.left + 1, active.bottom() - 1, active.width - 2, 2}, color());
    painter.DrawCaption(active, all[static_cast<size_t>(active_page_)]->caption(), font(),
                        TextColorOf(*this), kDrawCenter | kDrawVCenter | kDrawSingleLine);
  }
}

}  // namespace roundup::kit
