// A drawing surface that records what is drawn into it, in order, so that
// owner-drawn items, grid cells and pictures can be checked and dumped without
// pixels. Text is measured by the kit's font-metrics model. A canvas may also
// draw each operation through a painter at once (an image's picture), and a
// recorded canvas can be played onto a painter (list items, grid cells).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/color.h"
#include "ui/kit/font.h"
#include "ui/kit/geometry.h"
#include "ui/kit/text_layout.h"

namespace roundup::kit {

class Painter;

struct CanvasOp {
  enum class Kind { kFillRect, kRectangle, kLine, kText, kIcon };
  Kind kind = Kind::kFillRect;
  Rect rect;          // the area filled or framed, a line's ends, or a text's box
  Point origin;       // where a text starts (its box may be clipped)
  std::string text;   // drawn text (kText) or icon name (kIcon)
  Color pen = kBlack;
  Color brush = kWhite;
  Font font;
};

class Canvas {
 public:
  Canvas() = default;

  Color brush_color = kWhite;
  Color pen_color = kBlack;
  Font font;

  // The drawing context of the painter this canvas draws through (a cairo_t*
  // on Linux), for libraries that draw into it; 0 when it draws nowhere.
  std::uintptr_t handle() const;
  // Draws every later operation also through `painter` (nullptr: record only).
  void SetTarget(Painter* painter) { target_ = painter; }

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
  // Draws the recorded operations through a painter.
  void PlayOnto(Painter& painter) const;

 private:
  std::vector<CanvasOp> ops_;
  Point pen_pos_;
  Painter* target_ = nullptr;
};

}  // namespace roundup::kit
