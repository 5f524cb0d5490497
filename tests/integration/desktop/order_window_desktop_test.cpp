// The order window on a Windows desktop, seen from a host that has a real
// window: the module started with that window as owner shows a real window
// owned by it, real key, mouse and window messages act as the operator's,
// a confirmation is a real modal dialog, and the system's own picture of the
// window shows the kit's layout.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "base/png_encoder.h"
#include "integration/desktop/desktop_windows.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"
#include "host/reentry_plan.h"
#include "roundup/plugin_abi.h"

namespace roundup::host {
namespace {

constexpr wchar_t kHostClass[] = L"RoundupTestHostWindow";
constexpr std::uint32_t kNextPageMessage = 0x07E8;

// RGB of a pixel read from a 32-bit top-down DIB.
struct Rgb3 {
  int r, g, b;
  bool operator==(const Rgb3&) const = default;
};

void PrintTo(const Rgb3& c, std::ostream* os) { *os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// The window as the system prints it (frame and caption included).
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  Rgb3 At(int x, int y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
};

Picture PrintedWindow(HWND hwnd) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  Picture pic;
  pic.width = wr.right - wr.left;
  pic.height = wr.bottom - wr.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pic.width;
  info.bmiHeader.biHeight = -pic.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, dib);
  PrintWindow(hwnd, dc, 0);
  GdiFlush();
  const auto* from = static_cast<const std::uint32_t*>(bits);
  pic.pixels.assign(from, from + static_cast<std::size_t>(pic.width) * pic.height);
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return pic;
}

// The picture as a PNG file, for the comparison with the one the Linux build
// paints.
void WritePng(const Picture& pic, const char* path) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const Rgb3 c = pic.At(x, y);
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                               static_cast<std::uint8_t>(c.b), 255});
    }
  const std::string png = EncodePng(pic.width, pic.height, rgba);
  if (std::FILE* f = std::fopen(path, "wb")) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
}

using testing::KitWindowsOwnedBy;
using testing::PumpMessages;

class OrderWindowOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = testing::OpenHostWindow(kHostClass);
    ASSERT_TRUE(host_);
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start(reinterpret_cast<std::uintptr_t>(host_)).ok());
    ASSERT_NO_FATAL_FAILURE(ShowNewBlank());
    std::vector<HWND> shown = KitWindowsOwnedBy(host_);
    ASSERT_EQ(shown.size(), 1u);
    window_ = shown.front();
  }

  void TearDown() override {
    if (emu_.started()) {
      if (blank_) emu_.Release(blank_);
      emu_.Stop();
    }
    emu_.Unload();
    testing::CloseHostWindow(host_, kHostClass);
  }

  // A blank of the exchange, created and shown in the order window.
  void ShowNewBlank() {
    CreatedBlank blank = emu_.CreateBlank(1001);
    ASSERT_TRUE(blank.ok());
    blank_ = blank.module_handle;
    Record show = msg::Int32(0);
    ASSERT_TRUE(emu_.Send(blank_, PT_MSG_BLANK_SHOW_IN_WINDOW, show).ok());
    answered_window_ = static_cast<std::uint32_t>(msg::AnswerInt(show));
    PumpMessages();
  }

  void PostKey(HWND to, UINT key) {
    PostMessageW(to, WM_KEYDOWN, key, 1);
    PostMessageW(to, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }

  Emulator emu_{DefaultExchange()};
  HWND host_ = nullptr;
  HWND window_ = nullptr;
  Handle blank_ = 0;
  std::uint32_t answered_window_ = 0;
};

// The registered window is the conference window.
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 634;

TEST_F(OrderWindowOnDesktop, IsARealWindowOwnedByTheHostWithTheLayoutsClientSize) {
  EXPECT_EQ(answered_window_, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window_)))
      << "the host is answered the real window's handle";
  RECT client;
  ASSERT_TRUE(GetClientRect(window_, &client));
  EXPECT_EQ(client.right - client.left, kClientWidth);
  EXPECT_EQ(client.bottom - client.top, kClientHeight);
  EXPECT_EQ(GetActiveWindow(), window_);
  EXPECT_FALSE(emu_.RequestsNumbered(PT_REQ_WINDOW_SHOWN).empty());
  EXPECT_FALSE(emu_.RequestsNumbered(PT_REQ_ACTIVATION_VETO).empty()) << "activation asks the host";
  // The shadowed outline: the window's region leaves out the caption and frame.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(window_, region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_GT(box.top, 0);
  DeleteObject(region);
}

TEST_F(OrderWindowOnDesktop, EscapeUnbindsAndHidesTheWindow) {
  PostKey(window_, VK_ESCAPE);
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(window_));
  EXPECT_FALSE(emu_.RequestsNumbered(PT_REQ_WINDOW_HIDDEN).empty());
}

