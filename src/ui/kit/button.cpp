#include "ui/kit/button.h"

#include "ui/kit/form.h"

namespace roundup::kit {

void Button::click_event() {
  if (!enabled()) return;
  Control::click_event();
  if (modal_result_ != 0) {
    if (Form* f = form()) f->SetModalResult(modal_result_);
  }
}

void Button::DefaultKeyPress(char ch) {
  if (ch == ' ') Click();
}

void Button::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  if (default_) entry.attributes.push_back("default");
  if (cancel_) entry.attributes.push_back("cancel");
  if (modal_result_ != 0) entry.attributes.push_back(Numbered("result=", modal_result_));
}

}  // namespace roundup::kit
