// The standard order window on a Windows desktop, typed into as the operator
// types: the test module that shows the standard order is started with a real
// host window as owner, and real key and character messages posted to the
// order window (translated by the test's loop, as a host's loop does) fill the
// order's fields. What reaches the blank is read back through the exports, as
// the headless journeys read it from the blank.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"
#include "integration/desktop/desktop_windows.h"
#include "roundup/plugin_abi.h"

namespace roundup::host {
namespace {

using testing::PumpMessages;

constexpr wchar_t kHostClass[] = L"RoundupTestStandardHost";
constexpr const char* kPayer = "84951234567";  // debit, 500.00
constexpr LPARAM kAltDown = static_cast<LPARAM>(1u | (1u << 29));
constexpr LPARAM kKeyUp = static_cast<LPARAM>(0xC0000001u);

// The module's visible windows, but `except`.
std::vector<HWND> KitWindowsBut(HWND except) {
  std::vector<HWND> others;
  for (HWND w : testing::VisibleKitWindows())
    if (w != except) others.push_back(w);
  return others;
}

// The value of `key` in a field text, or none.
std::optional<std::string> FieldValue(const std::string& field_text, const std::string& key) {
  std::size_t at = 0;
  while (at < field_text.size()) {
    std::size_t end = field_text.find('\n', at);
    if (end == std::string::npos) end = field_text.size();
    std::string line = field_text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, key.size() + 1, key + "=") == 0) return line.substr(key.size() + 1);
    at = end + 1;
  }
  return std::nullopt;
}


// Answers the module's dialog, once it is shown, with posted keys; looked for
// from a timer of the test's thread, which the dialog's own loop dispatches.
// A dialog the keys left open is closed after a while, so that the test fails
// instead of waiting for ever.
struct DialogKeys {
  HWND order_window = nullptr;
  std::vector<UINT> keys;
  HWND answered = nullptr;
  bool order_window_disabled = false;
  int ticks_since = 0;
  bool closed_by_test = false;
};
DialogKeys* g_dialog = nullptr;
constexpr int kTicksToAnswer = 40;

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR, DWORD) {
  DialogKeys& d = *g_dialog;
  if (d.answered) {
    if (IsWindowVisible(d.answered) && ++d.ticks_since == kTicksToAnswer) {
      d.closed_by_test = true;
      PostMessageW(d.answered, WM_CLOSE, 0, 0);
    }
    return;
  }
  std::vector<HWND> dialogs = KitWindowsBut(d.order_window);
  if (dialogs.empty()) return;
  d.answered = dialogs.front();
  d.order_window_disabled = !IsWindowEnabled(d.order_window);
  for (UINT key : d.keys) {
    PostMessageW(d.answered, WM_KEYDOWN, key, 1);
    PostMessageW(d.answered, WM_KEYUP, key, kKeyUp);
  }
}

class StandardWindowOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = testing::OpenHostWindow(kHostClass);
    ASSERT_TRUE(host_);
    ASSERT_TRUE(emu_.Load(ROUNDUP_STANDARD_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start(reinterpret_cast<std::uintptr_t>(host_)).ok());
    // Blank 1002 (no connection): an order paid by a subscriber with money,
    // nothing called yet.
    emu_.model().blanks.at(1002).stored_text = std::string("12=") + kPayer + "\n";
    CreatedBlank blank = emu_.CreateBlank(1002);
    ASSERT_TRUE(blank.ok());
    blank_ = blank.module_handle;
    Record show = msg::Int32(0);
    ASSERT_TRUE(emu_.Send(blank_, PT_MSG_BLANK_SHOW_IN_WINDOW, show).ok());
    PumpMessages();
    std::vector<HWND> shown = testing::VisibleKitWindows();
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
    for (const auto& v : emu_.violations()) ADD_FAILURE() << v;
  }

  // A key as the keyboard gives it; the test's loop translates it into its
  // character, as the host's loop does.
  void Key(UINT key) {
    PostMessageW(window_, WM_KEYDOWN, key, 1);
    PostMessageW(window_, WM_KEYUP, key, kKeyUp);
    PumpMessages();
  }
  void ShiftKey(UINT key) {
    PostMessageW(window_, WM_KEYDOWN, VK_SHIFT, 1);
    // Posted messages do not move the keyboard's state: Shift is held there.
    BYTE state[256];
    GetKeyboardState(state);
    const BYTE was = state[VK_SHIFT];
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    Key(key);
    state[VK_SHIFT] = was;
    SetKeyboardState(state);
    PostMessageW(window_, WM_KEYUP, VK_SHIFT, kKeyUp);
    PumpMessages();
  }
  // Keys of the digits and Latin letters of `text`.
  void TypeKeys(const std::string& text) {
    for (char ch : text) Key(static_cast<UINT>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch));
  }
  // Characters without their keys, as a Russian layout's input gives them.
  void TypeChars(const std::wstring& text) {
    for (wchar_t ch : text) PostMessageW(window_, WM_CHAR, ch, 1);
    PumpMessages();
  }
  // Alt with a key as the system sends them: Alt goes down, the system key and
  // its system character (translated by the loop), then both keys go up.
  void AltKey(UINT key) {
    PostMessageW(window_, WM_SYSKEYDOWN, VK_MENU, kAltDown);
    PostMessageW(window_, WM_SYSKEYDOWN, key, kAltDown);
    PostMessageW(window_, WM_SYSKEYUP, key, kAltDown | kKeyUp);
    PostMessageW(window_, WM_KEYUP, VK_MENU, kKeyUp);
    PumpMessages();
  }
  // Alt with a Cyrillic character: the system character alone.
  void AltChar(wchar_t ch) {
    PostMessageW(window_, WM_SYSKEYDOWN, VK_MENU, kAltDown);
    PostMessageW(window_, WM_SYSCHAR, ch, kAltDown);
    PostMessageW(window_, WM_KEYUP, VK_MENU, kKeyUp);
    PumpMessages();
  }
  // `key` opens a dialog, answered by the keys `answer`, that the order window
  // waits for, disabled; closed, it gives the order window back the keyboard.
  void KeyAnsweredInDialog(UINT key, std::vector<UINT> answer) {
    DialogKeys dialog{window_, std::move(answer)};
    g_dialog = &dialog;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDialog);
    Key(key);
    KillTimer(nullptr, timer);
    g_dialog = nullptr;
    ASSERT_TRUE(dialog.answered) << "the key opened a dialog";
    ASSERT_FALSE(dialog.closed_by_test) << "the keys left the dialog open";
    EXPECT_TRUE(dialog.order_window_disabled);
    EXPECT_TRUE(KitWindowsBut(window_).empty()) << "the dialog is gone";
    EXPECT_TRUE(IsWindowEnabled(window_)) << "enabled again after the dialog";
    EXPECT_EQ(GetActiveWindow(), window_) << "active again after the dialog";
  }

  // The blank's field `key` as the host reads it (Windows-1251), or none.
  std::optional<std::string> Field(const std::string& key) {
    std::optional<std::string> text = emu_.ReadFieldText(blank_);
    if (!text) return std::nullopt;
    return FieldValue(*text, key);
  }
  std::string FieldUtf8(const std::string& key) { return Cp1251ToUtf8(Field(key).value_or("<none>")); }

  Emulator emu_{DefaultExchange()};
  HWND host_ = nullptr;
  HWND window_ = nullptr;
  Handle blank_ = 0;
};

TEST_F(StandardWindowOnDesktop, IsTheStandardWindowOwnedByTheHost) {
  RECT client;
  ASSERT_TRUE(GetClientRect(window_, &client));
  EXPECT_EQ(client.right - client.left, 465);
  EXPECT_EQ(client.bottom - client.top, 521);
  EXPECT_EQ(GetWindow(window_, GW_OWNER), host_);
  EXPECT_EQ(GetActiveWindow(), window_);
}

