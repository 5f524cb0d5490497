// A window: the top of a control tree, with a handle issued by the kit, an
// owner window, a caption, a border, the focused control and the keyboard
// pipeline (menu shortcuts, dialog keys, key preview, characters, Alt
// accelerators), showing and hiding, activation, and modal showing answered
// by the application's ModalDriver. Every window of the module derives from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/win_control.h"

namespace roundup::kit {

struct ModalAction;

// Modal results, numbered as the message dialog's buttons answer them.
namespace modal_results {
inline constexpr int kNone = 0;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kAbort = 3;
inline constexpr int kRetry = 4;
inline constexpr int kIgnore = 5;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
inline constexpr int kAll = 8;
inline constexpr int kNoToAll = 9;
inline constexpr int kYesToAll = 10;
}  // namespace modal_results

enum class FormBorder { kNone, kSingle, kSizeable, kDialog, kToolWindow };

// A window message sent to a form (numbers of the module's own choosing).
struct WindowMessage {
  std::uint32_t message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  std::intptr_t result = 0;
};

class Form : public WinControl {
 public:
  Form();
  ~Form() override;
  std::string_view Kind() const override { return "Form"; }
  bool IsFormLevel() const override { return true; }

  // The kit's handle of this window: non-zero, 32 bits, unique while it lives.
  std::uint32_t handle() const { return handle_; }
  // The handle the host knows the window by: its real window where the
  // platform gives it one, else the kit's handle.
  std::uintptr_t window_handle() const;
  // The window that owns this one (the host's window), 0 for none.
  std::uintptr_t owner_handle() const { return owner_handle_; }
  void SetOwnerHandle(std::uintptr_t owner) { owner_handle_ = owner; }

  FormBorder border() const { return border_; }
  void SetBorder(FormBorder border);
  // The frame's width on each side and the caption's height, by border.
  int FrameWidth() const;
  int CaptionHeight() const;
  void SetClientSize(int width, int height);
  Rect ClientRect() const override { return {0, 0, client_width_, client_height_}; }
  Point ClientOrigin() const override;
  void SetBounds(int left, int top, int width, int height) override;
  using Control::SetBounds;
  void CenterOnScreen();

  // The window region: the union of these rectangles (window coordinates);
  // empty for the whole window.
  const std::vector<Rect>& region() const { return region_; }
  void SetRegion(std::vector<Rect> rects);

  bool key_preview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  // Whether ApplyScreenDpi scales this form.
  bool scaled() const { return scaled_; }
  void SetScaled(bool on) { scaled_ = on; }
  // Layouts are written at 96 dots per inch; on another screen a scaled form
  // grows by the ratio (once; later calls do nothing).
  void ApplyScreenDpi();

  // Focus.
  WinControl* active_control() const { return active_control_; }
  // Moves the focus: the leaving control's exit event (which may refuse), the
  // new control's enter event, then focus_changed_event. nullptr clears it.
  // False when the target cannot take the focus or the move was refused.
  bool FocusControl(WinControl* target);
  // Focuses the next control in tab order after `current`, as Tab does.
  bool SelectNext(WinControl* current, bool forward, bool check_tab_stop);

  // Showing, activation, closing.
  bool active() const { return active_; }
  // Makes this the active form; the previous one is told who takes over. The
  // first tab stop gets the focus when nothing has it.
  void Activate();
  void Deactivate();
  // Brings the window to the top of the z-order without activating it.
  void BringToFront();
  int z_order() const { return z_order_; }
  // A modal form gets the Cancel result (unless it has one); another is hidden.
  void Close();

  // Modal showing: returns the modal result; the form is hidden afterwards and
  // the previously active form is active again.
  int ShowModal();
  bool modal() const { return modal_; }
  int modal_result() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }

