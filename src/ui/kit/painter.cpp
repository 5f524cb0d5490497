/*
 * Turns drawing calls in local coordinates into device operations. Each shape is moved by the
 * origin, tested against the clip and handed to the backend only if part of it shows; frames,
 * bevels, lines and focus rectangles are all built from FillRect. Origin and clip live together in
 * state_, which Save and Restore copy to and from a stack.
 */
#include "ui/kit/painter.h"

#include <algorithm>
#include <cstdlib>

#include "ui/kit/control.h"
#include "ui/kit/font_metrics.h"

namespace roundup::kit {

Rect Intersect(const Rect& a, const Rect& b) {
  int l = std::max(a.left, b.left), t = std::max(a.top, b.top);
  int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  // Rectangles that only touch do not meet: edges 0 to 10 and 10 to 20 give l = r = 10, hence an
  // empty result.
  if (r <= l || btm <= t) return {a.left, a.top, 0, 0};
  return Rect::FromEdges(l, t, r, btm);
}

// The clip starts as the whole surface and ClipTo can only intersect it, so no later clip reaches
// outside the surface.
Painter::Painter(Size device) { state_.clip = {0, 0, device.width, device.height}; }

Rect Painter::Visible(const Rect& device) const { return Intersect(device, state_.clip); }

void Painter::FillRect(const Rect& r, Color c) {
  Rect v = Visible(ToDevice(r));
  if (!v.empty()) DeviceFill(v, c);
}

void Painter::DrawRect(const Rect& r, Color c) {
  if (r.empty()) return;
  FillRect({r.left, r.top, r.width, 1}, c);
  FillRect({r.left, r.bottom() - 1, r.width, 1}, c);
  FillRect({r.left, r.top, 1, r.height}, c);
  FillRect({r.right() - 1, r.top, 1, r.height}, c);
}

void Painter::DrawLine(Point from, Point to, Color c) {
  if (from.y == to.y) {
    FillRect(Rect::FromEdges(std::min(from.x, to.x), from.y, std::max(from.x, to.x) + 1, from.y + 1), c);
  } else if (from.x == to.x) {
    FillRect(Rect::FromEdges(from.x, std::min(from.y, to.y), from.x + 1, std::max(from.y, to.y) + 1), c);
  } else {
    // A slanted line, pixel by pixel (check marks).
    int dx = to.x - from.x, dy = to.y - from.y;
    // The longer axis sets the step count, so the line has no gaps, and it cannot be 0 here
    // because both coordinates differ. From (0,0) to (4,2) it takes 4 steps: (0,0), (1,0), (2,1),
    // (3,1), (4,2).
    int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= steps; ++i)
      FillRect({from.x + dx * i / steps, from.y + dy * i / steps, 1, 1}, c);
  }
}

void Painter::DrawBevel(const Rect& r, bool raised, int width) {
  Color light = raised ? kBevelLight : kBevelShadow;
  Color dark = raised ? kBevelShadow : kBevelLight;
  Rect b = r;
  for (int i = 0; i < width && !b.empty(); ++i) {
    FillRect({b.left, b.top, b.width, 1}, light);
    FillRect({b.left, b.top, 1, b.height}, light);
    // The dark edges come second and so own the top-right and bottom-left corners.
    FillRect({b.left, b.bottom() - 1, b.width, 1}, dark);
    FillRect({b.right() - 1, b.top, 1, b.height}, dark);
    b = b.Inflate(-1, -1);
  }
}

void Painter::DrawSunkenBorder(const Rect& r) {
  // Two rings need two pixels on each side, so anything under 4 has no room for them.
  if (r.width < 4 || r.height < 4) return;
  DrawBevel(r, false, 1);
  Rect in = r.Inflate(-1, -1);
  FillRect({in.left, in.top, in.width, 1}, kBevelDarkShadow);
  FillRect({in.left, in.top, 1, in.height}, kBevelDarkShadow);
  FillRect({in.left, in.bottom() - 1, in.width, 1}, kBevelLightFace);
  FillRect({in.right() - 1, in.top, 1, in.height}, kBevelLightFace);
}

