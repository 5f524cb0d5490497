/*
 * Checks the message dialog's captions, buttons, layout and answers, and the font adjustment of
 * FixFonts. Dialogs are either constructed and inspected without being run, or run through
 * ShowMessageDialog, where a scripted driver supplies keys and waiting time. That time passes on
 * the fixture's replacement clock, so a ten-second countdown costs no real waiting. Screen
 * metrics, application title and title prefix are global: the fixture restores the metrics, and
 * the tests clear the other two themselves.
 */
#include <string>

#include "ui/fix_fonts.h"
#include "ui/kit/button.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/label.h"
#include "ui/kit/panel.h"
#include "ui/kit/scripted_modal_driver.h"
#include "ui/kit/window_dump.h"
#include "ui/message_dialog.h"
#include "ui_test_support.h"

namespace roundup {
namespace {

using kit::ModalAction;
namespace keys = kit::keys;

class MessageDialogTest : public testing::UiTest {
 protected:
  // Passer lets the driver's waits advance the fixture's clock. The base class is constructed
  // first and destroyed last, so the captured fixture outlives the driver.
  kit::ScriptedModalDriver driver{Passer()};
};

// The fourth argument, 2, is the answer when the countdown of the fifth, in seconds, runs out. It
// does not choose the default button: OK still has the default mark and the focus.
TEST_F(MessageDialogTest, ConfirmationWithoutALanguageFile) {
  TMessageForm dialog("Архивировать бланк?"_cp, MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10);
  EXPECT_EQ(dialog.caption(), "ВНИМАНИЕ !"_cp);
  auto* ok = dialog.Find<kit::Button>("OK");
  auto* cancel = dialog.Find<kit::Button>("Cancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->caption(), "OK");
  EXPECT_EQ(cancel->caption(), "Отмена"_cp);
  EXPECT_TRUE(ok->is_default());
  EXPECT_TRUE(cancel->cancel());
  EXPECT_EQ(dialog.active_control(), ok);
}

TEST_F(MessageDialogTest, LayoutFollowsTheFontsDialogUnits) {
  // 11 points bold at 96 dots per inch: 15 pixels, 9 wide and 18 high per letter.
  TMessageForm dialog("Архивировать бланк?"_cp, MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10);
  EXPECT_EQ(dialog.font().height, 15);
  EXPECT_EQ(dialog.font().char_set, 204);
  // The button row is 2 x 113 + 9 = 235 wide, more than icon, gap and text with 32 + 23 + 171 =
  // 226, so the buttons decide: 235 + 36 = 271.
  EXPECT_EQ(dialog.client_width(), 271);   // max(171 + 23 + 32, 2 x 113 + 9) + 2 x 18
  EXPECT_EQ(dialog.client_height(), 123);  // 32 + 32 + 23 + 2 x 18
  EXPECT_EQ(dialog.Find<kit::Control>("Image")->bounds(), (kit::Rect{18, 18, 32, 32}));
  // The text starts after margin, icon and gap: 18 + 32 + 23 = 73. Its width is 19 letters of 9
  // pixels, 171.
  EXPECT_EQ(dialog.Find<kit::Label>("Message")->bounds(), (kit::Rect{73, 18, 171, 18}));
  EXPECT_EQ(dialog.Find<kit::Button>("OK")->bounds(), (kit::Rect{18, 73, 113, 32}));
  EXPECT_EQ(dialog.Find<kit::Button>("Cancel")->bounds(), (kit::Rect{140, 73, 113, 32}));
  EXPECT_EQ(dialog.left(), (1280 - dialog.width()) / 2);
  // A custom dialog has no icon and the application's title.
  kit::Application::SetTitle("Workstation");
  // The title is read during construction: it is cleared again before the caption is checked. The
  // text is 2 x 9 = 18 pixels wide, and without an icon it starts right at the margin.
  TMessageForm plain("ab", MsgDlgKind::kCustom, 0, 2, 0);
  kit::Application::SetTitle("");
  EXPECT_EQ(plain.caption(), "Workstation");
  EXPECT_EQ(plain.Find<kit::Control>("Image"), nullptr);
  EXPECT_EQ(plain.client_width(), 18 + 36);
  EXPECT_EQ(plain.Find<kit::Label>("Message")->left(), 18);
}

// Half of the 1280-pixel screen is 640, but the first word alone needs 900. The label grows to fit
// that word, and "end" moves to a second line, giving 2 x 18 in height.
TEST_F(MessageDialogTest, LongTextsWrapAtHalfTheScreen) {
  std::string text(100, 'x');
  text += " end";
  TMessageForm dialog(text, MsgDlgKind::kInformation, kMbOk, 1, 0);
  auto* message = dialog.Find<kit::Label>("Message");
  EXPECT_EQ(message->height(), 2 * 18);
  EXPECT_EQ(message->width(), 100 * 9);  // a word wider than 640 pixels is not broken
}

TEST_F(MessageDialogTest, AnEightHundredPixelScreenGetsANinePointFont) {
  platform::SetScreenMetrics({800, 600, 96});
  TMessageForm dialog("?", MsgDlgKind::kConfirmation, kMbYes | kMbNo, 7, 0);
  EXPECT_EQ(dialog.font().size(), 9);
  EXPECT_EQ(dialog.caption(), "Подтвердите .."_cp);
}

// Each call consumes the actions queued just before it. After 9900 ms the ten-second countdown is
// still running, so Tab can move the focus to Cancel, and Enter then presses the focused button,
// not the default one. A wait of exactly 10000 ms is enough to time out.
TEST_F(MessageDialogTest, AnswersEnterEscAndTheTimeOutOnTheModuleClock) {
  kit::ScopedModalDriver scope(driver);
  driver.Then(ModalAction::PressKey(keys::kReturn));
  EXPECT_EQ(ShowMessageDialog("?", MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10), 1);
  driver.Then(ModalAction::PressKey(keys::kEscape));
  EXPECT_EQ(ShowMessageDialog("?", MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10), 2);
  driver.Then(ModalAction::Wait(9900)).Then(ModalAction::PressKey(keys::kTab)).Then(ModalAction::PressKey(keys::kReturn));
  EXPECT_EQ(ShowMessageDialog("?", MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10), 2);  // Enter on Cancel
  driver.Then(ModalAction::Wait(10000));
  EXPECT_EQ(ShowMessageDialog("?", MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10), 2);
  EXPECT_TRUE(driver.finished());
}

// A countdown ends with the requested answer, here 7. A time of 0 means no countdown, so the
// requested 6 is not used and the result is 2, although the set has no Cancel button.
TEST_F(MessageDialogTest, WithoutADriverTheCountdownDecides) {
  EXPECT_EQ(ShowMessageDialog("?", MsgDlgKind::kWarning, kMbYes | kMbNo, 7, 10000), 7);
  EXPECT_EQ(ShowMessageDialog("?", MsgDlgKind::kWarning, kMbYes | kMbNo, 6, 0), 2);
}

// A lone OK takes both roles. Cancel goes before No for Esc, Retry is the default among Abort,
// Retry and Ignore, and Help takes neither role. A null name means that no button has the role.
TEST_F(MessageDialogTest, DefaultAndCancelButtonsByTheButtonsSet) {
  struct Case {
    unsigned buttons;
    const char* default_button;
    const char* cancel_button;
  };
  const Case cases[] = {
      {kMbYes | kMbNo, "Yes", "No"},
      {kMbOk, "OK", "OK"},
      {kMbYes | kMbNo | kMbCancel, "Yes", "Cancel"},
      {kMbAbort | kMbRetry | kMbIgnore, "Retry", nullptr},
      {kMbHelp, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    TMessageForm dialog("?", MsgDlgKind::kError, c.buttons, 2, 0);
    std::string found_default, found_cancel;
    for (const auto& child : dialog.children()) {
      if (auto* b = dynamic_cast<kit::Button*>(child.get())) {
        if (b->is_default()) found_default = b->name();
        if (b->cancel()) found_cancel = b->name();
      }
    }
    // Null is turned into an empty string because a std::string must not be compared with a null
    // pointer; the found name also stays empty when no button has the mark.
    EXPECT_EQ(found_default, c.default_button ? c.default_button : "") << c.buttons;
    EXPECT_EQ(found_cancel, c.cancel_button ? c.cancel_button : "") << c.buttons;
  }
  // 0x7FF sets the eleven lowest bits, which include Help and YesToAll.
  TMessageForm all("?", MsgDlgKind::kError, 0x7FF, 2, 0);
  EXPECT_EQ(all.Find<kit::Button>("Help")->caption(), "&Справка"_cp);
  EXPECT_EQ(all.Find<kit::Button>("YesToAll")->modal_result(), 10);
  EXPECT_LT(all.Find<kit::Button>("Yes")->left(), all.Find<kit::Button>("Help")->left());
}

TEST_F(MessageDialogTest, CaptionsComeFromTheUiTextsAndThePrefix) {
  SetLanguageFile(WriteLanguageFile("[Messages]\n0051=\"Сбой\"\n0056=Ладно\n"));
  SetDialogTitlePrefix("РМТ"_cp.data());
  TMessageForm dialog("?", MsgDlgKind::kError, kMbOk, 1, 0);
  // The prefix would carry over into later dialogs, so it is cleared as soon as the constructor
  // has built the caption from it.
  SetDialogTitlePrefix("");
  EXPECT_EQ(dialog.caption(), "РМТ - Сбой"_cp);
  EXPECT_EQ(dialog.Find<kit::Button>("OK")->caption(), "Ладно"_cp);
}

// A height of 20 pixels at 120 dots per inch is 20 x 72 / 120 = 12 points. Panel and labels shrink
// to 10 points while the form and the edit keep 12, even though panel and edit were given their
// fonts in the same way.
TEST_F(MessageDialogTest, FixFontsOnAHundredTwentyDotsPerInchScreen) {
  platform::SetScreenMetrics({1280, 1024, 120});
  kit::Form form;
  auto& panel = form.Add<kit::Panel>("pnl");
  panel.EditFont([](kit::Font& f) { f.height = 20; });  // 12 points at 120
  auto& inner = panel.Add<kit::Label>("lblInner");      // follows the panel
  auto& edit = panel.Add<kit::Edit>("ed");
  edit.EditFont([](kit::Font& f) { f.height = 20; });
  auto& small = form.Add<kit::Label>("lblSmall");       // follows the form
  form.EditFont([](kit::Font& f) { f.height = 20; });
  FixFonts(form, true);
  EXPECT_EQ(form.font().name, "Arial");
  EXPECT_EQ(form.font().size(), 12);  // the control's own font keeps its size
  EXPECT_EQ(panel.font().size(), 10);
  EXPECT_EQ(inner.font().size(), 10);  // shrunk once, with its parent
  EXPECT_EQ(inner.font().name, "Arial");
  EXPECT_EQ(edit.font().size(), 12);
  EXPECT_EQ(small.font().size(), 10);  // followed the form's 12 points, then shrunk
  // With the same flag but 96 dots per inch, FixFonts chooses the other font name.
  platform::SetScreenMetrics({1280, 1024, 96});
  kit::Form flat;
  auto& label = flat.Add<kit::Label>("l");
  FixFonts(flat, true);
  EXPECT_EQ(label.font().name, "MS Sans Serif");
}

}  // namespace
}  // namespace roundup
