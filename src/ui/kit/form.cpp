/*
 * Runs a window: its frame and client size, focus, activation, modal loop, and the routing of keys
 * and clicks to its controls. ShowModal shows and activates the form, then waits until
 * modal_result_ is set, be it by the window system's own loop, a modal driver's actions or the
 * form's timers in simulated time. A key passes shortcuts, then dialog keys, then the form's
 * preview, then the focused control. Focus changes go through FocusControl, where the control
 * being left can refuse.
 */
#include "ui/kit/form.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "ui/kit/application.h"
#include "ui/kit/button.h"
#include "ui/kit/control_painting.h"
#include "ui/kit/group_box.h"
#include "ui/kit/label.h"
#include "ui/kit/modal_driver.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/radio_button.h"
#include "ui/kit/timer.h"
#include "ui/kit/window_system.h"

namespace roundup::kit {
namespace {

// A driver that never lets its form close would otherwise spin for ever.
constexpr int kMaxModalSteps = 10000;
// Simulated time a form may wait for its own timers when nobody answers it.
constexpr std::int64_t kMaxSimulatedMilliseconds = 24LL * 3600 * 1000;
// The firings are bounded as well as the time, because a timer with interval 0 would never advance
// the simulated time.
constexpr int kMaxSimulatedTicks = 100000;

// The keys dialog_key_event handles. A key handled there but missing here would never reach it.
bool IsDialogKey(Key key) {
  switch (key) {
    case keys::kTab:
    case keys::kReturn:
    case keys::kEscape:
    case keys::kLeft:
    case keys::kRight:
    case keys::kUp:
    case keys::kDown:
      return true;
    default:
      return false;
  }
}

void CollectTimers(const Component& c, std::vector<Timer*>& out) {
  for (const auto& child : c.children()) {
    if (auto* t = dynamic_cast<Timer*>(child.get())) out.push_back(t);
    CollectTimers(*child, out);
  }
}

// Depth-first search for the first cancel or default button. A matching button that cannot take
// the focus is passed over and the search goes on.
Button* FindButton(const Control& c, bool cancel) {
  for (Control* child : c.ChildControls()) {
    if (auto* b = dynamic_cast<Button*>(child)) {
      if ((cancel ? b->cancel() : b->is_default()) && b->CanFocus()) return b;
    }
    if (Button* found = FindButton(*child, cancel)) return found;
  }
  return nullptr;
}

}  // namespace

Form::Form() {
  handle_ = Application::RegisterForm(*this);
  // Controls start out visible, so a form has to be hidden explicitly until it is shown.
  SetVisible(false);
  SetTabStop(false);
}

// The window system hears of it first, while the form is still whole. Destroying the children here
// rather than in a base destructor means Form's members and its ForgetReference are still there
// while they go.
Form::~Form() {
  if (WindowSystem* ws = PlatformWindowSystem()) ws->FormDestroyed(*this);
  DestroyChildren();
  Application::UnregisterForm(*this);
}

void Form::SetBorder(FormBorder border) {
  // FrameWidth and CaptionHeight depend on border_, so the client size is saved before the change
  // and the outer bounds are rebuilt around it afterwards.
  int cw = client_width_, ch = client_height_;
  border_ = border;
  SetClientSize(cw, ch);
}

int Form::FrameWidth() const {
  switch (border_) {
    case FormBorder::kNone: return 0;
    case FormBorder::kSizeable: return Screen::SizingFrame();
    default: return Screen::DialogFrame();
  }
}

int Form::CaptionHeight() const {
  switch (border_) {
    case FormBorder::kNone: return 0;
    case FormBorder::kToolWindow: return Screen::SmallCaptionHeight();
    default: return Screen::CaptionHeight();
  }
}

void Form::SetClientSize(int width, int height) {
  // With a frame of 3 and a caption of 19, a client area of 200 by 100 needs bounds of 206 by 125.
  // SetBounds does the reverse sum.
  SetBounds(left(), top(), width + 2 * FrameWidth(), height + 2 * FrameWidth() + CaptionHeight());
}

void Form::SetBounds(int l, int t, int w, int h) {
  // Stored before the base call, so that any layout it triggers finds the new client size. Bounds
  // smaller than the frame give a client size of 0.
  client_width_ = std::max(0, w - 2 * FrameWidth());
  client_height_ = std::max(0, h - 2 * FrameWidth() - CaptionHeight());
  Control::SetBounds(l, t, w, h);
  if (WindowSystem* ws = PlatformWindowSystem()) ws->BoundsChanged(*this);
}

void Form::SetRegion(std::vector<Rect> rects) {
  region_ = std::move(rects);
  if (WindowSystem* ws = PlatformWindowSystem()) ws->RegionChanged(*this);
}

std::uintptr_t Form::window_handle() const {
  WindowSystem* ws = PlatformWindowSystem();
  // The registration handle stands in when there is no window system or it has no native window
  // for this form.
  const std::uintptr_t native = ws ? ws->NativeWindow(*this) : 0;
  return native ? native : handle_;
}

Point Form::ClientOrigin() const {
  return {left() + FrameWidth(), top() + FrameWidth() + CaptionHeight()};
}

void Form::CenterOnScreen() {
  SetBounds((Screen::Width() - width()) / 2, (Screen::Height() - height()) / 2, width(), height());
}

// Only the client area scales; frame and caption are added at their own size. At 120 / 96 a client
// width of 200 becomes 250. PlaceAt stores the result without realigning the children.
void Form::ScaleOwnSize(const Rect&, int numerator, int denominator) {
  client_width_ = MulDiv(client_width_, numerator, denominator);
  client_height_ = MulDiv(client_height_, numerator, denominator);
  PlaceAt({left(), top(), client_width_ + 2 * FrameWidth(),
           client_height_ + 2 * FrameWidth() + CaptionHeight()});
}

void Form::ApplyScreenDpi() {
  if (dpi_applied_) return;
  // Set before scaling, and also when no scaling is needed, so a later call can never scale the
  // form twice.
  dpi_applied_ = true;
  if (scaled_ && Screen::PixelsPerInch() != 96) ScaleBy(Screen::PixelsPerInch(), 96);
}

// ---- focus ----

bool Form::FocusControl(WinControl* target) {
  // Returns whether the focus is at `target` or was moved there; nullptr takes the focus away from
  // every control.
  if (target == active_control_) return true;
  // An exit handler that tries to move the focus is refused, since the move that called it is
  // still undecided.
  if (in_exit_) return false;
  if (target && (target->form() != this || !target->CanFocus())) return false;
  WinControl* previous = active_control_;
  if (previous) {
    bool allow = true;
    in_exit_ = true;
    try {
      previous->exit_event(allow);
    } catch (...) {
      // Without this reset a throwing exit handler would leave every later focus change refused.
      in_exit_ = false;
      throw;
    }
    in_exit_ = false;
    if (!allow) return false;
    // The exit handler may have hidden or disabled the target in the meantime.
    if (target && !target->CanFocus()) return false;
  }
  // Set before enter_event, so the handler sees the new focus and, with in_exit_ cleared, may move
  // it on.
  active_control_ = target;
  if (target) target->enter_event();
  focus_changed_event(previous);
  return true;
}

bool Form::SelectNext(WinControl* current, bool forward, bool check_tab_stop) {
  WinControl* next = FindNextControl(current, forward, check_tab_stop, !check_tab_stop);
  return next && FocusControl(next);
}

void Form::ForgetReference(const Component& gone) {
  WinControl::ForgetReference(gone);
  // No exit event here: the control is going away, and only the pointer to it must not survive.
  if (active_control_ == &gone) active_control_ = nullptr;
}

// ---- showing and activation ----

void Form::visible_changed_event() {
  if (WindowSystem* ws = PlatformWindowSystem()) ws->VisibilityChanged(*this);
  if (visible()) {
    show_event();
  } else {
    // hide_event comes before the deactivation, so its handler still finds active_ as it was.
    hide_event();
    if (active_) Deactivate();
  }
}

void Form::Activate() {
  Form* previous = Application::active_form();
  if (previous == this && active_) return;
  if (previous && previous != this) {
    // The old form is fully inactive before its event runs. The event is given the form taking
    // over, where Deactivate passes nullptr.
    previous->active_ = false;
    Application::SetActiveForm(nullptr);
    previous->deactivate_event(this);
  }
  Application::SetActiveForm(this);
  active_ = true;
  z_order_ = Application::NextZOrder();
  // Only a form without a focused control looks for a first one; on later activations the focus
  // stays where it was.
  if (!active_control_) {
    if (WinControl* first = FindNextControl(nullptr, true, true, false)) FocusControl(first);
  }
  // The kit's state is settled before the platform hears of it: its answer
  // (the previous window's deactivation) finds this form active already.
  if (WindowSystem* ws = PlatformWindowSystem()) ws->Activated(*this);
  activate_event();
}

void Form::Deactivate() {
  if (!active_) return;
  active_ = false;
  if (Application::active_form() == this) Application::SetActiveForm(nullptr);
  deactivate_event(nullptr);
}

void Form::BringToFront() {
  z_order_ = Application::NextZOrder();
  if (WindowSystem* ws = PlatformWindowSystem()) ws->BroughtToFront(*this);
}

void Form::Close() {
  // A modal form is not hidden here: setting the result ends the loop and ShowModal hides it. A
  // result already chosen, for instance by a close_event handler, is kept.
  close_event();
  if (modal_) {
    if (modal_result_ == modal_results::kNone) modal_result_ = modal_results::kCancel;
  } else {
    Hide();
  }
}

// ---- modal showing ----

int Form::ShowModal() {
  // A form already in its modal loop is not started a second time.
  if (modal_) return modal_results::kCancel;
  Form* previous = Application::active_form();
  // The handle is kept instead of the pointer because the previous form may be destroyed during
  // the loop; it is looked up again at the end.
  const std::uint32_t previous_handle = previous && previous != this ? previous->handle() : 0;
  modal_ = true;
  modal_result_ = modal_results::kNone;
  Application::PushModal(*this);
  auto finish = [this] {
    modal_ = false;
    Application::PopModal(*this);
  };
  try {
    Show();
    Activate();
    Application::WindowsMayHaveChanged();
    RunModalLoop();
  } catch (...) {
    // Needed on this path too: a form left marked modal would answer every later ShowModal with
    // kCancel.
    finish();
    throw;
  }
  finish();
  // Read before Hide, whose handlers could still change modal_result_.
  const int result = modal_result_;
  Hide();
  if (Form* p = Application::FindForm(previous_handle)) p->Activate();
  return result;
}

void Form::RunModalLoop() {
  // On a desktop with nobody scripting the operator, the operator answers.
  if (!Application::modal_driver()) {
    // True means the window system has run the whole loop; otherwise the steps below take over.
    if (WindowSystem* ws = PlatformWindowSystem(); ws && ws->RunModalLoop(*this)) return;
  }
  int steps = 0;
  while (modal_result_ == modal_results::kNone) {
    ModalAction action;
    if (ModalDriver* driver = Application::modal_driver()) {
      try {
        action = driver->NextAction(*this);
      } catch (...) {
        Application::HandleException(std::current_exception());
        // A driver that throws counts as giving up, so the loop does not go on asking it.
        action = ModalAction::GiveUp();
      }
    }
    // Neither action can answer a form, so the form's own timers get the chance to close it.
    if (action.kind == ModalAction::Kind::kGiveUp ||
        action.kind == ModalAction::Kind::kChooseMenuItem) {
      AnswerInSimulatedTime();
      return;
    }
    // An exception from a handler is reported and the loop goes on, so one failing action does not
    // end the dialog.
    try {
      PerformAction(action);
    } catch (...) {
      Application::HandleException(std::current_exception());
    }
    if (++steps >= kMaxModalSteps && modal_result_ == modal_results::kNone)
      modal_result_ = modal_results::kCancel;
  }
}

void Form::AnswerInSimulatedTime() {
  // The module clock does not move here: the form's own timers fire in order
  // of their simulated due times, as if the operator left the window alone.
  std::map<Timer*, std::int64_t> due;
  // Simulated milliseconds since the start. Timers of 300 and 500 fire at 300, 500, 600, 900 and
  // 1000.
  std::int64_t elapsed = 0;
  for (int ticks = 0; ticks < kMaxSimulatedTicks && modal_result_ == modal_results::kNone; ++ticks) {
    // Collected anew for each firing, because a handler may create, stop or destroy timers.
    std::vector<Timer*> timers;
    CollectTimers(*this, timers);
    std::map<Timer*, std::int64_t> next;
    Timer* soonest = nullptr;
    for (Timer* t : timers) {
      if (!t->running()) continue;
      auto it = due.find(t);
      // A timer not in `due`, whether new or restarted, waits a full interval from now. Stopped
      // and destroyed ones drop out, as only running timers are copied to `next`.
      std::int64_t when = it != due.end() ? it->second : elapsed + t->interval();
      next[t] = when;
      if (!soonest || when < next[soonest]) soonest = t;
    }
    due = std::move(next);
    if (!soonest || due[soonest] > kMaxSimulatedMilliseconds) break;
    elapsed = due[soonest];
    // Set before Fire, whose handler may destroy the timer; `soonest` is not touched afterwards.
    due[soonest] = elapsed + soonest->interval();
    try {
      soonest->Fire();
    } catch (...) {
      Application::HandleException(std::current_exception());
    }
  }
  // No timer answered within the limits, so the form counts as cancelled.
  if (modal_result_ == modal_results::kNone) modal_result_ = modal_results::kCancel;
}

void Form::WaitFor(int milliseconds) {
  ModalDriver* driver = Application::modal_driver();
  Application::ProcessTimers();
  int remaining = milliseconds;
  // Time passes in steps that end at the next due timer, so timers fire at their proper moments: a
  // wait of 1000 with one due in 300 first passes 300. A timer that sets the modal result ends the
  // wait early. Without a driver only the timers already due are processed.
  while (driver && remaining > 0 && modal_result_ == modal_results::kNone) {
    const std::int64_t now = Application::ClockMilliseconds();
    std::int64_t step = remaining;
    if (auto next = Application::NextTimerDue(); next && *next - now < step) step = *next - now;
    // An overdue timer would give a step of 0 or less, and the loop would make no progress.
    if (step < 1) step = 1;
    driver->PassTime(static_cast<int>(step));
    remaining -= static_cast<int>(step);
    Application::ProcessTimers();
  }
}

void Form::PerformAction(const ModalAction& action) {
  using K = ModalAction::Kind;
  auto find_target = [&]() -> Component* {
    // An empty target means the form itself.
    if (action.target.empty() || SameName(action.target, name())) return this;
    return FindComponent(action.target);
  };
  switch (action.kind) {
    case K::kPressKey: PressKey(action.key, action.shift); break;
    case K::kType: Type(action.text); break;
    case K::kPressAlt:
      if (!action.text.empty()) PressAlt(action.text.front());
      break;
    case K::kClick:
    case K::kClickItem:
    case K::kDoubleClickItem: {
      Component* target = find_target();
      // A target that was not found is nullptr and fails both casts, so the action does nothing.
      if (auto* control = dynamic_cast<Control*>(target)) {
        if (action.kind == K::kDoubleClickItem) DoubleClickControl(*control, action.index);
        else ClickControl(*control, action.kind == K::kClick ? -1 : action.index);
      } else if (auto* item = dynamic_cast<MenuItem*>(target)) {
        item->Click();
      }
      break;
    }
    case K::kWait: WaitFor(action.milliseconds); break;
    case K::kClose:
      // A given result is set directly, without going through Close and its close_event.
      if (action.result != modal_results::kNone) SetModalResult(action.result);
      else Close();
      break;
    case K::kGiveUp:
    case K::kChooseMenuItem:
      break;
  }
}

// ---- keyboard ----

WinControl* Form::KeyTarget() {
  // A focused control that can no longer take the focus gets no keys; the form receives them
  // instead.
  if (active_control_ && active_control_ != this && active_control_->CanFocus()) return active_control_;
  return this;
}

// True means a shortcut or dialog key used up the key, and callers then send no character. False
// covers a key handed to the target, whatever it did with it.
bool Form::DeliverKeyDown(Key key, ShiftState shift) {
  WinControl* target = KeyTarget();
  if (short_cut_event(key, shift)) return true;
  // Tab, Enter, Escape and arrows serve the dialog unless Alt is down or the focused control
  // claims them through WantsKey.
  if (!shift.alt && IsDialogKey(key) && !(target != this && target->WantsKey(key, shift))) {
    if (dialog_key_event(key, shift)) return true;
  }
  Key k = key;
  if (target == this) {
    HandleKeyDown(k, shift);
    return false;
  }
  // The preview works on a copy and can set it to 0 to keep the key from the control. The return
  // value stays false, so the character still follows.
  if (key_preview_) key_down_event(k, shift);
  if (k != 0) target->HandleKeyDown(k, shift);
  return false;
}

void Form::PressKey(Key key, ShiftState shift) {
  if (DeliverKeyDown(key, shift)) return;
  // Ctrl and Alt combinations produce no character.
  if (shift.ctrl || shift.alt) return;
  if (char ch = CharOfKey(key)) PressChar(ch);
}

void Form::ReleaseKey(Key key, ShiftState shift) {
  // Releases skip the shortcut and dialog steps; only the preview comes before the control.
  WinControl* target = KeyTarget();
  Key k = key;
  if (target == this) {
    HandleKeyUp(k, shift);
    return;
  }
  if (key_preview_) key_up_event(k, shift);
  if (k != 0) target->HandleKeyUp(k, shift);
}

void Form::PressChar(char ch) {
  WinControl* target = KeyTarget();
  char c = ch;
  if (target == this) {
    HandleKeyPress(c);
    return;
  }
  if (key_preview_) key_press_event(c);
  if (c != 0) target->HandleKeyPress(c);
}

void Form::Type(std::string_view text) {
  for (char ch : text) {
    // The target is looked up for each character, so the rest of the text follows the focus if a
    // handler moves it. A character without a key skips the key-down step.
    Key k = KeyOfChar(ch);
    ShiftState shift{};
    shift.shift = ch >= 'A' && ch <= 'Z';
    bool taken = k != 0 && DeliverKeyDown(k, shift);
    if (!taken) PressChar(ch);
  }
}

void Form::PressAlt(char ch) {
  Key k = KeyOfChar(ch);
  // With Alt down the dialog keys are skipped, so true can only come from a shortcut. Otherwise
  // the accelerators are tried.
  if (k != 0 && DeliverKeyDown(k, kAlt)) return;
  sys_char_event(ch);
}

bool Form::short_cut_event(Key key, ShiftState shift) {
  bool handled = false;
  if (on_short_cut) on_short_cut(*this, key, shift, handled);
  if (handled) return true;
  // Menus are asked from the key target outwards to the form, so the innermost one that knows the
  // shortcut wins.
  for (Control* c = KeyTarget(); c; c = c->parent_control()) {
    if (PopupMenu* menu = c->popup_menu(); menu && menu->IsShortCut(key, shift)) return true;
    if (c == this) break;
  }
  return false;
}

bool Form::dialog_key_event(Key key, ShiftState shift) {
  switch (key) {
    case keys::kTab:
      if (shift.ctrl) return false;
      SelectNext(active_control_, !shift.shift, true);
      // Taken even when the focus could not move, so the Tab does not reach the control.
      return true;
    case keys::kLeft:
    case keys::kUp:
    case keys::kRight:
    case keys::kDown:
      SelectNext(active_control_, key == keys::kRight || key == keys::kDown, false);
      return true;
    case keys::kReturn: {
      // A focused button goes before the default one. With neither, the key is not taken and goes
      // on to the control.
      Button* button = dynamic_cast<Button*>(active_control_);
      if (!button || !button->CanFocus()) button = FindButton(*this, false);
      if (!button) return false;
      button->Click();
      return true;
    }
    case keys::kEscape: {
      Button* button = FindButton(*this, true);
      if (!button) return false;
      button->Click();
      return true;
    }
    default:
      return false;
  }
}

bool Form::sys_char_event(char ch) {
  Control* found = FindAccelerated(ch);
  if (!found) return false;
  WinControl* target = TriggerAccelerator(*found);
  if (target && target->CanFocus()) FocusControl(target);
  return true;
}

namespace {

// Depth-first, first match wins. A hidden or disabled container is not entered, so accelerators
// inside it stay silent.
Control* SearchAccelerator(const Control& container, char ch) {
  for (Control* c : container.ChildControls()) {
    const bool usable = c->visible() && c->enabled();
    const bool accel_kind = dynamic_cast<Label*>(c) || dynamic_cast<Button*>(c) ||
                            dynamic_cast<RadioButton*>(c) || dynamic_cast<GroupBox*>(c);
    if (accel_kind && usable && HasAccelerator(c->caption(), ch)) return c;
    if (usable && c->IsWindowControl()) {
      if (Control* found = SearchAccelerator(*c, ch)) return found;
    }
  }
  return nullptr;
}

}  // namespace

Control* Form::FindAccelerated(char ch) const { return SearchAccelerator(*this, ch); }

// Returns the control that should get the focus, or nullptr when the accelerator has done its work
// by itself, as with a button or radio button.
WinControl* Form::TriggerAccelerator(Control& found) {
  if (auto* label = dynamic_cast<Label*>(&found)) return label->focus_control();
  if (auto* button = dynamic_cast<Button*>(&found)) {
    button->Click();
    return nullptr;
  }
  if (auto* radio = dynamic_cast<RadioButton*>(&found)) {
    radio->SetChecked(true);
    return nullptr;
  }
  if (auto* group = dynamic_cast<GroupBox*>(&found)) {
    for (WinControl* c : group->TabOrderList())
      if (c->parent() == group && c->CanFocus()) return c;
  }
  return nullptr;
}

// ---- mouse and messages ----

void Form::ClickControl(Control& control, int index) {
  if (!control.IsShowing() || !control.IsEnabledInTree()) return;
  if (auto* w = dynamic_cast<WinControl*>(&control);
      w && w != this && w->FocusOnClick() && w->CanFocus() && active_control_ != w) {
    // An exit handler that refuses the focus change also cancels the click.
    if (!FocusControl(w)) return;
  }
  // A negative index means the control as a whole.
  if (index < 0) control.Click();
  else control.ClickItem(index);
}

void Form::DoubleClickControl(Control& control, int index) {
  if (!control.IsShowing() || !control.IsEnabledInTree()) return;
  if (auto* w = dynamic_cast<WinControl*>(&control);
      w && w != this && w->FocusOnClick() && w->CanFocus() && active_control_ != w) {
    if (!FocusControl(w)) return;
  }
  control.DoubleClickItem(index);
}

std::intptr_t Form::Perform(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  WindowMessage m{message, wparam, lparam, 0};
  // An unhandled message answers 0, whatever m.result holds.
  return message_event(m) ? m.result : 0;
}

void Form::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  if (active_) entry.attributes.push_back("active");
  if (modal_) entry.attributes.push_back("modal");
  entry.attributes.push_back(std::string("focus=") + (active_control_ ? active_control_->name() : "none"));
  if (!region_.empty()) {
    std::string r = "region=";
    // Rectangles are joined by "+": two of 10 by 5 side by side read "(0,0)-(10,5)+(10,0)-(20,5)".
    for (size_t i = 0; i < region_.size(); ++i) {
      const Rect& x = region_[i];
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s(%d,%d)-(%d,%d)", i ? "+" : "", x.left, x.top, x.right(), x.bottom());
      r += buf;
    }
    entry.attributes.push_back(r);
  }
}

}  // namespace roundup::kit

