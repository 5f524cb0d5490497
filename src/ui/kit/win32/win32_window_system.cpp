// The Windows side of the kit: each form whose owner is a real window of this
// process (the host's window, adopted at start-up) becomes one real top-level
// window owned by it. The kit keeps the model: the window's frame and caption
// are the kit's own (its non-client area is sized and painted by the kit), the
// components stay lightweight and are painted through the GDI painter, and the
// system's input, activation and timer messages are turned into the kit's
// events. What the kit changes itself (showing, activating, moving) is passed
// to the system without being echoed back as input.
#include "ui/kit/window_system.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "ui/kit/application.h"
#include "ui/kit/control_at_point.h"
#include "ui/kit/form.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/timer.h"
#include "ui/kit/window_renderer.h"
#include "ui/kit/win32/wide_text.h"

#include <windows.h>

namespace roundup::kit {
namespace {

constexpr wchar_t kWindowClassName[] = L"RoundupKitForm";
// The kit's timers need the system only at the earliest due time; a due time
// already passed is looked at again after this long.
constexpr UINT kMinimumTimerDelay = USER_TIMER_MINIMUM;

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

ShiftState ModifiersNow(LPARAM key_data, bool system_key) {
  ShiftState s;
  s.shift = GetKeyState(VK_SHIFT) < 0;
  s.ctrl = GetKeyState(VK_CONTROL) < 0;
  // The context code of a system key message says whether Alt was down.
  s.alt = GetKeyState(VK_MENU) < 0 || (system_key && (HIWORD(key_data) & KF_ALTDOWN) != 0);
  return s;
}

class Win32WindowSystem final : public WindowSystem {
 public:
  ~Win32WindowSystem() override {
    StopSystemTimer();
    for (auto& [form, hwnd] : windows_) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      DestroyWindow(hwnd);
    }
    windows_.clear();
    UnregisterWindowClass();
  }

  std::uintptr_t NativeWindow(const Form& form) override {
    if (auto it = windows_.find(&form); it != windows_.end()) return reinterpret_cast<std::uintptr_t>(it->second);
    HWND owner = OwnerFor(form);
    if (!owner) return 0;
    return reinterpret_cast<std::uintptr_t>(Create(const_cast<Form&>(form), owner));
  }

  void FormDestroyed(Form& form) override {
    auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    HWND hwnd = it->second;
    windows_.erase(it);
    Quiet quiet(*this);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    if (windows_.empty()) {
      StopSystemTimer();
      UnregisterWindowClass();
    }
  }

