// The order commands as the operator gives them: menu shortcuts, the
// confirmation dialog (answered, refused, or left alone until it gives up),
// refusals of the blank, and attaching the current call as party A or B.
#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "ui/blank_menu_commands.h"
#include "ui/kit/label.h"
#include "ui/kit/popup_menu.h"
#include "windows_fixture.h"

namespace roundup {
namespace {

using ::testing::ElementsAre;
using testing::ProbeWindow;
using testing::ScriptedBlank;
using testing::kBlankHost;
using testing::kBlankSession;
using kit::ModalAction;
namespace keys = kit::keys;

// Plays a script like the scripted driver and notes each question it is asked.
class QuestionDriver : public kit::ScriptedModalDriver {
 public:
  using kit::ScriptedModalDriver::ScriptedModalDriver;
  // The driver is asked once for each scripted step, so one dialog may come here several times; a
  // question equal to the last one noted is not added again. The same question asked by two
  // dialogs in a row is therefore listed once, and forms without a "Message" label leave the list
  // alone.
  kit::ModalAction NextAction(kit::Form& form) override {
    if (auto* message = form.Find<kit::Label>("Message")) {
      if (questions.empty() || questions.back() != message->caption()) questions.push_back(message->caption());
    }
    // The callback is emptied before it is called, so it runs once, while the dialog is still open
    // and before the scripted answer is given.
    if (on_question) std::exchange(on_question, nullptr)();
    return kit::ScriptedModalDriver::NextAction(form);
  }
  std::vector<std::string> questions;
  std::function<void()> on_question;
};

class OrderWindowCommandsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w_ = MakeProbe();
    w_->BindBlank(&blank_);
  }
  void TearDown() override {
    // The window goes first, while the host set up by WindowTest and the bound blank_ are both
    // still there.
    w_.reset();
    WindowTest::TearDown();
  }

  ScriptedBlank blank_;
  std::unique_ptr<ProbeWindow> w_;
  // Scripted waits move the test clock through this callback and take no real time. scope_ refers
  // to asker_, so it is declared after it and destroyed before it.
  QuestionDriver asker_{[this](int ms) { Advance(ms); }};
  kit::ScopedModalDriver scope_{asker_};
};

// An empty question marks a command that acts at once, without a confirmation.
struct Command {
  const char* name;
  kit::Key key;
  std::string question;
  std::uint32_t request;
};

const Command kCommands[] = {
    {"duplicate", keys::kInsert, std::string("Создать дубль бланка?"_cp), PT_REQ_BLANK_DUPLICATE},
    {"archive", keys::kEnd, std::string("Архивировать бланк?"_cp), PT_REQ_BLANK_ARCHIVE},
    {"annul", keys::kDelete, std::string("Аннулировать заказ?"_cp), PT_REQ_BLANK_ANNUL},
    {"postpone", keys::kHome, std::string("Отложить заказ?"_cp), PT_REQ_BLANK_POSTPONE},
    {"execute", keys::kPageUp, "", PT_REQ_BLANK_EXECUTE},
};

TEST_F(OrderWindowCommandsTest, EachShortcutAsksAndActsOnlyOnOk) {
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    asker_.questions.clear();
    const int before = host_.Count(c.request);
    if (!c.question.empty()) {
      asker_.Then(ModalAction::PressKey(keys::kEscape));
      w_->PressKey(c.key);
      EXPECT_EQ(host_.Count(c.request), before);
      EXPECT_THAT(asker_.questions, ElementsAre(c.question));
      asker_.Then(ModalAction::PressKey(keys::kReturn));
    }
    // For commands that ask, Return is already scripted, so this second press adds exactly one
    // request. Execute has no question and nothing scripted, and must send its request directly.
    w_->PressKey(c.key);
    EXPECT_EQ(host_.Count(c.request), before + 1);
    EXPECT_EQ(Requests(c.request).back().handle, kBlankHost);
    EXPECT_TRUE(asker_.finished());
    // The blank stays bound behind its own confirmation.
    EXPECT_EQ(w_->CurrentBlank(), &blank_);
  }
}

TEST_F(OrderWindowCommandsTest, AConfirmationLeftAloneAnswersCancelAfterTenSeconds) {
  EXPECT_FALSE(ConfirmBlankCommand("?"));  // nobody answers: Cancel
  // Still open after 9 seconds: Enter confirms.
  asker_.Then(ModalAction::Wait(9000)).Then(ModalAction::PressKey(keys::kReturn));
  w_->CmdArchive();
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_ARCHIVE), 1);

  // After 10 seconds it has closed itself with Cancel: the Enter never comes.
  const DateTime start = Now();
  asker_.Then(ModalAction::Wait(10000)).Then(ModalAction::PressKey(keys::kReturn));
  w_->CmdArchive();
  // The count is still the 1 from the nine-second case, and the Return left in the script shows
  // that the dialog closed before it could be pressed.
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_ARCHIVE), 1);
  EXPECT_EQ(asker_.remaining(), 1u);
  EXPECT_EQ(SecondsBetween(start, Now()), 10);
}