TEST_F(OrderWindowOnDesktop, ActivatingTheHostsWindowUnbindsTheBlank) {
  SetActiveWindow(host_);
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(window_)) << "deactivated, the window lets its blank go";
  EXPECT_FALSE(emu_.RequestsNumbered(PT_REQ_WINDOW_HIDDEN).empty());
}

// Looks for the module's dialog from a timer of the test's thread, which the
// dialog's own message loop dispatches, and answers it with a posted key.
struct DialogAnswer {
  HWND order_window = nullptr;
  HWND host = nullptr;
  UINT message = WM_KEYDOWN;
  WPARAM wparam = 0;  // the key, or where the mouse was pressed
  bool seen = false;
  bool owner_disabled = false;
  bool host_disabled = false;
};
DialogAnswer* g_answer = nullptr;

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR id, DWORD) {
  DialogAnswer& a = *g_answer;
  std::vector<HWND> dialogs = KitWindowsOwnedBy(a.order_window);
  if (dialogs.empty() || a.seen) return;
  a.seen = true;
  a.owner_disabled = !IsWindowEnabled(a.order_window);
  a.host_disabled = !IsWindowEnabled(a.host);
  PostMessageW(dialogs.front(), a.message, a.wparam, 1);
  KillTimer(nullptr, id);
}

TEST_F(OrderWindowOnDesktop, ConfirmationIsARealDialogAnsweredByAKey) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wparam;
    bool archived;
  };
  const Case cases[] = {
      {"Esc refuses", WM_KEYDOWN, VK_ESCAPE, false},
      {"the close box refuses", WM_NCLBUTTONDOWN, HTCLOSE, false},
      {"Enter confirms", WM_KEYDOWN, VK_RETURN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emu_.ClearRequests();
    DialogAnswer answer{window_, host_, c.message, c.wparam};
    g_answer = &answer;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDialog);
    PostKey(window_, VK_END);  // the archive command asks first
    PumpMessages();
    KillTimer(nullptr, timer);
    g_answer = nullptr;
    EXPECT_TRUE(answer.seen) << "a dialog owned by the order window was shown";
    EXPECT_TRUE(answer.owner_disabled);
    EXPECT_TRUE(answer.host_disabled);
    EXPECT_TRUE(IsWindowEnabled(window_)) << "enabled again after the dialog";
    EXPECT_TRUE(IsWindowEnabled(host_));
    EXPECT_TRUE(KitWindowsOwnedBy(window_).empty()) << "the dialog is gone";
    // A confirmed archive starts by ending the blank's connection, whatever the
    // order's money then says.
    EXPECT_EQ(!emu_.RequestsNumbered(PT_REQ_BLANK_CONNECTION).empty(), c.archived);
    if (c.archived) break;
  }
}

TEST_F(OrderWindowOnDesktop, UnansweredConfirmationClosesByItselfAfterTenSeconds) {
  DialogAnswer watch{window_, host_};
  g_answer = &watch;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    if (!KitWindowsOwnedBy(g_answer->order_window).empty()) g_answer->seen = true;
  });
  const ULONGLONG start = GetTickCount64();
  PostKey(window_, VK_END);
  PumpMessages();
  const ULONGLONG elapsed = GetTickCount64() - start;
  KillTimer(nullptr, timer);
  g_answer = nullptr;
  EXPECT_TRUE(watch.seen);
  EXPECT_GE(elapsed, 9500u) << "the countdown runs on the system's timers";
  EXPECT_LT(elapsed, 30000u);
  EXPECT_TRUE(emu_.RequestsNumbered(PT_REQ_BLANK_ARCHIVE).empty()) << "closed with Cancel";
  EXPECT_TRUE(KitWindowsOwnedBy(window_).empty());
}

// Picks from the system's popup menu, once it is open, with posted keys.
struct MenuPick {
  HWND window = nullptr;
  std::vector<UINT> keys;
  bool seen = false;
};
MenuPick* g_pick = nullptr;

void CALLBACK PickFromMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu) || g_pick->seen) return;
  g_pick->seen = true;
  for (UINT key : g_pick->keys) PostMessageW(g_pick->window, WM_KEYDOWN, key, 1);
  KillTimer(nullptr, id);
}

