/*
 * Keeps the timer's next due time on the application's clock and tells the window system, when
 * there is one, about changes that can move the earliest due time.
 */
#include "ui/kit/timer.h"

#include "ui/kit/application.h"
#include "ui/kit/window_system.h"

namespace roundup::kit {

Timer::Timer() {
  Application::RegisterTimer(*this);
  Restart();
}

Timer::~Timer() {
  Application::UnregisterTimer(*this);
  if (WindowSystem* ws = PlatformWindowSystem()) ws->TimersChanged();
}

void Timer::Restart() {
  next_due_ = Application::ClockMilliseconds() + interval_;
  if (WindowSystem* ws = PlatformWindowSystem()) ws->TimersChanged();
}

void Timer::SetInterval(int milliseconds) {
  interval_ = milliseconds < 0 ? 0 : milliseconds;
  Restart();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  if (on) Restart();
  else if (WindowSystem* ws = PlatformWindowSystem()) ws->TimersChanged();
}

void Timer::Fire() {
  // The restart comes first, so a handler that runs a loop processing timers does not find this
  // one still due.
  Restart();
  timer_event();
}

void Timer::Describe(DumpEntry& entry) const {
  entry.attributes.push_back(Numbered("interval=", interval_));
  if (!enabled_) entry.attributes.push_back("disabled");
}

}  // namespace roundup::kit