TEST_F(OrderWindowCommandsTest, ARefusalShowsTheBlanksTextAndAsksNothing) {
  blank_.refuse = true;
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    w_->PressKey(c.key);
    EXPECT_EQ(host_.Count(c.request), 0);
  }
  EXPECT_TRUE(asker_.questions.empty());
  // One message for each command: five shortcuts give five equal texts.
  EXPECT_EQ(ShownMessages(), std::vector<std::string>(std::size(kCommands), std::string("Нельзя"_cp)));
}

TEST_F(OrderWindowCommandsTest, TheFocusedFieldIsCommittedBeforeTheCheck) {
  std::vector<std::string> order;
  w_->RegisterExitHandler(*w_->edits[0], [&](kit::WinControl&, ExitReason reason, kit::WinControl*&) {
    order.push_back(reason == ExitReason::kFocusMoved ? "commit" : "navigate");
  });
  asker_.on_question = [&] { order.push_back("question"); };
  asker_.Then(ModalAction::PressKey(keys::kReturn));
  // The field needs the focus before the key comes, or there would be nothing to commit. The
  // commit arrives with reason kFocusMoved and must come before the question, so that the command
  // works on what was typed.
  w_->edits[0]->SetFocus();
  w_->PressKey(keys::kEnd);
  EXPECT_THAT(order, ElementsAre("commit", "question"));
}

TEST_F(OrderWindowCommandsTest, ABlankLetGoDuringTheQuestionIsLeftAlone) {
  // The question is still answered with Return, so only a second look at the bound blank after the
  // dialog closes keeps the request from being sent.
  asker_.on_question = [&] { w_->BindBlank(nullptr); };
  asker_.Then(ModalAction::PressKey(keys::kReturn));
  w_->CmdAnnul();
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_ANNUL), 0);
}

TEST_F(OrderWindowCommandsTest, AttachingNeedsTheOperatorsCurrentCall) {
  // No current session: the operator is told.
  w_->PressKey(keys::kPageUp, kit::kCtrl);
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{std::string("Не указан вызов для привязки!"_cp)});
  EXPECT_EQ(host_.Count(PT_REQ_SESSION_ATTACH_CALL), 0);

  // The current session 0x321 has call 0x654: attached to the blank's session.
  AnswerInt32(PT_REQ_CURRENT_SESSION, 0x321);
  // The answer is written from byte 9 of the record on. Returning false for other handles means
  // that only the current session has a call, so asking about the blank's own session would find
  // none.
  host_.answers[PT_REQ_SESSION_CALL] = [](std::uintptr_t handle, std::uint8_t* record) {
    if (handle != 0x321) return false;
    const std::uint32_t call = 0x654;
    std::memcpy(record + 9, &call, 4);
    return true;
  };
  w_->PressKey(keys::kPageUp, kit::kCtrl);
  w_->PressKey(keys::kPageDown, kit::kCtrl);
  const auto attach = Requests(PT_REQ_SESSION_ATTACH_CALL);
  ASSERT_EQ(attach.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(attach[i].handle, kBlankSession);
    // The record is 9 bytes of header, the party letter at 9 and the call at 10, 14 in all. The
    // call does not start on a four-byte boundary, hence the memcpy.
    ASSERT_EQ(attach[i].record.size(), 14u);
    EXPECT_EQ(attach[i].record[9], i == 0 ? 'A' : 'B');
    std::uint32_t call;
    std::memcpy(&call, attach[i].record.data() + 10, 4);
    EXPECT_EQ(call, 0x654u);
  }

  // A party that may not take the call: the blank's refusal instead.
  blank_.refuse = true;
  w_->PressKey(keys::kPageUp, kit::kCtrl);
  // Still the two requests from above: the refused party adds none.
  EXPECT_EQ(host_.Count(PT_REQ_SESSION_ATTACH_CALL), 2);
  EXPECT_EQ(ShownMessages().back(), "Нельзя"_cp);
}

TEST_F(OrderWindowCommandsTest, TheMenuAnswersTheOperatorsChoice) {
  // Postponing asks for confirmation, so the script needs a Return after the menu choice.
  asker_.Then(ModalAction::ChooseMenuItem("miPostpone")).Then(ModalAction::PressKey(keys::kReturn));
  w_->BlankMenu().Popup({0, 0});
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_POSTPONE), 1);
  // Returning the blank to the queue asks nothing, so the menu choice alone is enough; it also
  // unbinds the blank.
  asker_.Then(ModalAction::ChooseMenuItem("miCancel"));
  w_->BlankMenu().Popup({0, 0});
  EXPECT_EQ(w_->CurrentBlank(), nullptr);
  EXPECT_EQ(host_.Count(PT_REQ_SESSION_REQUEUE), 1);
}

}  // namespace
}  // namespace roundup
