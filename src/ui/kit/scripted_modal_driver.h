// A modal driver that plays a fixed script of operator actions, one per turn
// of a modal loop, and lets time pass through a function the owner gives (a
// test moves its replacement clock). When the script runs out it gives up, so
// the form's own time-out or Cancel decides. For tests and the host emulator.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/modal_driver.h"

namespace roundup::kit {

class ScriptedModalDriver : public ModalDriver {
 public:
  explicit ScriptedModalDriver(std::function<void(int milliseconds)> pass_time = nullptr)
      : pass_time_(std::move(pass_time)) {}

  ScriptedModalDriver& Then(ModalAction action) {
    script_.push_back(std::move(action));
    return *this;
  }
  bool finished() const { return script_.empty(); }
  std::size_t remaining() const { return script_.size(); }

  // One line per action taken: "<form name>: <action>".
  const std::vector<std::string>& log() const { return log_; }

  ModalAction NextAction(Form& form) override;
  void PassTime(int milliseconds) override {
    if (pass_time_) pass_time_(milliseconds);
  }
  std::string ChooseMenuItem(PopupMenu& menu) override;

 private:
  std::function<void(int)> pass_time_;
  std::deque<ModalAction> script_;
  std::vector<std::string> log_;
};

}  // namespace roundup::kit
