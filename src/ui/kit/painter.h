// The kit's drawing vocabulary: rectangles, frames, bevels, lines, ellipses,
// text laid out by the kit's own metrics (accelerators underlined), focus
// rectangles and bitmaps, under a stack of translation and clip that a
// PainterStateSaver pushes and pops. Components paint themselves through it;
// a backend (cairo on Linux) turns the few device operations into pixels.
#pragma once

#include <string_view>
#include <vector>

#include "ui/kit/bitmap.h"
#include "ui/kit/color.h"
#include "ui/kit/font.h"
#include "ui/kit/geometry.h"
#include "ui/kit/text_layout.h"

namespace roundup::kit {

class Painter {
 public:
  virtual ~Painter() = default;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // All coordinates below are relative to the current origin and are clipped
  // to the current clip rectangle.
  void FillRect(const Rect& r, Color c);
  // A frame one pixel wide just inside `r`.
  void DrawRect(const Rect& r, Color c);
  // A horizontal or vertical line, both ends included.
  void DrawLine(Point from, Point to, Color c);
  // A bevel `width` pixels wide just inside `r`: raised shows light at the top
  // and left, lowered the other way round.
  void DrawBevel(const Rect& r, bool raised, int width = 1);
  // The two-pixel sunken border of an edit or list.
  void DrawSunkenBorder(const Rect& r);
  // A dotted frame just inside `r`.
  void DrawFocusRect(const Rect& r);
  void DrawEllipse(const Rect& r, Color pen, Color brush);

  // One line of text with its top-left corner at `at`; its glyphs are fitted
  // into the kit's width of the text. `underline` is the index of a character
  // to underline (the accelerator), -1 for none.
  void DrawTextLine(Point at, std::string_view text, const Font& font, Color color,
                    int underline = -1);
  // Text placed in `r` by the flags (see LayoutText).
  void DrawText(const Rect& r, std::string_view text, const Font& font, Color color,
                unsigned flags);
  // A caption with "&" accelerators: the marked character is underlined.
  void DrawCaption(const Rect& r, std::string_view caption, const Font& font, Color color,
                   unsigned flags);
  // A bitmap at its own size, or stretched to `dest`.
  void DrawBitmap(Point at, const Bitmap& bitmap);
  void DrawBitmap(const Rect& dest, const Bitmap& bitmap);

  // The state: origin and clip (the clip only ever shrinks until restored).
  void Translate(int dx, int dy);
  void ClipTo(const Rect& r);
  // The clip rectangle in current coordinates.
  Rect clip() const;
  void Save();
  void Restore();

  // The backend's own drawing context (a cairo_t* on Linux), for libraries
  // that draw into it themselves; nullptr without one.
  virtual void* NativeHandle() = 0;
  // Brings what a library drew through NativeHandle into the painter's
  // target; a backend that draws straight into it has nothing to do.
  virtual void Flush() {}

 protected:
  // `device` is the size of the surface the painter draws on.
  explicit Painter(Size device);

  // Device operations: coordinates are the surface's, `clip` is already
  // intersected with the surface and never empty.
  virtual void DeviceFill(const Rect& r, Color c) = 0;
  virtual void DeviceEllipse(const Rect& r, Color pen, Color brush, const Rect& clip) = 0;
  virtual void DeviceText(Point at, int fit_width, std::string_view text, const Font& font,
                          Color color, const Rect& clip) = 0;
  virtual void DeviceBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& clip) = 0;

 private:
  struct State {
    Point origin;
    Rect clip;  // device coordinates
  };
  Rect ToDevice(const Rect& r) const { return r.Offset(state_.origin.x, state_.origin.y); }
  // The device clip of `r`, empty when nothing of it shows.
  Rect Visible(const Rect& device) const;

  State state_;
  std::vector<State> saved_;
};

// Saves the painter's state for a scope and restores it at the end.
class PainterStateSaver {
 public:
  explicit PainterStateSaver(Painter& painter) : painter_(painter) { painter_.Save(); }
  ~PainterStateSaver() { painter_.Restore(); }
  PainterStateSaver(const PainterStateSaver&) = delete;
  PainterStateSaver& operator=(const PainterStateSaver&) = delete;

 private:
  Painter& painter_;
};

// The intersection of two rectangles (empty, at a's corner, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

// The bevel colours of the kit's scheme.
inline constexpr Color kBevelLight = kWhite;
inline constexpr Color kBevelShadow = Rgb(128, 128, 128);
inline constexpr Color kBevelDarkShadow = Rgb(64, 64, 64);
inline constexpr Color kBevelLightFace = Rgb(223, 223, 223);

}  // namespace roundup::kit
