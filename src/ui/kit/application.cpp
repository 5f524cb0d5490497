/*
 * Holds the kit's shared state in one object and offers it through static functions. Forms and
 * timers enter themselves in the registries and must leave them before they die, because only
 * plain pointers are kept. ProcessTimers works from the timer registry, and exceptions thrown by
 * timers end in HandleException. There is no locking.
 */
#include "ui/kit/application.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/clock.h"
#include "ui/kit/form.h"
#include "ui/kit/timer.h"
#include "ui/kit/window_system.h"

namespace roundup::kit {
namespace {

// The pointers in here are borrowed; nothing in this state deletes a form, a timer or the driver.
struct State {
  std::map<std::uint32_t, Form*> forms;
  std::function<void()> windows_changed;
  bool in_windows_changed = false;
  std::uint32_t next_handle = 0x00010000;
  Form* active = nullptr;
  std::vector<Form*> modal_stack;
  ModalDriver* driver = nullptr;
  std::string title;
  std::function<void(std::exception_ptr)> exception_handler;
  int z_order = 0;
  // Timers by registration number, so that one destroyed by another's handler
  // is not fired.
  std::map<std::uint64_t, Timer*> timers;
  std::uint64_t next_timer = 1;
};

// The state is built on first use, so code running during static initialisation can already call
// in.
State& S() {
  static State state;
  return state;
}

}  // namespace

std::int64_t Application::ClockMilliseconds() {
  // A day has 86400000 milliseconds and the clock counts days, so 0.5 becomes 43200000. Rounding,
  // not truncating, keeps a tiny floating-point error from losing a millisecond.
  return static_cast<std::int64_t>(std::llround(platform::Now() * 86400000.0));
}

void Application::ProcessTimers() {
  const std::int64_t now = ClockMilliseconds();
  // Numbers are collected, not pointers, because a handler may destroy other timers or add new
  // ones while the list is worked through. A timer added by a handler waits for the next call.
  std::vector<std::pair<std::int64_t, std::uint64_t>> due;
  for (const auto& [id, timer] : S().timers)
    if (timer->running() && timer->next_due() <= now) due.emplace_back(timer->next_due(), id);
  // Timers due at the same moment fire in order of registration, since the number is the second
  // half of the pair.
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    auto it = S().timers.find(id);
    if (it == S().timers.end()) continue;
    Timer* timer = it->second;
    // An earlier handler may have stopped this timer or moved its due time, so both conditions are
    // tested again.
    if (!timer->running() || timer->next_due() > now) continue;
    try {
      timer->Fire();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
}

std::optional<std::int64_t> Application::NextTimerDue() {
  std::optional<std::int64_t> best;
  for (const auto& [id, timer] : S().timers)
    if (timer->running() && (!best || timer->next_due() < *best)) best = timer->next_due();
  return best;
}

ModalDriver* Application::modal_driver() { return S().driver; }
void Application::SetModalDriver(ModalDriver* driver) { S().driver = driver; }
const std::vector<Form*>& Application::modal_stack() { return S().modal_stack; }

Form* Application::active_form() { return S().active; }

Form* Application::FindForm(std::uint32_t handle) {
  auto it = S().forms.find(handle);
  return it == S().forms.end() ? nullptr : it->second;
}

const std::string& Application::title() { return S().title; }
void Application::SetTitle(std::string title) { S().title = std::move(title); }

void Application::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  S().exception_handler = std::move(handler);
}

void Application::HandleException(std::exception_ptr error) noexcept {
  try {
    if (S().exception_handler) S().exception_handler(error);
  } catch (...) {
    // A handler that fails has nowhere further to go.
  }
}

std::vector<Form*> Application::Forms() {
  std::vector<Form*> out;
  for (const auto& [handle, form] : S().forms) out.push_back(form);
  return out;
}

void Application::SetWindowsChangedHook(std::function<void()> hook) {
  S().windows_changed = std::move(hook);
}

void Application::WindowsMayHaveChanged() noexcept {
  if (WindowSystem* ws = PlatformWindowSystem()) {
    try {
      ws->WindowsChanged();
    } catch (...) {
    }
  }
  State& s = S();
  // A hook that causes another call to this function returns here instead of recursing; the
  // platform's window system is still told each time.
  if (!s.windows_changed || s.in_windows_changed) return;
  s.in_windows_changed = true;
  try {
    s.windows_changed();
  } catch (...) {
    // Pictures are for people watching; the operator's work goes on.
  }
  s.in_windows_changed = false;
}

std::uint32_t Application::RegisterForm(Form& form) {
  State& s = S();
  std::uint32_t handle;
  // The first form gets 0x00010000. After 0xFFFFFFFF the counter starts there again, and handles
  // of forms that still exist are skipped.
  do {
    handle = s.next_handle++;
    if (s.next_handle == 0) s.next_handle = 0x00010000;
  } while (handle == 0 || s.forms.count(handle));
  s.forms[handle] = &form;
  return handle;
}

void Application::UnregisterForm(Form& form) {
  State& s = S();
  s.forms.erase(form.handle());
  // The active form and the modal stack must forget the form too, or they would keep a pointer to
  // a destroyed object.
  if (s.active == &form) s.active = nullptr;
  s.modal_stack.erase(std::remove(s.modal_stack.begin(), s.modal_stack.end(), &form),
                      s.modal_stack.end());
}

void Application::SetActiveForm(Form* form) { S().active = form; }

void Application::PushModal(Form& form) { S().modal_stack.push_back(&form); }

void Application::PopModal(Form& form) {
  auto& stack = S().modal_stack;
  // The form is removed wherever it stands, not just from the top, so modal forms may end out of
  // order.
  stack.erase(std::remove(stack.begin(), stack.end(), &form), stack.end());
}

int Application::NextZOrder() { return ++S().z_order; }

// Numbers are not handed out again, so a number in ProcessTimers' list cannot come to mean a
// different timer.
void Application::RegisterTimer(Timer& timer) { S().timers[S().next_timer++] = &timer; }

void Application::UnregisterTimer(Timer& timer) {
  auto& timers = S().timers;
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    if (it->second == &timer) {
      timers.erase(it);
      return;
    }
  }
}

}  // namespace roundup::kit
