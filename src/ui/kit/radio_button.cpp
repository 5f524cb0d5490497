#include "ui/kit/radio_button.h"

namespace roundup::kit {

void RadioButton::CheckSilently() {
  checked_ = true;
  if (Control* p = parent_control()) {
    for (Control* sibling : p->ChildControls()) {
      auto* r = dynamic_cast<RadioButton*>(sibling);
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

void RadioButton::click_event() {
  if (!enabled()) return;
  CheckSilently();
  Control::click_event();
}

}  // namespace roundup::kit
