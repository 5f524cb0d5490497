// The screen: its size, work area and dots per inch come from the platform
// layer (tests and the emulator set them; on a desktop, the system); the frame and scroll-bar sizes are this
// kit's fixed model, given at 96 dots per inch and scaled to the screen's.
#pragma once

#include "platform/screen.h"
#include "ui/kit/geometry.h"

namespace roundup::kit {

class Screen {
 public:
  static int Width() { return platform::GetScreenMetrics().width; }
  static int Height() { return platform::GetScreenMetrics().height; }
  static int PixelsPerInch() { return platform::GetScreenMetrics().dots_per_inch; }
  static Rect Bounds() { return {0, 0, Width(), Height()}; }
  // The screen without its task bars.
  static Rect WorkArea() {
    const platform::ScreenMetrics m = platform::GetScreenMetrics();
    if (m.work_width <= 0 || m.work_height <= 0) return Bounds();
    return {m.work_left, m.work_top, m.work_width, m.work_height};
  }

  // Height of a window's caption bar (19 at 96 dots per inch).
  static int CaptionHeight() { return Scaled(19); }
  // Height of a tool window's small caption (15 at 96 dots per inch).
  static int SmallCaptionHeight() { return Scaled(15); }
  // Width of a dialog or single frame and of a sizing frame: 3 and 4 pixels.
  static int DialogFrame() { return 3; }
  static int SizingFrame() { return 4; }
  // Width of a vertical scroll bar (16 at 96 dots per inch).
  static int ScrollBarWidth() { return Scaled(16); }
  // The system icons are 32 x 32 pixels.
  static int IconSize() { return 32; }

 private:
  static int Scaled(int at96) { return MulDiv(at96, PixelsPerInch(), 96); }
};

}  // namespace roundup::kit
