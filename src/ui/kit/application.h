// The kit's module-wide state: the window handles it issues, the active form,
// the stack of modal forms and the driver that answers them, the timers and the
// application title. Everything is static and belongs to the host's
// user-interface thread.
//
// Exceptions. Operations that a caller starts (pressing a key, clicking,
// focusing, setting a text) let an exception of a handler they raised pass to
// that caller, with the kit's own state left consistent; the window procedure
// or export above the caller catches it. The kit's own loops, which have no
// caller to hand it to (ProcessTimers and the modal loop of Form::ShowModal,
// which stand for the platform's message loop), catch it and give it to the
// exception handler set here (by default it is dropped) and carry on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace roundup::kit {

class Form;
class ModalDriver;
class Timer;

class Application {
 public:
  // The module clock in whole milliseconds.
  static std::int64_t ClockMilliseconds();

  // Fires every timer whose time has come, each once, in order of due time.
  static void ProcessTimers();
  // The earliest due time of a running timer, if any.
  static std::optional<std::int64_t> NextTimerDue();

  // The driver that answers modal forms (not owned; nullptr for none).
  static ModalDriver* modal_driver();
  static void SetModalDriver(ModalDriver* driver);
  // The modal forms, innermost last.
  static const std::vector<Form*>& modal_stack();

  static Form* active_form();
  static Form* FindForm(std::uint32_t handle);

  // The application's title (the custom message dialog's caption).
  static const std::string& title();
  static void SetTitle(std::string title);

  // Every form that exists, in order of their handles.
  static std::vector<Form*> Forms();

  // Called whenever the windows may look different to the operator: after
  // the host's outermost message and when a modal form has been shown (the
  // pictures of the windows follow it). Never throws.
  static void SetWindowsChangedHook(std::function<void()> hook);
  static void WindowsMayHaveChanged() noexcept;

  static void SetExceptionHandler(std::function<void(std::exception_ptr)> handler);
  // Gives an exception to the handler; never throws.
  static void HandleException(std::exception_ptr error) noexcept;

 private:
  friend class Form;
  friend class Timer;
  static std::uint32_t RegisterForm(Form& form);
  static void UnregisterForm(Form& form);
  static void SetActiveForm(Form* form);
  static void PushModal(Form& form);
  static void PopModal(Form& form);
  static int NextZOrder();
  static void RegisterTimer(Timer& timer);
  static void UnregisterTimer(Timer& timer);
};

// Installs a driver for the lifetime of a scope and restores the previous one.
class ScopedModalDriver {
 public:
  explicit ScopedModalDriver(ModalDriver& driver) : previous_(Application::modal_driver()) {
    Application::SetModalDriver(&driver);
  }
  ~ScopedModalDriver() { Application::SetModalDriver(previous_); }
  ScopedModalDriver(const ScopedModalDriver&) = delete;
  ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

 private:
  ModalDriver* previous_;
};

}  // namespace roundup::kit
