// A group box: a framed container with a caption; its accelerator sends the
// focus to its first enabled, visible child.
#pragma once

#include "ui/kit/font_metrics.h"
#include "ui/kit/win_control.h"

namespace roundup::kit {

class GroupBox : public WinControl {
 public:
  GroupBox() = default;
  std::string_view Kind() const override { return "GroupBox"; }

  // Inside the frame, below the caption line.
  Rect AlignRect() const override {
    int top = LineHeight(font());
    Rect r{2, top, width() - 4, height() - top - 2};
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    return r;
  }

  void Paint(Painter& painter) override;

 protected:
  bool publishes_caption() const override { return true; }
};

}  // namespace roundup::kit
