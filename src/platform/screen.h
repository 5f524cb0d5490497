// Screen metrics for the windows: 1280 x 1024 at 96 dots per inch unless a test
// (or the emulator) sets others, or the module's windows are owned by a real
// window of a desktop, whose screen they then follow. Used by the window layer.
#pragma once

#include <cstdint>

namespace roundup::platform {

struct ScreenMetrics {
  int width = 1280;
  int height = 1024;
  int dots_per_inch = 96;
  // The part of the screen not taken by task bars; the whole screen when
  // left empty.
  int work_left = 0;
  int work_top = 0;
  int work_width = 0;
  int work_height = 0;
};

ScreenMetrics GetScreenMetrics();
void SetScreenMetrics(const ScreenMetrics& metrics);
void ResetScreenMetrics();

// Whether `window` is a real window of this process (never on systems whose
// windows the module does not drive).
bool IsWindowOfThisProcess(std::uintptr_t window);
// While on, and no test has set metrics, the metrics are the system's.
void FollowSystemScreen(bool on);
// The system's screen now (the defaults where there is none to ask).
ScreenMetrics SystemScreenMetrics();

}  // namespace roundup::platform