  // The operator's keyboard, aimed at the focused control (the form when none).
  // PressKey also types the character of Enter, Esc, Backspace, Tab and blank
  // unless a shortcut or dialog key took the key.
  void PressKey(Key key, ShiftState shift = {});
  void ReleaseKey(Key key, ShiftState shift = {});
  // Each character: its key's down handling (Latin letters, digits, blank), then the character.
  void Type(std::string_view text);
  void PressChar(char ch);
  // Alt with a character: Alt shortcuts, the key-down events, then the
  // system-character message (accelerators).
  void PressAlt(char ch);
  // The platform's key messages, which bring key and character apart: the
  // key-down stages (true when a shortcut or dialog key took the key), and
  // the system character of Alt with a character (true when taken).
  bool KeyDown(Key key, ShiftState shift) { return DeliverKeyDown(key, shift); }
  bool SystemChar(char ch) { return sys_char_event(ch); }
  // A left click on a control (or on item `index` of it): the focus moves
  // there first when the kind takes it on click; nothing for a hidden or
  // disabled control or when the exit handler refused.
  void ClickControl(Control& control, int index = -1);
  void DoubleClickControl(Control& control, int index);

  // A window message; answers its result.
  std::intptr_t Perform(std::uint32_t message, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);

  // Accelerators: the first control, depth first, whose caption marks `ch` and
  // that is a label, button, radio button or group box (searching only inside
  // visible, enabled containers).
  Control* FindAccelerated(char ch) const;
  // Acts on a control found by FindAccelerated: a button is clicked, a radio
  // button checked (nullptr answered); a label answers its focus control and a
  // group box its first enabled, visible window control, to be focused.
  WinControl* TriggerAccelerator(Control& found);

  // Window-wide events.
  std::function<void(Form&)> on_show, on_hide, on_activate, on_close;
  std::function<void(Form&, Form* successor)> on_deactivate;
  std::function<void(Form&, Key key, ShiftState shift, bool& handled)> on_short_cut;
  std::function<void(Form&, WinControl* previous)> on_focus_change;

  Rect AlignRect() const override { return ClientRect(); }
  // Paints the frame and caption by the border style and the client area's
  // background, in window coordinates.
  void Paint(Painter& painter) override;
  void Describe(DumpEntry& entry) const override;

 protected:
  // Hooks for window classes; each base version raises the matching event.
  virtual void show_event() {
    if (on_show) on_show(*this);
  }
  virtual void hide_event() {
    if (on_hide) on_hide(*this);
  }
  virtual void activate_event() {
    if (on_activate) on_activate(*this);
  }
  virtual void deactivate_event(Form* successor) {
    if (on_deactivate) on_deactivate(*this, successor);
  }
  virtual void close_event() {
    if (on_close) on_close(*this);
  }
  // Menu shortcuts: on_short_cut, then the popup menus of the focused control
  // and its parents. True when the key was taken.
  virtual bool short_cut_event(Key key, ShiftState shift);
  // Tab, Enter, Esc and the arrows that the focused control does not want:
  // Tab and the arrows move the focus, Enter clicks the focused or default
  // button, Esc the cancel button. True when the key was taken.
  virtual bool dialog_key_event(Key key, ShiftState shift);
  // Alt with a character: by default the accelerator found is triggered and
  // its target focused. True when taken.
  virtual bool sys_char_event(char ch);
  // After every change of the focused control.
  virtual void focus_changed_event(WinControl* previous) {
    if (on_focus_change) on_focus_change(*this, previous);
  }
  // Window messages; true when handled (set message.result).
  virtual bool message_event(WindowMessage&) { return false; }

  void visible_changed_event() override;
  void ScaleOwnSize(const Rect& scaled, int numerator, int denominator) override;
  void ForgetReference(const Component& gone) override;
  bool publishes_caption() const override { return true; }

 private:
  // The key-down stages before the character; true when a shortcut or a
  // dialog key took the key.
  bool DeliverKeyDown(Key key, ShiftState shift);
  WinControl* KeyTarget();
  void RunModalLoop();
  void AnswerInSimulatedTime();
  void WaitFor(int milliseconds);
  void PerformAction(const ModalAction& action);

  std::uint32_t handle_ = 0;
  std::uintptr_t owner_handle_ = 0;
  FormBorder border_ = FormBorder::kSizeable;
  int client_width_ = 0;
  int client_height_ = 0;
  std::vector<Rect> region_;
  bool key_preview_ = false;
  bool scaled_ = true;
  bool dpi_applied_ = false;
  WinControl* active_control_ = nullptr;
  bool in_exit_ = false;
  bool active_ = false;
  int z_order_ = 0;
  bool modal_ = false;
  int modal_result_ = 0;
};

}  // namespace roundup::kit
