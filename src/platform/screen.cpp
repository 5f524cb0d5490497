#include "platform/screen.h"

namespace roundup::platform {
namespace {
ScreenMetrics& Current() {
  static ScreenMetrics metrics;
  return metrics;
}
}  // namespace

ScreenMetrics GetScreenMetrics() { return Current(); }
void SetScreenMetrics(const ScreenMetrics& metrics) { Current() = metrics; }
void ResetScreenMetrics() { Current() = ScreenMetrics{}; }

}  // namespace roundup::platform
