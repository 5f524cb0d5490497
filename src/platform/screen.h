// Screen metrics for the windows: 1280 x 1024 at 96 dots per inch unless a test
// (or the emulator) sets others. Used by the window layer.
#pragma once

namespace roundup::platform {

struct ScreenMetrics {
  int width = 1280;
  int height = 1024;
  int dots_per_inch = 96;
};

ScreenMetrics GetScreenMetrics();
void SetScreenMetrics(const ScreenMetrics& metrics);
void ResetScreenMetrics();

}  // namespace roundup::platform