TEST_F(StandardWindowOnDesktop, ACyrillicPlaceTypedAndTabbedOutOfIsLookedUp) {
  // The focus starts in the place; Cyrillic comes as characters, upper-cased
  // by the edit; Tab leaves it, and its only match brings the code.
  TypeChars(L"\x043A\x0430\x0437\x0430\x043D\x044C");  // казань
  Key(VK_TAB);
  EXPECT_EQ(FieldUtf8("5"), "КАЗАНЬ");
  EXPECT_EQ(Field("6"), "843");
  // Tab's own character typed nothing into the code it moved to.
  Key(VK_TAB);
  EXPECT_EQ(Field("6"), "843");
}

TEST_F(StandardWindowOnDesktop, APlaceOfThreeIsPickedFromThePickListByKeys) {
  // Enter leaves the place for the directory's three matches; its own
  // character does not reach the pick list, whose Down and Enter take the second.
  TypeChars(L"\x043D");  // н
  ASSERT_NO_FATAL_FAILURE(KeyAnsweredInDialog(VK_RETURN, {VK_DOWN, VK_RETURN}));
  EXPECT_EQ(FieldUtf8("5"), "НИЖНИЙ НОВГОРОД");
  EXPECT_EQ(Field("6"), "831");
}

TEST_F(StandardWindowOnDesktop, AnUnknownPlaceIsToldByTheHost) {
  TypeChars(L"\x0436\x0436\x0436");  // жжж
  Key(VK_TAB);
  const std::vector<std::string>& shown = emu_.model().blanks.at(1002).messages;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Город не найден в базе данных!");
  EXPECT_EQ(FieldUtf8("5"), "ЖЖЖ");
}

TEST_F(StandardWindowOnDesktop, AltWithADigitMovesToItsPhonesWhichTakeTypedDigits) {
  struct Case {
    const char* name;
    UINT accelerator;
    const char* typed;
    const char* field;
    std::string stored;
  };
  const Case cases[] = {
      // An empty list takes a separator first.
      {"Alt+2: the called phones", '2', " 1234567", "7", "1234567"},
      // The calling phones are a comma list: typing appends to the payer.
      {"Alt+4: the calling phones", '4', "4957654321", "12", std::string(kPayer) + ",4957654321"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AltKey(c.accelerator);
    TypeKeys(c.typed);
    Key(VK_TAB);
    EXPECT_EQ(Field(c.field), c.stored);
  }
  // The accelerators typed nothing of their own into the place they left.
  EXPECT_EQ(Field("5").value_or(""), "");
}

TEST_F(StandardWindowOnDesktop, ShiftTabLeavesAChangedCallingPhoneForTheFieldBefore) {
  AltKey('4');
  TypeKeys("4957654321");
  ShiftKey(VK_TAB);
  EXPECT_EQ(Field("12"), std::string(kPayer) + ",4957654321");
  // The field before is the called address: typed text lands there.
  TypeKeys("abc");
  Key(VK_TAB);
  EXPECT_EQ(Field("9"), "ABC");
}

TEST_F(StandardWindowOnDesktop, ServicesAreTickedInTheCheckListAndOneRemovedWithBackspace) {
  // Alt with the Cyrillic accelerator of the services' group.
  AltChar(L'\x0443');  // у
  ASSERT_NO_FATAL_FAILURE(KeyAnsweredInDialog(VK_SPACE, {VK_SPACE, VK_DOWN, VK_SPACE, VK_RETURN}));
  const std::vector<std::string> chosen = ReadCommaList(Field("16").value_or(""));
  ASSERT_EQ(chosen.size(), 2u) << Field("16").value_or("<none>");
  EXPECT_NE(chosen[0], chosen[1]);

  // Back in the list, its first item is selected on entering; Backspace removes it.
  Key(VK_BACK);
  EXPECT_EQ(Field("16"), chosen[1]);
}

TEST_F(StandardWindowOnDesktop, TheCategoryIsPickedWithSpaceAfterItsCyrillicAccelerator) {
  AltChar(L'\x043A');  // к, the accelerator of "&Катег."
  ASSERT_NO_FATAL_FAILURE(KeyAnsweredInDialog(VK_SPACE, {VK_DOWN, VK_RETURN}));
  Key(VK_TAB);
  EXPECT_EQ(Field("4"), "1");
}

}  // namespace
}  // namespace roundup::host
