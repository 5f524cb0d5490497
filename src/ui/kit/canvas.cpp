/*
 * Turns drawing calls into CanvasOp records that hold the pen, brush or font values in force at
 * that moment, so later changes to the canvas do not alter what was recorded. With a target set,
 * an operation is painted first and stored afterwards. PlayOnto sends the stored list through the
 * same PaintOp, so a replay follows the same drawing rules as direct painting. Texts and Describe
 * read that list without a painter.
 */
#include "ui/kit/canvas.h"

#include <algorithm>
#include <cstdio>

#include "ui/kit/component.h"
#include "ui/kit/font_metrics.h"
#include "ui/kit/painter.h"
#include "ui/kit/system_icons.h"

namespace roundup::kit {
namespace {

std::string ColorText(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

std::string RectText(const Rect& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r.left, r.top, r.right(), r.bottom());
  return buf;
}

void PaintOp(Painter& painter, const CanvasOp& op) {
  switch (op.kind) {
    case CanvasOp::Kind::kFillRect:
      painter.FillRect(op.rect, op.brush);
      break;
    case CanvasOp::Kind::kRectangle:
      painter.FillRect(op.rect, op.brush);
      painter.DrawRect(op.rect, op.pen);
      break;
    case CanvasOp::Kind::kLine:
      painter.DrawLine({op.rect.left, op.rect.top}, {op.rect.right(), op.rect.bottom()}, op.pen);
      break;
    case CanvasOp::Kind::kText: {
      // The block ends the saver's life with this case, and it keeps later case labels from
      // jumping over an initialised local.
      PainterStateSaver saver(painter);
      painter.ClipTo(op.rect);
      // Drawing starts at the origin, not at the clip box's corner, so a text cut on its left
      // keeps its place instead of sliding right.
      painter.DrawTextLine(op.origin, op.text, op.font, op.font.color);
      break;
    }
    case CanvasOp::Kind::kIcon:
      PaintSystemIcon(painter, op.rect, op.text);
      break;
  }
}

}  // namespace

std::uintptr_t Canvas::handle() const {
  return target_ ? reinterpret_cast<std::uintptr_t>(target_->NativeHandle()) : 0;
}

// Ignores target_ and leaves the list as it is, so the same recording can be played again or onto
// another painter.
void Canvas::PlayOnto(Painter& painter) const {
  for (const CanvasOp& op : ops_) PaintOp(painter, op);
}

void Canvas::FillRect(const Rect& r) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::kFillRect;
  op.rect = r;
  op.brush = brush_color;
  // Painting must come before the push, because the move may leave op's strings empty.
  if (target_) PaintOp(*target_, op);
  ops_.push_back(std::move(op));
}

void Canvas::Rectangle(const Rect& r) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::kRectangle;
  op.rect = r;
  op.pen = pen_color;
  op.brush = brush_color;
  if (target_) PaintOp(*target_, op);
  ops_.push_back(std::move(op));
}

// Successive calls join up: after MoveTo(0, 0), the calls LineTo(10, 0) and LineTo(10, 5) record
// two lines, the second starting at (10, 0).
void Canvas::LineTo(int x, int y) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::kLine;
  op.rect = Rect::FromEdges(pen_pos_.x, pen_pos_.y, x, y);
  op.pen = pen_color;
  if (target_) PaintOp(*target_, op);
  ops_.push_back(std::move(op));
  pen_pos_ = {x, y};
}

void Canvas::TextAt(int x, int y, std::string_view text) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::kText;
  op.rect = {x, y, TextWidth(text), TextHeight(text)};
  op.origin = {x, y};
  op.text = std::string(text);
  op.brush = brush_color;
  op.font = font;
  // The pen moves to the text's right end, which TextRect does not do: a text 30 wide at (5, 8)
  // leaves it at (35, 8), where a following LineTo would start.
  pen_pos_ = {x + op.rect.width, y};
  if (target_) PaintOp(*target_, op);
  ops_.push_back(std::move(op));
}

void Canvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
  Rect box{x, y, TextWidth(text), TextHeight(text)};
  int l = std::max(box.left, clip.left), t = std::max(box.top, clip.top);
  int r = std::min(box.right(), clip.right()), b = std::min(box.bottom(), clip.bottom());
  CanvasOp op;
  op.kind = CanvasOp::Kind::kText;
  // With a text spanning 10 to 60 and a clip from 20 to 40, the box spans 20 to 40. If the clip is
  // 70 to 90, l is 70 and r is 60, so the max makes the box empty at 70 rather than inverted. The
  // operation is still recorded, and Texts still returns its full text.
  op.rect = Rect::FromEdges(l, t, std::max(l, r), std::max(t, b));
  op.origin = {x, y};
  op.text = std::string(text);
  op.brush = brush_color;
  op.font = font;
  if (target_) PaintOp(*target_, op);
  ops_.push_back(std::move(op));
}

// Each laid-out line becomes an operation of its own through TextAt, so wrapped text shows up in
// Texts as separate entries.
void Canvas::TextIn(const Rect& r, std::string_view text, unsigned flags) {
  for (const TextLine& line : LayoutText(font, r, text, flags)) TextAt(line.at.x, line.at.y, line.text);
}

void Canvas::DrawIcon(int x, int y, std::string_view icon) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::kIcon;
  op.rect = {x, y, 32, 32};
  op.text = std::string(icon);
  if (target_) PaintOp(*target_, op);
  ops_.push_back(std::move(op));
}

// The kit:: prefix is needed, since the bare name would find this member instead of the free
// function.
int Canvas::TextWidth(std::string_view text) const { return kit::TextWidth(font, text); }
int Canvas::TextHeight(std::string_view) const { return LineHeight(font); }

// Icon names share the text field, so the kind must be tested to keep them out.
std::vector<std::string> Canvas::Texts() const {
  std::vector<std::string> out;
  for (const CanvasOp& op : ops_)
    if (op.kind == CanvasOp::Kind::kText) out.push_back(op.text);
  return out;
}

std::vector<std::string> Canvas::Describe() const {
  std::vector<std::string> out;
  for (const CanvasOp& op : ops_) {
    switch (op.kind) {
      case CanvasOp::Kind::kFillRect:
        out.push_back("fill " + RectText(op.rect) + " " + ColorText(op.brush));
        break;
      case CanvasOp::Kind::kRectangle:
        out.push_back("rectangle " + RectText(op.rect) + " pen " + ColorText(op.pen) + " brush " +
                      ColorText(op.brush));
        break;
      case CanvasOp::Kind::kLine:
        out.push_back("line " + RectText(op.rect) + " " + ColorText(op.pen));
        break;
      case CanvasOp::Kind::kText:
        out.push_back("text " + RectText(op.rect) + " " + ColorText(op.font.color) +
                      (op.font.bold() ? " bold " : " ") + QuoteForDump(op.text));
        break;
      case CanvasOp::Kind::kIcon:
        out.push_back("icon " + RectText(op.rect) + " " + op.text);
        break;
    }
  }
  return out;
}

}  // namespace roundup::kit
