#include "ui/kit/check_list_box.h"

namespace roundup::kit {

void CheckListBox::Toggle(int index) {
  if (index < 0 || index >= count()) return;
  items_[index].checked = !items_[index].checked;
  if (on_click_check) on_click_check(*this, index);
}

void CheckListBox::ClickCheck(int index) {
  if (index < 0 || index >= count()) return;
  ClickItem(index);
  Toggle(index);
}

void CheckListBox::DefaultKeyPress(char ch) {
  if (ch == ' ') Toggle(item_index());
}

std::string CheckListBox::DescribeItem(int index) const {
  return (index == item_index() ? "> " : "  ") + std::string(items_[index].checked ? "[x] " : "[ ] ") +
         QuoteForDump(items_[index].text);
}

}  // namespace roundup::kit
