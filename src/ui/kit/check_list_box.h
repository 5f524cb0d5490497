// A list box whose items carry tick boxes: the blank key ticks or unticks the
// selected item, a click on an item's box ticks it; on_click_check follows.
#pragma once

#include <functional>

#include "ui/kit/list_box.h"

namespace roundup::kit {

class CheckListBox : public ListBox {
 public:
  CheckListBox() = default;
  std::string_view Kind() const override { return "CheckListBox"; }

  bool checked(int index) const { return items_.at(index).checked; }
  void SetChecked(int index, bool on) { items_.at(index).checked = on; }
  // The operator's click on an item's box: selects the item and toggles it.
  void ClickCheck(int index);

  std::function<void(CheckListBox&, int index)> on_click_check;

  using ListBox::Paint;
  void Paint(Painter& painter) override;

 protected:
  void DefaultKeyPress(char ch) override;
  std::string DescribeItem(int index) const override;

 private:
  void Toggle(int index);
};

}  // namespace roundup::kit
