// A radio button: checking it unchecks the radio buttons beside it (same
// parent) and raises on_click.
#pragma once

#include "ui/kit/win_control.h"

namespace roundup::kit {

class RadioButton : public WinControl {
 public:
  RadioButton() { SetTabStop(true); }
  std::string_view Kind() const override { return "RadioButton"; }
  bool FocusOnClick() const override { return true; }

  bool checked() const { return checked_; }
  // Checking raises on_click when the state changes; unchecking raises nothing.
  void SetChecked(bool on);

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override {
    WinControl::Describe(entry);
    if (checked_) entry.attributes.push_back("checked");
  }

 protected:
  // A mouse click checks the button.
  void click_event() override;
  void DefaultKeyPress(char ch) override {
    if (ch == ' ') Click();
  }
  bool publishes_caption() const override { return true; }

 private:
  void CheckSilently();
  bool checked_ = false;
};

}  // namespace roundup::kit