  void VisibilityChanged(Form& form) override {
    HWND hwnd = Window(form, form.visible());
    if (!hwnd) return;
    Quiet quiet(*this);
    if (form.visible()) {
      SetWindowPos(hwnd, HWND_TOP, form.left(), form.top(), form.width(), form.height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      Repaint(hwnd);
    } else {
      ShowWindow(hwnd, SW_HIDE);
    }
  }

  void BoundsChanged(Form& form) override {
    HWND hwnd = Window(form, false);
    if (!hwnd) return;
    Quiet quiet(*this);
    SetWindowPos(hwnd, nullptr, form.left(), form.top(), form.width(), form.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }

  void RegionChanged(Form& form) override {
    if (HWND hwnd = Window(form, false)) ApplyRegion(form, hwnd);
  }

  void Activated(Form& form) override {
    HWND hwnd = Window(form, false);
    if (!hwnd || !IsWindowVisible(hwnd)) return;
    Quiet quiet(*this);
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
  }

  void BroughtToFront(Form& form) override {
    HWND hwnd = Window(form, false);
    if (!hwnd) return;
    Quiet quiet(*this);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  void WindowsChanged() override {
    for (auto& [form, hwnd] : windows_) {
      const std::wstring caption = WideFromCp1251(form->caption());
      wchar_t current[256] = {};
      GetWindowTextW(hwnd, current, 256);
      if (caption.substr(0, 255) != current) SetWindowTextW(hwnd, caption.c_str());
      Repaint(hwnd);
    }
  }

  void TimersChanged() override {
    if (windows_.empty()) return;
    ScheduleSystemTimer();
  }

  bool RunModalLoop(Form& form) override {
    HWND hwnd = Window(form, true);
    if (!hwnd) return false;
    std::vector<HWND> disabled = DisableOtherWindows(hwnd);
    Repaint(hwnd);
    MSG msg;
    bool quit = false;
    while (form.modal_result() == modal_results::kNone) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        quit = got == 0;
        if (form.modal_result() == modal_results::kNone) form.SetModalResult(modal_results::kCancel);
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The others are enabled again before the dialog disappears, so that
    // the system hands the activation back to one of them.
    for (HWND w : disabled)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    return true;
  }

  bool TrackPopupMenu(PopupMenu& menu, Point screen, std::string& chosen) override {
    HWND from = nullptr;
    if (Form* active = Application::active_form()) from = Window(*active, false);
    if (!from) return false;
    HMENU native = CreatePopupMenu();
    if (!native) return false;
    std::vector<MenuItem*> items;
    for (MenuItem* item : menu.items()) {
      if (!item->visible()) continue;
      if (item->is_separator()) {
        AppendMenuW(native, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      items.push_back(item);
      std::wstring text = WideFromCp1251(item->caption());
      if (!item->shortcut().empty()) text += L"\t" + WideFromCp1251(ShortCutText(item->shortcut()));
      UINT flags = MF_STRING | (item->enabled() ? 0 : MF_GRAYED) | (item->checked() ? MF_CHECKED : 0);
      AppendMenuW(native, flags, items.size(), text.c_str());
    }
    const UINT picked = static_cast<UINT>(::TrackPopupMenu(
        native, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, 0, from, nullptr));
    DestroyMenu(native);
    chosen = picked >= 1 && picked <= items.size() ? items[picked - 1]->name() : std::string();
    return true;
  }

 private:
  // Kit-made changes: the system's answers to them are not the operator's.
  class Quiet {
   public:
    explicit Quiet(Win32WindowSystem& ws) : ws_(ws) { ++ws_.quiet_; }
    ~Quiet() { --ws_.quiet_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    Win32WindowSystem& ws_;
  };

  HWND Window(Form& form, bool create) {
    if (auto it = windows_.find(&form); it != windows_.end()) return it->second;
    return create ? reinterpret_cast<HWND>(NativeWindow(form)) : nullptr;
  }

  // The form's own owner when it is a real window of this process; a form
  // without one (a dialog) is owned by the active form's window, else by the
  // last real owner seen. None off a desktop.
  HWND OwnerFor(const Form& form) {
    if (platform::IsWindowOfThisProcess(form.owner_handle())) {
      desktop_owner_ = reinterpret_cast<HWND>(form.owner_handle());
      return desktop_owner_;
    }
    if (form.owner_handle() != 0) return nullptr;
    if (Form* active = Application::active_form(); active && active != &form) {
      if (auto it = windows_.find(active); it != windows_.end() && IsWindowVisible(it->second)) return it->second;
    }
    if (desktop_owner_ && platform::IsWindowOfThisProcess(reinterpret_cast<std::uintptr_t>(desktop_owner_)))
      return desktop_owner_;
    return nullptr;
  }

  bool RegisterWindowClass() {
    if (class_registered_) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Win32WindowSystem::WindowProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClassName;
    class_registered_ = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return class_registered_;
  }

  // A class left registered would point into the module after it is unloaded.
  void UnregisterWindowClass() {
    if (!class_registered_) return;
    UnregisterClassW(kWindowClassName, ThisModule());
    class_registered_ = false;
  }

  HWND Create(Form& form, HWND owner) {
    if (!RegisterWindowClass()) return nullptr;
    Quiet quiet(*this);
    const std::wstring caption = WideFromCp1251(form.caption());
    HWND hwnd = CreateWindowExW(0, kWindowClassName, caption.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                                form.left(), form.top(), form.width(), form.height(), owner, nullptr,
                                ThisModule(), &form);
    if (!hwnd) return nullptr;
    windows_[&form] = hwnd;
    ApplyRegion(form, hwnd);
    if (form.visible()) {
      SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
      if (form.active()) SetActiveWindow(hwnd);
    }
    ScheduleSystemTimer();
    return hwnd;
  }

  void ApplyRegion(const Form& form, HWND hwnd) {
    HRGN region = nullptr;
    for (const Rect& r : form.region()) {
      HRGN part = CreateRectRgn(r.left, r.top, r.right(), r.bottom());
      if (!region) {
        region = part;
      } else {
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
      }
    }
    // The system owns the region from here on.
    SetWindowRgn(hwnd, region, TRUE);
  }

  static void Repaint(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
  }

  struct EnabledWindows {
    HWND modal;
    std::vector<HWND> windows;
  };
  static BOOL CALLBACK CollectEnabled(HWND w, LPARAM data) {
    auto* c = reinterpret_cast<EnabledWindows*>(data);
    if (w != c->modal && IsWindowVisible(w) && IsWindowEnabled(w)) c->windows.push_back(w);
    return TRUE;
  }

  // The thread's other shown windows, and the modal window's owner even when
  // it is not shown, disabled; answers those it disabled.
  std::vector<HWND> DisableOtherWindows(HWND modal) {
    EnabledWindows collect{modal, {}};
    EnumThreadWindows(GetCurrentThreadId(), &Win32WindowSystem::CollectEnabled,
                      reinterpret_cast<LPARAM>(&collect));
    if (HWND owner = GetWindow(modal, GW_OWNER); owner && IsWindowEnabled(owner) &&
        std::find(collect.windows.begin(), collect.windows.end(), owner) == collect.windows.end())
      collect.windows.push_back(owner);
    for (HWND w : collect.windows) EnableWindow(w, FALSE);
    return collect.windows;
  }

  // ---- timers ----

  void ScheduleSystemTimer() {
    std::optional<std::int64_t> due = Application::NextTimerDue();
    if (!due) {
      StopSystemTimer();
      return;
    }
    const std::int64_t wait = *due - Application::ClockMilliseconds();
    const UINT delay = static_cast<UINT>(std::clamp<std::int64_t>(wait, kMinimumTimerDelay, 0x7FFFFFFF));
    timer_id_ = SetTimer(nullptr, timer_id_, delay, &Win32WindowSystem::TimerProc);
  }

  void StopSystemTimer() {
    if (timer_id_) KillTimer(nullptr, timer_id_);
    timer_id_ = 0;
  }

  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);

  // ---- messages ----

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(Form& form, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint(Form& form, HDC dc, int dx, int dy);
  void Click(Form& form, LPARAM at, bool twice);
  void AfterInput();

  std::map<const Form*, HWND> windows_;
  HWND desktop_owner_ = nullptr;
  bool class_registered_ = false;
  UINT_PTR timer_id_ = 0;
  int quiet_ = 0;
};

// The window system lives as long as the module; forms destroyed later (at
// unload) find none.
struct Holder {
  Win32WindowSystem system;
  bool alive = true;
  ~Holder() { alive = false; }
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

Win32WindowSystem* System() {
  Holder& h = TheHolder();
  return h.alive ? &h.system : nullptr;
}

void CALLBACK Win32WindowSystem::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
  Win32WindowSystem* ws = System();
  if (!ws) return;
  // No exception crosses the system's callback.
  try {
    Application::ProcessTimers();
    ws->ScheduleSystemTimer();
    ws->AfterInput();
  } catch (...) {
    Application::HandleException(std::current_exception());
  }
}

LRESULT CALLBACK Win32WindowSystem::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  Win32WindowSystem* ws = System();
  if (!form || !ws) return DefWindowProcW(hwnd, message, wparam, lparam);
  // No exception crosses the window procedure.
  try {
    return ws->Handle(*form, hwnd, message, wparam, lparam);
  } catch (...) {
    Application::HandleException(std::current_exception());
    return 0;
  }
}

LRESULT Win32WindowSystem::Handle(Form& form, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const int frame = form.FrameWidth();
  const int caption = form.CaptionHeight();
  switch (message) {
    case WM_NCCALCSIZE: {
      // The client area is the kit's: inside its frame, below its caption.
      auto* r = reinterpret_cast<RECT*>(lparam);  // the first rectangle in both forms
      r->left += frame;
      r->right -= frame;
      r->top += frame + caption;
      r->bottom -= frame;
      if (r->right < r->left) r->right = r->left;
      if (r->bottom < r->top) r->bottom = r->top;
      return 0;
    }
    case WM_NCPAINT: {
      if (HDC dc = GetWindowDC(hwnd)) {
        Paint(form, dc, 0, 0);
        ReleaseDC(hwnd, dc);
      }
      return 0;
    }
    case WM_NCACTIVATE:
      Repaint(hwnd);
      return TRUE;
    case WM_NCHITTEST: {
      RECT wr;
      GetWindowRect(hwnd, &wr);
      const int x = static_cast<short>(LOWORD(lparam)) - wr.left;
      const int y = static_cast<short>(HIWORD(lparam)) - wr.top;
      if (caption > 0 && y >= frame && y < frame + caption) {
        // The kit's close box stands at the caption's right end, as wide as
        // the bar is high.
        const int bar_right = form.width() - frame;
        return x >= bar_right - (caption - 1) && x < bar_right ? HTCLOSE : HTCAPTION;
      }
      return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    case WM_NCLBUTTONDOWN:
      if (wparam != HTCLOSE) break;
      form.Close();
      AfterInput();
      return 0;
    case WM_CONTEXTMENU: {
      // The popup menu of the control under the pointer, or of its parents.
      POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      POINT client = at;
      ScreenToClient(hwnd, &client);
      const ControlHit hit = ControlAtPoint(form, {client.x, client.y});
      for (Control* c = hit.control; c; c = c->parent_control()) {
        if (PopupMenu* menu = c->popup_menu()) {
          menu->Popup({at.x, at.y});
          break;
        }
        if (c == &form) break;
      }
      AfterInput();
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(hwnd, &ps)) {
        Paint(form, dc, -frame, -(frame + caption));
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_PRINT:
      // The whole window, frame and caption included.
      if (lparam & (PRF_CLIENT | PRF_NONCLIENT)) Paint(form, reinterpret_cast<HDC>(wparam), 0, 0);
      return 0;
    case WM_PRINTCLIENT:
      Paint(form, reinterpret_cast<HDC>(wparam), -frame, -(frame + caption));
      return 0;
    case WM_MOVE:
      if (!quiet_ && IsWindowVisible(hwnd)) {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        if (wr.left != form.left() || wr.top != form.top()) {
          Quiet quiet(*this);
          form.SetBounds(wr.left, wr.top, form.width(), form.height());
        }
      }
      return 0;
    case WM_ACTIVATE: {
      if (!quiet_) {
        if (LOWORD(wparam) != WA_INACTIVE) {
          if (!form.active() && form.visible()) form.Activate();
        } else {
          // Another window of the module takes over: its own activation tells
          // this one. Any other window (the host's) deactivates it here.
          HWND other = reinterpret_cast<HWND>(lparam);
          const bool ours = std::any_of(windows_.begin(), windows_.end(),
                                        [other](const auto& entry) { return entry.second == other; });
          if (!ours) form.Deactivate();
        }
        AfterInput();
      }
      if (LOWORD(wparam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    }
    case WM_CLOSE:
      form.Close();
      AfterInput();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const bool system_key = message == WM_SYSKEYDOWN;
      const ShiftState shift = ModifiersNow(lparam, system_key);
      const Key key = static_cast<Key>(wparam);
      // The host's loop translated the key before handing it over: its
      // character waits in the queue. It belongs to this key and is taken out
      // now, so that a dialog the key opens does not receive it; it follows
      // only when no shortcut or dialog key took the key (as PressKey and
      // PressAlt have it).
      MSG translated{};
      const UINT char_message = system_key ? WM_SYSCHAR : WM_CHAR;
      const bool has_char = PeekMessageW(&translated, hwnd, char_message, char_message, PM_REMOVE | PM_NOYIELD);
      const bool taken = form.KeyDown(key, shift);
      if (!taken && has_char) {
        const char ch = Cp1251FromWide(static_cast<wchar_t>(translated.wParam));
        if (ch && system_key) form.SystemChar(ch);
        else if (ch && !shift.ctrl && !shift.alt) form.PressChar(ch);
      }
      if (system_key && key == VK_F4 && !taken) form.Close();
      AfterInput();
      return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      form.ReleaseKey(static_cast<Key>(wparam), ModifiersNow(lparam, message == WM_SYSKEYUP));
      AfterInput();
      return 0;
    case WM_CHAR:
      // A character without its key (the system's input methods, other programs).
      if (char ch = Cp1251FromWide(static_cast<wchar_t>(wparam))) form.PressChar(ch);
      AfterInput();
      return 0;
    case WM_SYSCHAR:
      // Alt with a character: the accelerators; never the system's menu.
      if (char ch = Cp1251FromWide(static_cast<wchar_t>(wparam))) form.SystemChar(ch);
      AfterInput();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Click(form, lparam, message == WM_LBUTTONDBLCLK);
      AfterInput();
      return 0;
    default:
      // The module's own window messages (turning the pages ...).
      if (message >= WM_USER && message < 0xC000) {
        const LRESULT result = form.Perform(message, wparam, lparam);
        AfterInput();
        return result;
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Win32WindowSystem::Paint(Form& form, HDC dc, int dx, int dy) {
  const Bitmap picture = RenderWindow(form);
  if (picture.empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width();
  info.bmiHeader.biHeight = -picture.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, dx, dy, static_cast<DWORD>(picture.width()), static_cast<DWORD>(picture.height()), 0, 0,
                    0, static_cast<UINT>(picture.height()), picture.data(), &info, DIB_RGB_COLORS);
}

void Win32WindowSystem::Click(Form& form, LPARAM at, bool twice) {
  const Point client{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  const ControlHit hit = ControlAtPoint(form, client);
  if (!hit.control || hit.control == &form) return;
  ShiftState shift;
  shift.shift = GetKeyState(VK_SHIFT) < 0;
  shift.ctrl = GetKeyState(VK_CONTROL) < 0;
  if (twice) {
    form.DoubleClickControl(*hit.control, hit.item);
    return;
  }
  // Focus and the click or item first, as the system's own list selects its
  // row before the mouse-down event; then the event with its point (pictures
  // that react to where they are clicked).
  form.ClickControl(*hit.control, hit.item);
  if (hit.control->IsShowing() && hit.control->IsEnabledInTree())
    hit.control->MouseDown(MouseButton::kLeft, hit.local, shift);
}

void Win32WindowSystem::AfterInput() { WindowsChanged(); }

}  // namespace

WindowSystem* PlatformWindowSystem() { return System(); }

}  // namespace roundup::kit
