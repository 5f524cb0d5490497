// A kit form on a desktop: owned by a real window it becomes a real window,
// and the system's messages reach the kit as the operator's keys, characters,
// accelerators and clicks, as the headless journeys press them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "integration/desktop/pump_messages.h"
#include "ui/kit/check_list_box.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"

namespace roundup::kit {
namespace {

using testing::PumpMessages;

class FormOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RoundupKitTestOwner";
    RegisterClassW(&wc);
    owner_ = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                             400, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(owner_);
    form_ = std::make_unique<Form>();
    form_->SetOwnerHandle(reinterpret_cast<std::uintptr_t>(owner_));
    form_->SetBorder(FormBorder::kDialog);
    form_->SetClientSize(300, 200);
    place_ = &form_->Add<Edit>("edPlace");
    place_->SetBounds(10, 10, 120, 21);
    number_ = &form_->Add<Edit>("edNumber");
    number_->SetBounds(10, 40, 120, 21);
    auto& label = form_->Add<Label>("lblNumber");
    label.SetCaption("Number &2");
    label.SetBounds(140, 40, 80, 16);
    label.SetFocusControl(number_);
    checks_ = &form_->Add<CheckListBox>("clbServices");
    checks_->SetBounds(10, 70, 150, 16 * 4 + 4);
    checks_->SetItemHeight(16);
    checks_->SetItems({"first", "second", "third"});
    form_->Show();
    form_->Activate();
    hwnd_ = reinterpret_cast<HWND>(form_->window_handle());
    PumpMessages();
  }
  void TearDown() override {
    form_.reset();
    if (owner_) DestroyWindow(owner_);
    PumpMessages();
  }

  // A key as the system delivers it: the host's loop translates it (its
  // character follows in the queue) before the window sees it.
  void Key(UINT key) {
    PostMessageW(hwnd_, WM_KEYDOWN, key, 1);
    PostMessageW(hwnd_, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    PumpMessages();
  }
  void Chars(const std::wstring& text) {
    for (wchar_t ch : text) PostMessageW(hwnd_, WM_CHAR, ch, 1);
    PumpMessages();
  }

  HWND owner_ = nullptr;
  HWND hwnd_ = nullptr;
  std::unique_ptr<Form> form_;
  Edit* place_ = nullptr;
  Edit* number_ = nullptr;
  CheckListBox* checks_ = nullptr;
};

TEST_F(FormOnDesktop, IsARealWindowOwnedByItsOwner) {
  ASSERT_TRUE(IsWindow(hwnd_));
  EXPECT_EQ(GetWindow(hwnd_, GW_OWNER), owner_);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  form_->Hide();
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  EXPECT_NE(form_->window_handle(), form_->handle());
}

TEST_F(FormOnDesktop, CharactersTypeTheirWindows1251TextAndTabMoves) {
  ASSERT_EQ(form_->active_control(), place_);
  // Latin, then Cyrillic typed as the system gives it (UTF-16).
  Chars(L"Tver ");
  Chars(L"\x0422\x0432\x0435\x0440\x044C");
  Key(VK_TAB);
  Chars(L"42");
  PumpMessages();
  EXPECT_EQ(place_->text(), "Tver \xD2\xE2\xE5\xF0\xFC");
  EXPECT_EQ(form_->active_control(), number_);
  EXPECT_EQ(number_->text(), "42") << "Tab's own character typed nothing";
}

TEST_F(FormOnDesktop, AltWithACharacterFocusesTheLabelsControl) {
  // Alt+2 as the system sends it: the system key, then the system character.
  const LPARAM alt = static_cast<LPARAM>(1u | (1u << 29));
  PostMessageW(hwnd_, WM_SYSKEYDOWN, '2', alt);
  PostMessageW(hwnd_, WM_SYSCHAR, L'2', alt);
  PumpMessages();
  EXPECT_EQ(form_->active_control(), number_);
  EXPECT_TRUE(number_->text().empty()) << "the accelerator typed nothing";
}

TEST_F(FormOnDesktop, AClickOnAPictureTellsWhereItLanded) {
  auto& picture = form_->Add<Image>("imgConnect");
  picture.SetBounds(180, 70, 100, 60);
  Point landed{-1, -1};
  int clicks = 0;
  picture.on_mouse_down = [&](Control&, MouseButton, ShiftState, Point at) { landed = at; };
  picture.on_click = [&](Control&) { ++clicks; };
  PostMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180 + 33, 70 + 21));
  PumpMessages();
  EXPECT_EQ(landed, (Point{33, 21})) << "in the picture's own coordinates";
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormOnDesktop, ClickSelectsARowAndSpaceTicksIt) {
  const int edge = checks_->ClientEdge();
  const int x = 10 + edge + 20, y = 70 + edge + 16 + 5;  // the second row
  PostMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  PumpMessages();
  EXPECT_EQ(form_->active_control(), checks_);
  EXPECT_EQ(checks_->item_index(), 1);
  Key(VK_SPACE);
  PumpMessages();
  EXPECT_TRUE(checks_->checked(1));
  EXPECT_FALSE(checks_->checked(0));
}

}  // namespace
}  // namespace roundup::kit
