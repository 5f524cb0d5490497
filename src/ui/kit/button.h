// A push button: a click raises on_click and, when the button carries a modal
// result, gives it to its form. Enter clicks the focused or default button,
// Esc the cancel button, the blank key the focused one.
#pragma once

#include "ui/kit/win_control.h"

namespace roundup::kit {

class Button : public WinControl {
 public:
  Button() { SetTabStop(true); }
  std::string_view Kind() const override { return "Button"; }
  bool FocusOnClick() const override { return true; }

  bool is_default() const { return default_; }
  void SetDefault(bool on) { default_ = on; }
  bool cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  int modal_result() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  void click_event() override;
  void DefaultKeyPress(char ch) override;
  bool publishes_caption() const override { return true; }

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modal_result_ = 0;
};

}  // namespace roundup::kit
