/*
 * Clears the sibling radio buttons when one is checked, and paints the button. A click and
 * SetChecked(true) both run CheckSilently first and raise the base click event afterwards, so a
 * handler already sees the group in its final state.
 */
#include "ui/kit/radio_button.h"

#include "ui/kit/control_painting.h"

namespace roundup::kit {

void RadioButton::CheckSilently() {
  checked_ = true;
  if (Control* p = parent_control()) {
    for (Control* sibling : p->ChildControls()) {
      auto* r = dynamic_cast<RadioButton*>(sibling);
      // Writing the field directly keeps the siblings quiet: losing the check raises no event on
      // them.
      if (r && r != this) r->checked_ = false;
    }
  }
}

void RadioButton::SetChecked(bool on) {
  if (on == checked_) return;
  if (!on) {
    checked_ = false;
    return;
  }
  CheckSilently();
  Control::click_event();
}

// Unlike SetChecked, this raises the event even when the button is already checked.
void RadioButton::click_event() {
  if (!enabled()) return;
  CheckSilently();
  Control::click_event();
}

}  // namespace roundup::kit

namespace roundup::kit {

void RadioButton::Paint(Painter& painter) {
  painter.FillRect({0, 0, width(), height()}, color());
  const int size = 12;
  const Rect circle{0, (height() - size) / 2, size, size};
  painter.DrawEllipse(circle, kBevelShadow, IsEnabledInTree() ? kWindow : kButtonFace);
  if (checked_) painter.DrawEllipse(circle.Inflate(-3, -3), kBlack, kBlack);
  painter.DrawCaption({size + 4, 0, width() - size - 4, height()}, caption(), font(),
                      TextColorOf(*this), kDrawVCenter | kDrawSingleLine);
  if (Focused()) painter.DrawFocusRect({size + 2, 0, width() - size - 2, height()});
}

}  // namespace roundup::kit
