// The order window's keyboard: the keys the window sees before its controls,
// Tab and Enter between the fields with their exit handlers, the Alt
// accelerators, the focus changes that run exit handlers and the message that
// turns the pages.
#include "ui/window_requests.h"
#include "ui/fm_custom_mtf.h"
#include "ui/kit/memo.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/tab_strip.h"

namespace roundup {
namespace {

std::int32_t ShiftBits(kit::ShiftState shift) {
  std::int32_t bits = 0;
  if (shift.shift) bits |= shift_state::kShift;
  if (shift.alt) bits |= shift_state::kAlt;
  if (shift.ctrl) bits |= shift_state::kCtrl;
  return bits;
}

bool IsFunctionKey(kit::Key key) { return key >= kit::keys::kF1 && key <= kit::keys::kF24; }

}  // namespace

void TfmCustomMTF::key_down_event(kit::Key& key, kit::ShiftState shift) {
  kit::Form::key_down_event(key, shift);
  if (key != 0) FormKeyDown(key, shift);
}

void TfmCustomMTF::key_up_event(kit::Key& key, kit::ShiftState shift) {
  kit::Form::key_up_event(key, shift);
  if (key != 0) FormKeyUp(key, shift);
}

void TfmCustomMTF::FormKeyDown(kit::Key& key, kit::ShiftState shift) {
  namespace keys = kit::keys;
  if (key == keys::kPause || key == keys::kApps) {
    if (current_blank_) {
      const kit::Panel& header = pnlHeader();
      kit::Point corner{header.left(), header.bounds().bottom()};
      if (kit::Control* parent = header.parent_control()) corner = parent->ClientToScreen(corner);
      BlankMenu().Popup(corner);
    }
    key = 0;
    return;
  }
  if (key == keys::kAlt) {
    key = 0;
    return;
  }
  if (key == keys::kEscape) {
    BindBlank(nullptr);
    key = 0;
    return;
  }
  if (IsFunctionKey(key) || !shift.alt) {
    std::uint16_t code = key;
    if (SendKey(code, ShiftBits(shift))) key = 0;
    else key = code;
  }
}

void TfmCustomMTF::FormKeyUp(kit::Key& key, kit::ShiftState) {
  if (key == kit::keys::kAlt) key = 0;
}

bool TfmCustomMTF::dialog_key_event(kit::Key key, kit::ShiftState shift) {
  if (key == kit::keys::kTab || key == kit::keys::kReturn) return Navigate(key, shift);
  return kit::Form::dialog_key_event(key, shift);
}

bool TfmCustomMTF::Navigate(kit::Key key, kit::ShiftState shift) {
  const bool tab = key == kit::keys::kTab;
  kit::WinControl* focused = active_control();
  const auto* memo = dynamic_cast<const kit::Memo*>(focused);
  if (!focused || !focused->enabled() || (memo && (tab ? memo->want_tabs() : memo->want_returns())))
    return kit::Form::dialog_key_event(key, shift);

  last_focused_ = nullptr;
  kit::WinControl* next = nullptr;
  RunExitHandler(*focused, ExitReason::kNavigation, next);
  const bool forward = !tab || !shift.shift;
  if (tab) next = nullptr;
  if (next && next->CanFocus()) {
    FocusControl(next);
  } else if (kit::WinControl* following = FindNextControl(focused, forward, false, false);
             following && following != focused) {
    FocusControl(following);
  }
  return true;
}

bool TfmCustomMTF::sys_char_event(char ch) {
  // The character never goes on to the default handling (no beep, no menu).
  kit::Control* found = FindAccelerated(ch);
  if (!found) return true;
  kit::WinControl* target = TriggerAccelerator(*found);
  if (!target) return true;
  if (kit::WinControl* focused = active_control();
      focused && focused->IsShowing() && focused->IsEnabledInTree()) {
    kit::WinControl* next = nullptr;
    RunExitHandler(*focused, ExitReason::kNavigation, next);
  }
  if (target->CanFocus()) FocusControl(target);
  return true;
}

void TfmCustomMTF::focus_changed_event(kit::WinControl* previous) {
  kit::Form::focus_changed_event(previous);
  // A control entered inside this change (a view handing its focus on to an
  // edit) is still focused: it has not been left, so its exit handler waits.
  if (kit::WinControl* leaving = last_focused_; leaving && leaving != active_control()) {
    // Forgotten first, so that a handler moving the focus again does not
    // run it a second time.
    last_focused_ = nullptr;
    kit::WinControl* next = nullptr;
    RunExitHandler(*leaving, ExitReason::kFocusMoved, next);
  }
  last_focused_ = active_control();
}

bool TfmCustomMTF::message_event(kit::WindowMessage& message) {
  if (message.message == kNextPageMessage) {
    tbsPages().SelectNext(message.wparam == 0);
    message.result = 0;
    return true;
  }
  return kit::Form::message_event(message);
}

}  // namespace roundup
