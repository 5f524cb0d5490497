// A label: a caption that cannot take the focus itself; its accelerator
// ("&1.Телефон") sends the focus to its focus control.
#pragma once

#include "ui/kit/win_control.h"

namespace roundup::kit {

class Label : public Control {
 public:
  Label() { SetParentColor(true); }
  std::string_view Kind() const override { return "Label"; }

  WinControl* focus_control() const { return focus_control_; }
  // The label does not own this control; null means it has none.
  void SetFocusControl(WinControl* control) { focus_control_ = control; }
  TextAlign alignment() const { return alignment_; }
  // This setter, like those for layout, transparency and wrapping, only stores its value; Paint
  // reads it the next time it runs and nothing here asks for a repaint.
  void SetAlignment(TextAlign a) { alignment_ = a; }
  TextLayout layout() const { return layout_; }
  void SetLayout(TextLayout l) { layout_ = l; }
  bool transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool on) { word_wrap_ = on; }

  void Paint(Painter& painter) override;

 protected:
  bool publishes_caption() const override { return true; }
  // Lets the base class drop its own references first, then clears the focus control if it is the
  // component that is going, so the raw pointer does not dangle.
  void ForgetReference(const Component& gone) override {
    Control::ForgetReference(gone);
    if (focus_control_ == &gone) focus_control_ = nullptr;
  }

 private:
  WinControl* focus_control_ = nullptr;
  TextAlign alignment_ = TextAlign::kLeft;
  TextLayout layout_ = TextLayout::kTop;
  bool transparent_ = false;
  bool word_wrap_ = false;
};

}  // namespace roundup::kit
