/*
 * Keeps each control's tab list in step with its window-control children and uses it to number,
 * reorder and search them for focus. Adding or removing a child edits tab_list_; FindNextControl
 * flattens those lists depth first and asks CanFocus about the candidates. Moving the focus itself
 * is left to the form, while key presses go to the event first and to the default handling after
 * it.
 */
#include "ui/kit/win_control.h"

#include <algorithm>

#include "ui/kit/form.h"

namespace roundup::kit {

WinControl::WinControl() = default;

int WinControl::tab_order() const {
  auto* p = dynamic_cast<WinControl*>(parent());
  if (!p) return -1;
  auto it = std::find(p->tab_list_.begin(), p->tab_list_.end(), this);
  return it == p->tab_list_.end() ? -1 : static_cast<int>(it - p->tab_list_.begin());
}

void WinControl::SetTabOrder(int order) {
  auto* p = dynamic_cast<WinControl*>(parent());
  if (!p) return;
  auto& list = p->tab_list_;
  // Taken out before the clamp, so order counts positions among the remaining siblings: in A B C,
  // moving A to 5 clamps to 2 and gives B C A.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void WinControl::CollectTabOrder(std::vector<WinControl*>& out) const {
  for (WinControl* c : tab_list_) {
    out.push_back(c);
    c->CollectTabOrder(out);
  }
}

std::vector<WinControl*> WinControl::TabOrderList() const {
  std::vector<WinControl*> out;
  CollectTabOrder(out);
  return out;
}

WinControl* WinControl::FindNextControl(WinControl* current, bool forward, bool check_tab_stop,
                                        bool check_parent) const {
  std::vector<WinControl*> list = TabOrderList();
  const int count = static_cast<int>(list.size());
  if (count == 0) return nullptr;
  auto found = std::find(list.begin(), list.end(), current);
  // A current that is not in the list starts at the far end, so the first step lands on index 0
  // going forward and, with 4 entries, on (0 + 4 - 1) % 4 = 3 going backward.
  int start = found == list.end() ? (forward ? count - 1 : 0) : static_cast<int>(found - list.begin());
  int i = start;
  // The start index is tested last, so current itself is returned when no other control qualifies.
  do {
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    WinControl* c = list[i];
    if (c->CanFocus() && (!check_tab_stop || c->tab_stop_) && (!check_parent || c->parent() == this))
      return c;
  } while (i != start);
  return nullptr;
}

bool WinControl::CanFocus() const {
  for (const Control* c = this; c; c = c->parent_control()) {
    if (!c->enabled()) return false;
    // Tested between enabled() and visible(): a disabled form blocks the focus, a hidden one does
    // not.
    if (c->IsFormLevel()) return true;
    if (!c->visible()) return false;
  }
  return true;
}

bool WinControl::Focused() const {
  Form* f = form();
  return f && f->active_control() == this;
}

bool WinControl::SetFocus() {
  Form* f = form();
  return f && f->FocusControl(this);
}

bool WinControl::WantsKey(Key key, ShiftState) const {
  switch (key) {
    case keys::kTab:
    case keys::kReturn:
    case keys::kEscape:
    case keys::kLeft:
    case keys::kRight:
    case keys::kUp:
    case keys::kDown:
      return false;
    default:
      return true;
  }
}

void WinControl::HandleKeyDown(Key& key, ShiftState shift) {
  key_down_event(key, shift);
  if (key != 0) DefaultKeyDown(key, shift);
}

void WinControl::HandleKeyUp(Key& key, ShiftState shift) { key_up_event(key, shift); }

void WinControl::HandleKeyPress(char& ch) {
  key_press_event(ch);
  if (ch != 0) DefaultKeyPress(ch);
}

void WinControl::child_added_event(Component& child) {
  Control::child_added_event(child);
  if (auto* w = dynamic_cast<WinControl*>(&child)) tab_list_.push_back(w);
}

void WinControl::child_removed_event(Component& child) {
  // Compared by address without a cast, so a child that is not a WinControl simply matches
  // nothing.
  tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), &child), tab_list_.end());
  Control::child_removed_event(child);
}

}  // namespace roundup::kit
