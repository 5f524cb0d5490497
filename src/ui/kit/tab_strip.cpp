#include "ui/kit/tab_strip.h"

namespace roundup::kit {

void TabStrip::SetTabs(std::vector<std::string> tabs) {
  tabs_ = std::move(tabs);
  const int n = static_cast<int>(tabs_.size());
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
