/*
 * Chooses which screen metrics the rest of the module sees, from one shared state. Metrics set by
 * hand win over the system's even while following is on. A reset drops them but leaves the follow
 * switch alone.
 */
#include "platform/screen.h"

namespace roundup::platform {
namespace {
struct ScreenState {
  ScreenMetrics metrics;
  bool set = false;     // by a test or the emulator
  bool follow = false;  // the system's screen
};
ScreenState& Current() {
  static ScreenState state;
  return state;
}
}  // namespace

ScreenMetrics GetScreenMetrics() {
  const ScreenState& s = Current();
  return s.follow && !s.set ? SystemScreenMetrics() : s.metrics;
}
void SetScreenMetrics(const ScreenMetrics& metrics) {
  Current().metrics = metrics;
  Current().set = true;
}
void ResetScreenMetrics() {
  Current().metrics = ScreenMetrics{};
  Current().set = false;
}
void FollowSystemScreen(bool on) { Current().follow = on; }

}  // namespace roundup::platform
