// A drawing surface that records what is drawn into it, in order, so that
// owner-drawn items, grid cells and pictures can be checked and dumped without
// pixels. Text is measured by the kit's font-metrics model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/color.h"
#include "ui/kit/font.h"
#include "ui/kit/geometry.h"

namespace roundup::kit {

// TextIn placement flags.
enum DrawTextFlag : unsigned {
  kDrawLeft = 0,
  kDrawCenter = 1,
  kDrawRight = 2,
  kDrawVCenter = 4,
  kDrawBottom = 8,
  kDrawWordBreak = 16,
  kDrawSingleLine = 32,
};

struct CanvasOp {
  enum class Kind { kFillRect, kRectangle, kLine, kText, kIcon };
  Kind kind = Kind::kFillRect;
  Rect rect;          // the area filled or framed, a line's ends, or a text's box
  std::string text;   // drawn text (kText) or icon name (kIcon)
  Color pen = kBlack;
  Color brush = kWhite;
  Font font;
};

class Canvas {
 public:
  Canvas();

  Color brush_color = kWhite;
  Color pen_color = kBlack;
  Font font;

  // A number standing for the surface when it is handed to drawing code.
  std::uintptr_t handle() const { return handle_; }

  void FillRect(const Rect& r);
  // Framed with the pen and filled with the brush.
  void Rectangle(const Rect& r);
  void MoveTo(int x, int y) { pen_pos_ = {x, y}; }
  void LineTo(int x, int y);
  // Text with its top-left corner at (x, y), in the font and its colour.
  void TextAt(int x, int y, std::string_view text);
  // Like TextAt, clipped to `clip` (the recorded box is the visible part).
  void TextRect(const Rect& clip, int x, int y, std::string_view text);
  // Text placed inside `r` by the flags (lines wrapped with kDrawWordBreak).
  void TextIn(const Rect& r, std::string_view text, unsigned flags);
  void DrawIcon(int x, int y, std::string_view icon);

  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  const std::vector<CanvasOp>& ops() const { return ops_; }
  // The drawn texts in order.
  std::vector<std::string> Texts() const;
  void Clear() { ops_.clear(); }
  // One line per operation, for dumps.
  std::vector<std::string> Describe() const;

 private:
  std::vector<CanvasOp> ops_;
  Point pen_pos_;
  std::uintptr_t handle_;
};

}  // namespace roundup::kit