namespace roundup::kit {

void Form::Paint(Painter& painter) {
  // Painted from the outside in, in window coordinates: each later fill covers part of the one
  // before, and the client area comes last.
  const int frame = FrameWidth();
  const int caption_height = CaptionHeight();
  if (frame > 0) {
    painter.FillRect({0, 0, width(), height()}, kButtonFace);
    painter.DrawBevel({0, 0, width(), height()}, true, 2);
  }
  if (caption_height > 0) {
    const Rect bar{frame, frame, width() - 2 * frame, caption_height - 1};
    painter.FillRect(bar, active_ ? kNavy : kGray);
    Font title = font();
    title.SetBold(true);
    title.color = kWhite;
    painter.DrawText({bar.left + 4, bar.top, bar.width - bar.height - 6, bar.height}, caption(),
                     title, kWhite, kDrawVCenter | kDrawSingleLine);
    // The close box.
    const Rect box{bar.right() - bar.height, bar.top + 2, bar.height - 2, bar.height - 4};
    painter.FillRect(box, kButtonFace);
    painter.DrawBevel(box, true);
    painter.DrawText(box, "x", title, kBlack, kDrawCenter | kDrawVCenter | kDrawSingleLine);
  }
  painter.FillRect({frame, frame + caption_height, client_width_, client_height_}, color());
}

}  // namespace roundup::kit
