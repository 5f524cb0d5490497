// A page control with tab sheets: one page is shown at a time, filling the
// control; the tab row can be hidden page by page.
#pragma once

#include <functional>
#include <vector>

#include "ui/kit/win_control.h"

namespace roundup::kit {

class TabSheet : public WinControl {
 public:
  TabSheet() = default;
  std::string_view Kind() const override { return "TabSheet"; }

  bool tab_visible() const { return tab_visible_; }
  void SetTabVisible(bool on);
  // Index among its page control's pages (-1 without one).
  int page_index() const;

  void Paint(Painter& painter) override;

 protected:
  bool publishes_caption() const override { return true; }

 private:
  bool tab_visible_ = true;
};

class PageControl : public WinControl {
 public:
  PageControl() { SetTabStop(true); }
  std::string_view Kind() const override { return "PageControl"; }

  TabSheet& AddPage(std::string name, std::string_view caption);
  std::vector<TabSheet*> pages() const;
  int page_count() const { return static_cast<int>(pages().size()); }
  int active_page_index() const { return active_page_; }
  TabSheet* active_page() const;
  // Shows page `index` (hiding the others) and raises on_change when it changed.
  void SetActivePageIndex(int index);
  // A click on tab `index`.
  void ClickItem(int index) override { SetActivePageIndex(index); }

  // The tab row takes 20 pixels at the top while any page shows its tab.
  Rect AlignRect() const override;

  // Where the tab of page `index` is drawn (empty when it shows none).
  Rect TabRect(int index) const;
  void Paint(Painter& painter) override;

  std::function<void(PageControl&)> on_change;

  void Describe(DumpEntry& entry) const override {
    WinControl::Describe(entry);
    entry.attributes.push_back(Numbered("page=", active_page_));
  }

 protected:
  void child_added_event(Component& child) override;

 private:
  friend class TabSheet;
  int active_page_ = -1;
};

}  // namespace roundup::kit
