/*
 * Exercises keyboard handling on in-memory forms: each test builds controls on a Form, sends keys
 * through PressKey, Type or PressAlt, and reads back text, focus or a log filled by handlers.
 * KeyboardTest covers the path of an ordinary key through form preview, menu shortcuts, the
 * focused control and the dialog buttons. AcceleratorTest covers Alt characters, which are looked
 * up in captions marked with an ampersand. Focus must be set before a key is sent, because the key
 * goes to the form and the form routes it. The last test sends window messages to a form by number
 * instead of keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win1251.h"
#include "fake_clock.h"
#include "ui/kit/application.h"
#include "ui/kit/button.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/group_box.h"
#include "ui/kit/label.h"
#include "ui/kit/masked_edit.h"
#include "ui/kit/memo.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/radio_button.h"

namespace roundup::kit {
namespace {

// Gives each test a form with an edit, a memo, a default button and a cancel button. The two
// buttons only write to the log, so a test can tell from it which one a key reached.
class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() {
    edit = &form.Add<Edit>("edit");
    memo = &form.Add<Memo>("memo");
    ok = &form.Add<Button>("btnOk");
    ok->SetDefault(true);
    ok->on_click = [this](Control&) { log.push_back("ok"); };
    cancel = &form.Add<Button>("btnCancel");
    cancel->SetCancel(true);
    cancel->on_click = [this](Control&) { log.push_back("cancel"); };
  }

  // Declared before the form, so it is built first and outlives the form, because members are
  // destroyed in reverse order.
  testing::FakeClock clock;
  Form form;
  // These point at controls created by form.Add. The fixture never deletes them, and they must not
  // be used after the form is gone.
  Edit* edit;
  Memo* memo;
  Button* ok;
  Button* cancel;
  std::vector<std::string> log;
};

TEST_F(KeyboardTest, KeyPreviewLetsTheFormConsumeKeysBeforeTheControl) {
  edit->SetFocus();
  form.SetKeyPreview(true);
  form.on_key_down = [this](WinControl&, Key& key, ShiftState) {
    log.push_back("form " + std::to_string(key));
    // Setting the key to 0 in the form's handler ends its journey, so F2 (113) never reaches the
    // edit while F12 (123) is logged twice, first by the form.
    if (key == keys::kF2) key = 0;
  };
  edit->on_key_down = [this](WinControl&, Key& key, ShiftState) { log.push_back("edit " + std::to_string(key)); };
  form.PressKey(keys::kF2);
  form.PressKey(keys::kF12);
  EXPECT_EQ(log, (std::vector<std::string>{"form 113", "form 123", "edit 123"}));
  log.clear();
  // Without preview the form's handler is skipped, although it is still attached, and the edit
  // sees F2 first.
  form.SetKeyPreview(false);
  form.PressKey(keys::kF2);
  EXPECT_EQ(log, (std::vector<std::string>{"edit 113"}));
}

TEST_F(KeyboardTest, EnterAndEscClickTheDefaultAndCancelButtonsUnlessTheControlWantsThem) {
  edit->SetFocus();
  form.PressKey(keys::kReturn);
  form.PressKey(keys::kEscape);
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
  memo->SetFocus();
  form.PressKey(keys::kReturn);  // a memo that wants returns types a line break
  EXPECT_EQ(memo->text(), "\r\n");
  // The count is still 2, so the memo kept Enter for itself and the default button was not clicked
  // as well.
  EXPECT_EQ(log.size(), 2u);
  cancel->SetFocus();
  form.PressKey(keys::kReturn);  // the focused button, not the default one
  EXPECT_EQ(log.back(), "cancel");
}

TEST_F(KeyboardTest, MenuShortcutsActFirstAndOnlyWhenEnabled) {
  auto& menu = form.Add<PopupMenu>("menu");
  auto& annul = menu.AddItem("miAnnul", "Annul", {keys::kDelete, kNoShift});
  auto& attach = menu.AddItem("miAttach", "Attach", {keys::kPageUp, kCtrl});
  annul.on_click = [this](MenuItem&) { log.push_back("annul"); };
  attach.on_click = [this](MenuItem&) { log.push_back("attach"); };
  // Attaching the menu to the form is what precedes its shortcuts being tried; the item handlers
  // are set before that, and no key is sent until the edit has the focus.
  form.SetPopupMenu(&menu);
  edit->SetText("abc");
  edit->SetFocus();
  // The caret goes before "a" so that Delete has something to remove: once the shortcut is
  // disabled, "abc" becomes "bc".
  edit->SetSelStart(0);
  form.PressKey(keys::kDelete);
  EXPECT_EQ(edit->text(), "abc");  // the shortcut took the key
  form.PressKey(keys::kPageUp);    // no Ctrl: not the shortcut
  form.PressKey(keys::kPageUp, kCtrl);
  annul.SetEnabled(false);
  form.PressKey(keys::kDelete);
  EXPECT_EQ(edit->text(), "bc");  // a disabled item leaves the key to the edit
  EXPECT_EQ(log, (std::vector<std::string>{"annul", "attach"}));
}

TEST_F(KeyboardTest, TypingEditsAtTheCaretAndMarksModified) {
  edit->SetCharCase(CharCase::kUpper);
  edit->SetText("12");
  EXPECT_FALSE(edit->modified());
  edit->SetFocus();
  edit->SetSelStart(2);
  int changes = 0;
  // Attached after SetText("12"), so the counter sees only what the keys below do.
  edit->on_change = [&](Edit&) { ++changes; };
  form.Type("ab "_cp);
  form.Type("абв"_cp);
  EXPECT_EQ(edit->text(), "12AB АБВ"_cp);
  EXPECT_TRUE(edit->modified());
  form.PressKey(keys::kBackspace);
  form.PressKey(keys::kHome);
  form.PressKey(keys::kDelete);
  EXPECT_EQ(edit->text(), "2AB АБ"_cp);
  // Six typed characters, one Backspace and one Delete make 8. Home moves the caret without
  // changing the text, so it is not counted.
  EXPECT_EQ(changes, 8);
  edit->SetText("new");  // text from code clears the mark
  EXPECT_FALSE(edit->modified());
  // Setting the text also puts the caret back to the start, wherever typing had left it.
  EXPECT_EQ(edit->caret(), 0);
  edit->SetReadOnly(true);
  form.Type("x");
  EXPECT_EQ(edit->text(), "new");
}

TEST_F(KeyboardTest, KeyDownHandlerConsumingAKeyStillLetsItsCharacterThrough) {
  // As on the platform: the character message is already on its way.
  edit->SetFocus();
  // Clearing the key here does not cancel the character that follows, unlike clearing ch in
  // on_key_press below, which keeps it out of the text.
  edit->on_key_down = [](WinControl&, Key& key, ShiftState) { key = 0; };
  std::string typed;
  edit->on_key_press = [&](WinControl&, char& ch) {
    typed += ch;
    ch = 0;
  };
  form.Type("a1");
  EXPECT_EQ(typed, "a1");
  EXPECT_EQ(edit->text(), "");
}

TEST_F(KeyboardTest, MaskedEditKeepsItsLiteralsAndFitsTexts) {
  auto& date = form.Add<MaskedEdit>("meDate");
  // The slashes in the mask show as dots, and each empty digit position holds a blank, so the
  // empty text is already ten characters long.
  date.SetEditMask("!99/99/9999;1; ");
  EXPECT_EQ(date.text(), "  .  .    ");
  auto& dur = form.Add<MaskedEdit>("meDur");
  dur.SetEditMask("!999м.99с.;1; "_cp);
  // The mask has three digit positions before its first literal, but the text brings three blanks
  // and a 5. One blank is dropped so that the literals line up again.
  dur.SetText("   5м.30с."_cp);  // one leading blank too many
  EXPECT_EQ(dur.text(), "  5м.30с."_cp);
  // Text without literals fills the positions from the left: 1 and 2 take the first two, the third
  // stays blank, and the literals come from the mask.
  dur.SetText("12");
  EXPECT_EQ(dur.text(), "12 м.  с."_cp);

  date.SetFocus();
  date.SelectAll();
  // The eight digits land in the eight digit positions and the caret steps over the dots by
  // itself. The rejected "x" uses up no position.
  form.Type("0x7032024");  // "x" does not fit a digit position
  EXPECT_EQ(date.text(), "07.03.2024");
  EXPECT_TRUE(date.modified());
  // Backspace blanks a position instead of closing the gap, so the text keeps its length and the
  // dots stay where they are.
  form.PressKey(keys::kBackspace);
  EXPECT_EQ(date.text(), "07.03.202 ");
  // Position 3 is just after the first dot. Backspace passes the dot at index 2 and blanks the 7
  // at index 1.
  date.SetSelStart(3);
  form.PressKey(keys::kBackspace);  // skips the literal back to the day
  EXPECT_EQ(date.text(), "0 .03.202 ");
  form.Type("9");
  EXPECT_EQ(date.text(), "09.03.202 ");
  // The 9 filled index 1, and the caret then moved past the dot at index 2 to the month.
  EXPECT_EQ(date.caret(), 3);
}

// Holds one control for each way an Alt character can act: a label passing the focus on, a group
// box leading to its child, a button, a radio button, and a label inside a hidden panel. The focus
// starts on "other", which has no accelerator of its own, so a move away from it is visible.
class AcceleratorTest : public ::testing::Test {
 protected:
  AcceleratorTest() {
    label = &form.Add<Label>("lblPhone");
    label->SetCaption("&1.Телефон"_cp);
    phone = &form.Add<Edit>("edPhone");
    // A label cannot take the focus itself here; its accelerator hands it to this linked control.
    label->SetFocusControl(phone);
    other = &form.Add<Edit>("edOther");
    group = &form.Add<GroupBox>("gbNotes");
    group->SetCaption("&Отметки"_cp);
    notes = &group->Add<Edit>("edNotes");
    button = &form.Add<Button>("btnInfo");
    button->SetCaption("&Инфо"_cp);
    button->on_click = [this](Control&) { ++clicks; };
    hidden_panel = &form.Add<Panel>("pnlHidden");
    hidden_panel->SetVisible(false);
    auto& hidden_label = hidden_panel->Add<Label>("lblHidden");
    hidden_label.SetCaption("&Z");
    hidden_label.SetFocusControl(other);
    radio = &form.Add<RadioButton>("rbA");
    radio->SetCaption("&Q");
    other->SetFocus();
  }

  testing::FakeClock clock;
  Form form;
  Label* label;
  Edit *phone, *other, *notes;
  GroupBox* group;
  Button* button;
  Panel* hidden_panel;
  RadioButton* radio;
  int clicks = 0;
};

TEST_F(AcceleratorTest, AltCharacterFocusesTheLabelsControlWithoutRegardToCase) {
  form.PressAlt('1');
  EXPECT_EQ(form.active_control(), phone);
  form.PressAlt("о"_cp[0]);  // lower case of "О"
  // The match is the group box's caption, yet the focus lands on the edit inside it.
  EXPECT_EQ(form.active_control(), notes);
}

TEST_F(AcceleratorTest, ButtonsAreClickedAndRadioButtonsCheckedWithoutMovingTheFocus) {
  form.PressAlt("и"_cp[0]);
  EXPECT_EQ(clicks, 1);
  form.PressAlt('q');
  EXPECT_TRUE(radio->checked());
  EXPECT_EQ(form.active_control(), other);
  // A disabled button ignores its accelerator, so the count stays at 1.
  button->SetEnabled(false);
  form.PressAlt("и"_cp[0]);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AcceleratorTest, HiddenContainersAndUnknownCharactersAreNotSearched) {
  // The label with "&Z" is itself visible, but its parent panel is not, and that keeps it out of
  // the search. No caption marks "w" at all, which gives the same null result.
  EXPECT_EQ(form.FindAccelerated('z'), nullptr);
  EXPECT_EQ(form.FindAccelerated('w'), nullptr);
  hidden_panel->SetVisible(true);
  form.PressAlt('Z');
  EXPECT_EQ(form.active_control(), other);
  EXPECT_NE(form.FindAccelerated('z'), nullptr);
  // A doubled ampersand stands for a literal one, so it marks no accelerator, and stripping turns
  // it into a single "&".
  EXPECT_FALSE(HasAccelerator("a&&b", 'b'));
  EXPECT_EQ(StripAccelerator("&Save && quit"), "Save & quit");
}

TEST_F(AcceleratorTest, AFormHookCanRunItsOwnStepBeforeFocusingTheTarget) {
  // The order window runs the focused control's exit handler before focusing.
  class HookedForm : public Form {
   public:
    std::vector<std::string> log;

   protected:
    // Replaces the form's Alt handling: find the target, do the extra step while the old control
    // still has the focus, then trigger. TriggerAccelerator returns a control to focus, or null
    // when there is none to move to. Returning true claims the character, false leaves it
    // unhandled.
    bool sys_char_event(char ch) override {
      Control* found = FindAccelerated(ch);
      if (!found) return false;
      log.push_back("before " + active_control()->name());
      if (WinControl* target = TriggerAccelerator(*found)) FocusControl(target);
      return true;
    }
  } hooked;
  auto& l = hooked.Add<Label>("l");
  l.SetCaption("&Go");
  auto& first = hooked.Add<Edit>("first");
  auto& second = hooked.Add<Edit>("second");
  l.SetFocusControl(&second);
  // The hook dereferences active_control(), so something must have the focus before Alt is
  // pressed.
  first.SetFocus();
  hooked.PressAlt('g');
  EXPECT_EQ(hooked.log, (std::vector<std::string>{"before first"}));
  EXPECT_EQ(hooked.active_control(), &second);
}

}  // namespace
}  // namespace roundup::kit

namespace roundup::kit {
namespace {

TEST(WindowMessages, AFormAnswersTheMessagesItHandles) {
  testing::FakeClock clock;
  class PagedForm : public Form {
   public:
    int next_page_calls = 0;

   protected:
    // Returning false leaves the message unanswered, and Perform then gives 0. When it returns
    // true, Perform gives back m.result.
    bool message_event(WindowMessage& m) override {
      if (m.message != 0x07E8) return false;
      next_page_calls += m.wparam == 0 ? 1 : -1;
      m.result = 1;
      return true;
    }
  } form;
  EXPECT_EQ(form.Perform(0x07E8, 0), 1);
  EXPECT_EQ(form.Perform(0x07E8, 1), 1);
  EXPECT_EQ(form.Perform(0x07E8, 0), 1);
  EXPECT_EQ(form.Perform(0x1234), 0);
  // A wparam of 0 adds one and any other value takes one away, so 0, 1, 0 gives 1 - 1 + 1 = 1. The
  // unhandled message adds nothing.
  EXPECT_EQ(form.next_page_calls, 1);
  EXPECT_NE(form.handle(), 0u);
  EXPECT_EQ(Application::FindForm(form.handle()), &form);
}

}  // namespace
}  // namespace roundup::kit
