#include "ui/kit/page_control.h"

namespace roundup::kit {

void TabSheet::SetTabVisible(bool on) {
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
  for (size_t i = 0; i < p.size(); ++i) p[i]->SetVisible(static_cast<int>(i) == index);
  if (changed && on_change) on_change(*this);
}

Rect PageControl::AlignRect() const {
  Rect r = ClientRect();
  for (TabSheet* p : pages()) {
    if (p->tab_visible()) {
      r.top += 20;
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
    page->SetVisible(page->page_index() == active_page_);
  }
  WinControl::child_added_event(child);
}

}  // namespace roundup::kit
