// A shape drawn with a pen and a brush (the underline under an edit is a
// rectangle one pixel high).
#pragma once

#include "ui/kit/control.h"

namespace roundup::kit {

enum class ShapeKind { kRectangle, kRoundRect, kEllipse };

class Shape : public Control {
 public:
  Shape() { SetColor(kWhite); }
  std::string_view Kind() const override { return "Shape"; }

  ShapeKind shape() const { return shape_; }
  void SetShape(ShapeKind s) { shape_ = s; }
  Color pen_color() const { return pen_color_; }
  void SetPenColor(Color c) { pen_color_ = c; }
  // The brush is the control's colour.
  Color brush_color() const { return color(); }
  void SetBrushColor(Color c) { SetColor(c); }

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override {
    Control::Describe(entry);
    entry.attributes.push_back(Numbered("pen=", pen_color_));
  }

 private:
  ShapeKind shape_ = ShapeKind::kRectangle;
  Color pen_color_ = kBlack;
};

}  // namespace roundup::kit
