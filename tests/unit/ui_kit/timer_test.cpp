/*
 * Drives the kit's timers by hand: a fake clock is moved forward and Application::ProcessTimers
 * then runs the handlers that are due, so nothing waits in real time. Each test makes the clock
 * before the form that owns the timers. Handlers count into locals, and the counts are compared
 * after each pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "fake_clock.h"
#include "ui/kit/application.h"
#include "ui/kit/form.h"
#include "ui/kit/timer.h"

namespace roundup::kit {
namespace {

TEST(Timer, FiresOnlyWhenDueOnTheModuleClockAndOnceForSeveralIntervals) {
  testing::FakeClock clock;
  Form form;
  auto& timer = form.Add<Timer>("tmr");
  timer.SetInterval(500);
  int ticks = 0;
  timer.on_timer = [&](Timer&) { ++ticks; };
  clock.Advance(499);
  Application::ProcessTimers();
  EXPECT_EQ(ticks, 0);
  clock.Advance(1);
  Application::ProcessTimers();
  Application::ProcessTimers();
  EXPECT_EQ(ticks, 1);
  clock.Advance(5000);  // ten intervals late: coalesced into one tick
  Application::ProcessTimers();
  EXPECT_EQ(ticks, 2);
  // The next tick is counted from the late pass: from a start at 0 the clock now stands at 5500
  // and the due time is 6000.
  EXPECT_EQ(timer.next_due(), Application::ClockMilliseconds() + 500);
}

TEST(Timer, DisabledOrZeroIntervalTimersDoNotFireAndEnablingRestartsTheCount) {
  testing::FakeClock clock;
  Form form;
  auto& timer = form.Add<Timer>("tmr");
  int ticks = 0;
  timer.on_timer = [&](Timer&) { ++ticks; };
  timer.SetEnabled(false);
  clock.Advance(2000);
  Application::ProcessTimers();
  timer.SetEnabled(true);
  // No interval was set, so the default of 1000 ms applies; had the 2000 ms spent disabled
  // counted, this pass would fire.
  clock.Advance(999);
  Application::ProcessTimers();
  EXPECT_EQ(ticks, 0);
  timer.SetInterval(0);
  clock.Advance(5000);
  Application::ProcessTimers();
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(timer.running());
}

TEST(Timer, ATimerDestroyedByAnotherTimersHandlerIsNotFired) {
  testing::FakeClock clock;
  Form form;
  auto& first = form.Add<Timer>("first");
  auto& second = form.Add<Timer>("second");
  int second_ticks = 0;
  second.on_timer = [&](Timer&) { ++second_ticks; };
  // Both timers fall due in the same pass, so the pass must notice that second is gone before
  // reaching it.
  first.on_timer = [&](Timer&) { form.Destroy(second); };
  clock.Advance(1000);
  Application::ProcessTimers();
  EXPECT_EQ(second_ticks, 0);
  EXPECT_EQ(form.Find<Timer>("second"), nullptr);
}

TEST(Timer, AFailingHandlerDoesNotStopTheOthers) {
  testing::FakeClock clock;
  int errors = 0;
  Application::SetExceptionHandler([&](std::exception_ptr) { ++errors; });
  Form form;
  auto& bad = form.Add<Timer>("bad");
  auto& good = form.Add<Timer>("good");
  bad.on_timer = [](Timer&) { throw std::runtime_error("x"); };
  int ticks = 0;
  good.on_timer = [&](Timer&) { ++ticks; };
  clock.Advance(1000);
  EXPECT_NO_THROW(Application::ProcessTimers());
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(ticks, 1);
  // The handler is shared by the whole application and refers to the local errors, so it is taken
  // out before that local dies.
  Application::SetExceptionHandler(nullptr);
}

}  // namespace
}  // namespace roundup::kit
