// A control that can hold the keyboard focus and contain other controls: tab
// order and tab stop, enter and exit events (an exit handler may refuse to let
// the focus leave), key and character events with each kind's own default
// handling, and the search for the next control in tab order.
#pragma once

#include <functional>
#include <vector>

#include "ui/kit/control.h"
#include "ui/kit/keys.h"

namespace roundup::kit {

enum class BorderStyle { kNone, kSingle };

class WinControl : public Control {
 public:
  WinControl();
  std::string_view Kind() const override { return "WinControl"; }
  bool IsWindowControl() const override { return true; }

  // Position among the parent's window controls in tab order (-1 without parent).
  int tab_order() const;
  void SetTabOrder(int order);
  bool tab_stop() const { return tab_stop_; }
  void SetTabStop(bool on) { tab_stop_ = on; }
  // The window controls of the subtree in tab order, depth first.
  std::vector<WinControl*> TabOrderList() const;
  // The next control in tab order after `current` among this control's
  // descendants, wrapping around; with check_tab_stop only tab stops count,
  // with check_parent only direct children. nullptr when none can focus.
  WinControl* FindNextControl(WinControl* current, bool forward, bool check_tab_stop,
                              bool check_parent) const;

  BorderStyle border_style() const { return border_style_; }
  void SetBorderStyle(BorderStyle style) { border_style_ = style; }
  int ClientEdge() const override { return border_style_ == BorderStyle::kSingle ? 2 : 0; }

  // Visible and enabled, itself and every parent (the form's own visibility
  // does not matter: a hidden window may choose its focused control).
  bool CanFocus() const;
  bool Focused() const;
  // Asks the form for the focus; false when it cannot focus or an exit handler
  // refused to let the focus leave.
  bool SetFocus();

  // Whether the control handles this key itself instead of leaving it to the
  // form's dialog-key handling (Tab, Enter, Esc and the arrows).
  virtual bool WantsKey(Key key, ShiftState shift) const;

  // Key and character delivery, called by the form: the events first, then,
  // unless a handler consumed the key (set it to 0), the kind's own handling.
  void HandleKeyDown(Key& key, ShiftState shift);
  void HandleKeyUp(Key& key, ShiftState shift);
  void HandleKeyPress(char& ch);

  std::function<void(WinControl& sender)> on_enter;
  // Raised when the focus is about to leave; clearing `allow` keeps it here.
  std::function<void(WinControl& sender, bool& allow)> on_exit;
  std::function<void(WinControl& sender, Key& key, ShiftState shift)> on_key_down;
  std::function<void(WinControl& sender, Key& key, ShiftState shift)> on_key_up;
  std::function<void(WinControl& sender, char& ch)> on_key_press;

  // Raised by the form as the focus moves (see Form::FocusControl).
  virtual void enter_event() {
    if (on_enter) on_enter(*this);
  }
  virtual void exit_event(bool& allow) {
    if (on_exit) on_exit(*this, allow);
  }

 protected:
  virtual void key_down_event(Key& key, ShiftState shift) {
    if (on_key_down) on_key_down(*this, key, shift);
  }
  virtual void key_up_event(Key& key, ShiftState shift) {
    if (on_key_up) on_key_up(*this, key, shift);
  }
  virtual void key_press_event(char& ch) {
    if (on_key_press) on_key_press(*this, ch);
  }
  // The kind's own handling of keys and characters nobody consumed.
  virtual void DefaultKeyDown(Key, ShiftState) {}
  virtual void DefaultKeyPress(char) {}

  void child_added_event(Component& child) override;
  void child_removed_event(Component& child) override;

 private:
  void CollectTabOrder(std::vector<WinControl*>& out) const;

  std::vector<WinControl*> tab_list_;
  bool tab_stop_ = false;
  BorderStyle border_style_ = BorderStyle::kNone;
};

}  // namespace roundup::kit