void Painter::DrawFocusRect(const Rect& r) {
  if (r.empty()) return;
  for (int x = r.left; x < r.right(); x += 2) {
    FillRect({x, r.top, 1, 1}, kBlack);
    FillRect({x, r.bottom() - 1, 1, 1}, kBlack);
  }
  for (int y = r.top; y < r.bottom(); y += 2) {
    FillRect({r.left, y, 1, 1}, kBlack);
    FillRect({r.right() - 1, y, 1, 1}, kBlack);
  }
}

void Painter::DrawEllipse(const Rect& r, Color pen, Color brush) {
  Rect d = ToDevice(r);
  // The backend gets the full rectangle along with the clip, so a partly hidden ellipse keeps its
  // shape.
  if (!Visible(d).empty()) DeviceEllipse(d, pen, brush, state_.clip);
}

void Painter::DrawTextLine(Point at, std::string_view text, const Font& font, Color color,
                           int underline) {
  const int width = TextWidth(font, text);
  Rect box = ToDevice({at.x, at.y, width, LineHeight(font)});
  Rect v = Visible(box);
  // The text starts at the unclipped corner and is fitted to its full width; only `v` limits what
  // shows, so clipping never shifts glyphs.
  if (!text.empty() && !v.empty()) DeviceText({box.left, box.top}, width, text, font, color, v);
  if (underline >= 0 && underline < static_cast<int>(text.size())) {
    // The underline begins after the width of the preceding text: index 2 in "Save" starts it past
    // "Sa". It goes through FillRect and is clipped apart from the text.
    int x = at.x + TextWidth(font, text.substr(0, static_cast<size_t>(underline)));
    FillRect({x, at.y + font.height, CharWidth(font), 1}, color);
  }
}

void Painter::DrawText(const Rect& r, std::string_view text, const Font& font, Color color,
                       unsigned flags) {
  for (const TextLine& line : LayoutText(font, r, text, flags))
    DrawTextLine(line.at, line.text, font, color);
}

void Painter::DrawCaption(const Rect& r, std::string_view caption, const Font& font, Color color,
                          unsigned flags) {
  AcceleratedText parsed = ParseAccelerator(caption);
  int underline = parsed.underline;
  for (const TextLine& line : LayoutText(font, r, parsed.text, flags)) {
    int length = static_cast<int>(line.text.size());
    // `underline` counts from the start of the current line. For "Open the file" broken after
    // "the", index 9 lies past the 8 characters of the first line and becomes 9 - 8 - 1 = 0, the
    // "f". Once drawn it stays -1.
    DrawTextLine(line.at, line.text, font, color, underline < length ? underline : -1);
    // A wrapped line loses its blank at the break.
    underline = underline < length ? -1 : underline - length - 1;
  }
}

void Painter::DrawBitmap(Point at, const Bitmap& bitmap) {
  DrawBitmap({at.x, at.y, bitmap.width(), bitmap.height()}, bitmap);
}

void Painter::DrawBitmap(const Rect& dest, const Bitmap& bitmap) {
  if (bitmap.empty()) return;
  Rect d = ToDevice(dest);
  Rect v = Visible(d);
  if (!v.empty()) DeviceBitmap(d, bitmap, v);
}

void Painter::Translate(int dx, int dy) {
  state_.origin.x += dx;
  state_.origin.y += dy;
}

void Painter::ClipTo(const Rect& r) { state_.clip = Intersect(state_.clip, ToDevice(r)); }

// The clip is kept in device coordinates, so Translate leaves it alone and it is converted back
// here.
Rect Painter::clip() const { return state_.clip.Offset(-state_.origin.x, -state_.origin.y); }

void Painter::Save() { saved_.push_back(state_); }

void Painter::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

}  // namespace roundup::kit
