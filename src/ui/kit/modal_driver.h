// Who answers a modal window. A window shown modally does not wait for a
// person: each turn of its loop asks the driver what the operator does next
// (press a key, type, click a component or an item, let time pass, close).
// Tests and the host emulator install a driver; with none, or when the driver
// gives up, the form's own timers run in simulated time and decide, and a form
// that nothing closes answers Cancel, so a modal window never blocks.
#pragma once

#include <string>

#include "ui/kit/keys.h"

namespace roundup::kit {

class Form;
class PopupMenu;

struct ModalAction {
  enum class Kind {
    kGiveUp,           // let the form's own time-out or Cancel decide
    kPressKey,         // key with modifiers
    kType,             // characters of `text`
    kPressAlt,         // Alt with the character text[0] (accelerators)
    kClick,            // the component named `target` (focus first, then click)
    kClickItem,        // item `index` of the list, tab strip ... named `target`
    kDoubleClickItem,  // double click on item `index` of `target`
    kWait,             // let `milliseconds` pass on the module clock
    kClose,            // close with modal result `result` (0: as the close box does)
    kChooseMenuItem,   // only for popup menus: the item named `target`
  };
  Kind kind = Kind::kGiveUp;
  Key key = 0;
  ShiftState shift{};
  std::string text;
  std::string target;
  int index = -1;
  int milliseconds = 0;
  int result = 0;

  static ModalAction GiveUp() { return {}; }
  static ModalAction PressKey(Key key, ShiftState shift = {}) {
    ModalAction a;
    a.kind = Kind::kPressKey;
    a.key = key;
    a.shift = shift;
    return a;
  }
  static ModalAction Type(std::string text) {
    ModalAction a;
    a.kind = Kind::kType;
    a.text = std::move(text);
    return a;
  }
  static ModalAction PressAlt(char ch) {
    ModalAction a;
    a.kind = Kind::kPressAlt;
    a.text = std::string(1, ch);
    return a;
  }
  static ModalAction Click(std::string target) {
    ModalAction a;
    a.kind = Kind::kClick;
    a.target = std::move(target);
    return a;
  }
  static ModalAction ClickItem(std::string target, int index) {
    ModalAction a;
    a.kind = Kind::kClickItem;
    a.target = std::move(target);
    a.index = index;
    return a;
  }
  static ModalAction DoubleClickItem(std::string target, int index) {
    ModalAction a = ClickItem(std::move(target), index);
    a.kind = Kind::kDoubleClickItem;
    return a;
  }
  static ModalAction Wait(int milliseconds) {
    ModalAction a;
    a.kind = Kind::kWait;
    a.milliseconds = milliseconds;
    return a;
  }
  static ModalAction Close(int result = 0) {
    ModalAction a;
    a.kind = Kind::kClose;
    a.result = result;
    return a;
  }
  static ModalAction ChooseMenuItem(std::string item) {
    ModalAction a;
    a.kind = Kind::kChooseMenuItem;
    a.target = std::move(item);
    return a;
  }

  // "press Esc", "type \"12\"", "click btnOK", "wait 1000 ms" ... for transcripts.
  std::string Describe() const;
};

class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // What the operator does next in `form`, the topmost modal window.
  virtual ModalAction NextAction(Form& form) = 0;
  // Moves the module clock forward; the loop then fires the timers that fell due.
  virtual void PassTime(int milliseconds) = 0;
  // The item the operator picks from an opened popup menu (by component name),
  // or empty to close it without a choice.
  virtual std::string ChooseMenuItem(PopupMenu& menu) = 0;
};

}  // namespace roundup::kit
