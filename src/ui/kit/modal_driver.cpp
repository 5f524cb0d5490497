/*
 * Plays a prepared queue of operator actions to modal windows and popup menus, logging each
 * answer. Forms and menus draw on the same queue, so its order must match the order in which they
 * ask.
 */
#include "ui/kit/modal_driver.h"

#include "ui/kit/component.h"
#include "ui/kit/form.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/scripted_modal_driver.h"

namespace roundup::kit {

std::string ModalAction::Describe() const {
  switch (kind) {
    case Kind::kGiveUp: return "give up";
    case Kind::kPressKey: return "press " + ShortCutText({key, shift});
    case Kind::kType: return "type " + QuoteForDump(text);
    case Kind::kPressAlt: return "press Alt+" + QuoteForDump(text);
    case Kind::kClick: return "click " + target;
    case Kind::kClickItem: return Numbered("click " + target + " item ", index);
    case Kind::kDoubleClickItem: return Numbered("double-click " + target + " item ", index);
    case Kind::kWait: return Numbered("wait ", milliseconds) + " ms";
    case Kind::kClose: return Numbered("close with ", result);
    case Kind::kChooseMenuItem: return "choose " + target;
  }
  return "?";
}

ModalAction ScriptedModalDriver::NextAction(Form& form) {
  // A menu choice at the front is left in the queue for ChooseMenuItem, and the form is told to
  // give up.
  if (script_.empty() || script_.front().kind == ModalAction::Kind::kChooseMenuItem) {
    log_.push_back(form.name() + ": give up");
    return ModalAction::GiveUp();
  }
  ModalAction next = std::move(script_.front());
  script_.pop_front();
  log_.push_back(form.name() + ": " + next.Describe());
  return next;
}

std::string ScriptedModalDriver::ChooseMenuItem(PopupMenu& menu) {
  // Likewise, an action meant for a form stays queued and the menu closes without a choice.
  if (script_.empty() || script_.front().kind != ModalAction::Kind::kChooseMenuItem) {
    log_.push_back(menu.name() + ": close");
    return {};
  }
  // Moved out before pop_front destroys the entry.
  std::string item = std::move(script_.front().target);
  script_.pop_front();
  log_.push_back(menu.name() + ": choose " + item);
  return item;
}

}  // namespace roundup::kit
