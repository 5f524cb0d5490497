// A strip of tabs (no pages of its own): the selected tab index, its colours,
// on_change (which may refuse the new tab) and on_click after every change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/kit/win_control.h"

namespace roundup::kit {

class TabStrip : public WinControl {
 public:
  TabStrip() = default;
  std::string_view Kind() const override { return "TabStrip"; }

  const std::vector<std::string>& tabs() const { return tabs_; }
  // Replaces the tabs; the index moves inside them.
  void SetTabs(std::vector<std::string> tabs);
  int tab_index() const { return tab_index_; }
  // Selects a tab (-1 for none): on_change may refuse; after a change on_click.
  // False when refused or out of range.
  bool SetTabIndex(int index);
  // Moves to the next or previous tab, wrapping around.
  void SelectNext(bool forward);
  void ClickItem(int index) override { SetTabIndex(index); }

  Color background_color() const { return background_color_; }
  void SetBackgroundColor(Color c) { background_color_ = c; }
  Color selected_color() const { return selected_color_; }
  void SetSelectedColor(Color c) { selected_color_ = c; }
  Color unselected_color() const { return unselected_color_; }
  void SetUnselectedColor(Color c) { unselected_color_ = c; }

  std::function<void(TabStrip&, int new_index, bool& allow)> on_change;

  // Where tab `index` is drawn (empty for none); the selected tab stands
  // two pixels taller than the others.
  Rect TabRect(int index) const;
  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  std::optional<Property> FindProperty(std::string_view name) override;

 private:
  std::vector<std::string> tabs_;
  int tab_index_ = -1;
  Color background_color_ = kButtonFace;
  Color selected_color_ = kButtonFace;
  Color unselected_color_ = kButtonFace;
};

}  // namespace roundup::kit
