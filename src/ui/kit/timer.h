// A timer on the module clock (platform::Now). It does not tick by itself:
// Application::ProcessTimers fires the timers that fell due, and a modal loop
// does so as its driver lets time pass. A timer due several intervals over
// fires once, as the platform coalesces its timer messages. An interval of 0
// never fires.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/kit/component.h"

namespace roundup::kit {

class Timer : public Component {
 public:
  Timer();
  ~Timer() override;
  std::string_view Kind() const override { return "Timer"; }

  int interval() const { return interval_; }
  // Restarts the count from now.
  void SetInterval(int milliseconds);
  bool enabled() const { return enabled_; }
  // Enabling restarts the count from now.
  void SetEnabled(bool on);

  // When the timer falls due next, in milliseconds of the module clock.
  std::int64_t next_due() const { return next_due_; }
  bool running() const { return enabled_ && interval_ > 0; }

  // Raises the timer event now and restarts the count (the kit's loops call it).
  void Fire();

  std::function<void(Timer&)> on_timer;

  void Describe(DumpEntry& entry) const override;

 protected:
  virtual void timer_event() {
    if (on_timer) on_timer(*this);
  }

 private:
  void Restart();

  int interval_ = 1000;
  bool enabled_ = true;
  std::int64_t next_due_ = 0;
};

}  // namespace roundup::kit
