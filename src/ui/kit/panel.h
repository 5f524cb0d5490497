// A panel: a container with an optional caption, bevels and border width that
// keep its aligned children inside. Used for headers, shadows and page parts.
#pragma once

#include "ui/kit/win_control.h"

namespace roundup::kit {

enum class Bevel { kNone, kLowered, kRaised };

class Panel : public WinControl {
 public:
  Panel() = default;
  std::string_view Kind() const override { return "Panel"; }

  Bevel bevel_inner() const { return bevel_inner_; }
  Bevel bevel_outer() const { return bevel_outer_; }
  void SetBevelInner(Bevel b) { bevel_inner_ = b; Realign(); }
  void SetBevelOuter(Bevel b) { bevel_outer_ = b; Realign(); }
  int bevel_width() const { return bevel_width_; }
  void SetBevelWidth(int w) { bevel_width_ = w; Realign(); }
  int border_width() const { return border_width_; }
  void SetBorderWidth(int w) { border_width_ = w; Realign(); }
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign a) { alignment_ = a; }

  // The client area less the border width and the bevels.
  Rect AlignRect() const override {
    int inset = border_width_;
    if (bevel_outer_ != Bevel::kNone) inset += bevel_width_;
    if (bevel_inner_ != Bevel::kNone) inset += bevel_width_;
    Rect r = ClientRect().Inflate(-inset, -inset);
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    return r;
  }

  void Paint(Painter& painter) override;

 protected:
  bool publishes_caption() const override { return true; }

 private:
  Bevel bevel_inner_ = Bevel::kNone;
  Bevel bevel_outer_ = Bevel::kRaised;
  int bevel_width_ = 1;
  int border_width_ = 0;
  TextAlign alignment_ = TextAlign::kCenter;
};

}  // namespace roundup::kit
