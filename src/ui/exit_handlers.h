// Exit handlers of an order window's fields: each control may have one
// handler that runs when the operator leaves it, by keyboard navigation or an
// accelerator (reason 0, when the handler may propose the control that gets
// the focus next) or because the focus moved or the edit is committed
// (reason 1). Owned by the order window; host's user-interface thread only.
#pragma once

#include <functional>
#include <map>

namespace roundup {

namespace kit {
class WinControl;
}

enum class ExitReason : int {
  kNavigation = 0,  // Tab, Enter or an Alt accelerator
  kFocusMoved = 1,  // the focus moved elsewhere, or the window commits the edit
};

// A handler: the control left, the reason, and the proposal of the next control
// (in: none; out: a control, or left as none).
using ExitHandler = std::function<void(kit::WinControl& control, ExitReason reason,
                                       kit::WinControl*& next)>;

// One registered handler.
class tExitProcHolder {
 public:
  explicit tExitProcHolder(ExitHandler handler) : handler_(std::move(handler)) {}
  void Run(kit::WinControl& control, ExitReason reason, kit::WinControl*& next) const {
    handler_(control, reason, next);
  }

 private:
  ExitHandler handler_;
};

// The handlers of one window, keyed by control.
class tExitHandlers {
 public:
  // Registers or replaces the handler of `control`; an empty handler is refused.
  bool Register(const kit::WinControl& control, ExitHandler handler);
  const tExitProcHolder* Find(const kit::WinControl& control) const;
  int Count() const { return static_cast<int>(holders_.size()); }
  void Clear() { holders_.clear(); }

 private:
  std::map<const kit::WinControl*, tExitProcHolder> holders_;
};

}  // namespace roundup
