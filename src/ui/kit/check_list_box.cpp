/*
 * Keeps a tick per item beside the list's selection and draws both. The blank key and a click on a
 * box both end in Toggle, which flips the tick and then calls the handler.
 */
#include "ui/kit/check_list_box.h"

#include <algorithm>

#include "ui/kit/control_painting.h"

namespace roundup::kit {

// The range check lets DefaultKeyPress pass item_index() on untested. The tick flips before the
// callback, so a handler reads the new state.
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

namespace roundup::kit {

namespace {
constexpr int kCheckBoxSize = 13;
}

void CheckListBox::Paint(Painter& painter) {
  PaintFrameAndEnterClient(painter, *this);
  // One row beyond the visible count is drawn too, limited by the item count: top 5, 8 visible and
  // 20 items gives rows 5 to 13.
  const int last = std::min(count(), top_index() + VisibleItemCount() + 1);
  for (int i = top_index(); i < last; ++i) {
    Rect r = ItemRect(i);
    Rect box{2, r.top + (r.height - kCheckBoxSize) / 2, kCheckBoxSize, kCheckBoxSize};
    painter.FillRect(box, IsEnabledInTree() ? kWindow : kButtonFace);
    painter.DrawRect(box, kBevelShadow);
    if (checked(i)) {
      // Three copies of the stroke, each a pixel lower, thicken the tick.
      for (int d = 0; d < 3; ++d) {
        painter.DrawLine({box.left + 3, box.top + 5 + d}, {box.left + 5, box.top + 7 + d}, kBlack);
        painter.DrawLine({box.left + 5, box.top + 7 + d}, {box.left + 9, box.top + 3 + d}, kBlack);
      }
    }
    // The highlight starts 3 pixels after the box, so a selected row's tick box keeps its own
    // colours.
    Rect text{box.right() + 3, r.top, r.right() - box.right() - 3, r.height};
    const bool selected = i == item_index();
    if (selected) painter.FillRect(text, kHighlight);
    painter.DrawTextLine({text.left + 1, r.top}, item(i), font(),
                         selected ? kHighlightText : TextColorOf(*this));
    if (selected && Focused()) painter.DrawFocusRect(text);
  }
}

}  // namespace roundup::kit