TEST_F(OrderWindowOnDesktop, TheBlankMenuOpensAsTheSystemsPopupMenu) {
  POINT header{60, 30};  // a point of the header, in screen coordinates
  ClientToScreen(window_, &header);
  struct Case {
    const char* name;
    bool by_pause;  // else the context menu (a right click)
    std::vector<UINT> keys;
    bool still_shown;
  };
  const Case cases[] = {
      {"Pause, Esc closes the menu", true, {VK_ESCAPE}, true},
      // Duplicate, archive, annul, postpone, then "to the queue of open orders".
      {"a right click, the fifth item unbinds", false,
       {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuPick pick{window_, c.keys};
    g_pick = &pick;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, PickFromMenu);
    if (c.by_pause) PostKey(window_, VK_PAUSE);
    else PostMessageW(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_), MAKELPARAM(header.x, header.y));
    PumpMessages();
    KillTimer(nullptr, timer);
    g_pick = nullptr;
    EXPECT_TRUE(pick.seen) << "the menu was opened";
    EXPECT_EQ(IsWindowVisible(window_) != FALSE, c.still_shown);
  }
}

// The host may release the shown blank inside any request a real key makes
// the window send; the window goes on working and nothing is read after.
TEST_F(OrderWindowOnDesktop, HostReleasingTheBlankInsideAKeysRequestsLeavesAWorkingWindow) {
  struct Case {
    const char* name;
    std::uint32_t request;
    UINT key;
  };
  const Case cases[] = {
      {"the key offered to the host", PT_REQ_SEND_KEY, VK_F5},
      {"the window hidden by Esc", PT_REQ_WINDOW_HIDDEN, VK_ESCAPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!blank_) {
      ASSERT_NO_FATAL_FAILURE(ShowNewBlank());
    }
    emu_.Reenter(ReleaseInside(c.request, 1, ReentryTarget::WindowBlank()));
    PostKey(window_, c.key);
    PumpMessages();
    EXPECT_TRUE(emu_.reentries().empty()) << "the rule fired";
    blank_ = 0;  // released by the host
    EXPECT_TRUE(emu_.violations().empty());
  }
  // The window still answers the operator.
  ASSERT_NO_FATAL_FAILURE(ShowNewBlank());
  EXPECT_TRUE(IsWindowVisible(window_));
  PostKey(window_, VK_ESCAPE);
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(window_));
}

TEST_F(OrderWindowOnDesktop, PagesTurnByWindowMessageAndByClickingTheirTab) {
  const Rgb3 history{255, 255, 240}, tabs{255, 255, 208};
  Picture before = PrintedWindow(window_);
  // The middle of the page area lies at the middle of the window.
  const int cx = before.width / 2, cy = before.height / 2;
  const Rgb3 main_page = before.At(cx, cy);
  EXPECT_NE(main_page, history);
  PostMessageW(window_, kNextPageMessage, 0, 0);
  PostMessageW(window_, kNextPageMessage, 0, 0);
  PumpMessages();
  EXPECT_EQ(PrintedWindow(window_).At(cx, cy), history) << "the history page";

  // The tab strip: the lowest row of its colour in the middle column ... the
  // first tab starts near its left end.
  int strip_y = -1;
  for (int y = before.height - 1; y >= 0 && strip_y < 0; --y)
    if (before.At(before.width / 2, y) == tabs) strip_y = y;
  ASSERT_GE(strip_y, 0);
  RECT wr;
  GetWindowRect(window_, &wr);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  const int x = 30 - (origin.x - wr.left), y = strip_y - 6 - (origin.y - wr.top);
  PostMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  PumpMessages();
  EXPECT_EQ(PrintedWindow(window_).At(cx, cy), main_page) << "back on the main page";
}

TEST_F(OrderWindowOnDesktop, SystemPictureShowsTheLayout) {
  Picture pic = PrintedWindow(window_);
  WritePng(pic, ROUNDUP_PICTURE_FILE);
  RECT client;
  GetClientRect(window_, &client);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  RECT wr;
  GetWindowRect(window_, &wr);
  const int left = origin.x - wr.left, top = origin.y - wr.top;
  // The black shadows at the right and bottom edges of the client area.
  EXPECT_EQ(pic.At(left + kClientWidth - 4, top + 300), (Rgb3{0, 0, 0}));
  EXPECT_EQ(pic.At(left + 200, top + kClientHeight - 5), (Rgb3{0, 0, 0}));
  // The panel's colour in the header, and ink (the order number) there.
  EXPECT_EQ(pic.At(left + 350, top + 30), (Rgb3{255, 255, 224}));
  int ink = 0;
  for (int y = top + 10; y < top + 45; ++y)
    for (int x = left + 150; x < left + 260; ++x)
      if (pic.At(x, y) == (Rgb3{0, 0, 0})) ++ink;
  EXPECT_GT(ink, 10) << "the header's texts are drawn";
}

}  // namespace
}  // namespace roundup::host
