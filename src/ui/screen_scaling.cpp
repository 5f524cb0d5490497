/*
 * Picks a resource suffix and a shrinking ratio from the screen width, which is read anew at each
 * call.
 */
#include "ui/screen_scaling.h"

#include "ui/kit/control.h"
#include "ui/kit/screen.h"

namespace roundup {

namespace {
constexpr int kDesignWidth = 1024;
}  // namespace

std::string ScreenSuffix() {
  const int width = kit::Screen::Width();
  if (width < kDesignWidth) return "_800";
  if (width >= 1280) return "_1280";
  return "_1024";
}

void ScaleForNarrowScreen(kit::Control& control) {
  const int width = kit::Screen::Width();
  // On an 800 pixel screen a width of 393 becomes about 307.
  if (width < kDesignWidth) control.ScaleBy(width, kDesignWidth);
}

}  // namespace roundup
