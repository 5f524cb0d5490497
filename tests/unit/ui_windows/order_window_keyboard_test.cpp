// The order window's keyboard as the operator uses it: Esc and Pause, keys
// offered to the host, Tab and Enter between fields with their exit handlers,
// focus changes, Alt accelerators and the page-turning message.
#include <gmock/gmock.h>

#include <stdexcept>

#include "ui/kit/memo.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/tab_strip.h"
#include "windows_fixture.h"

namespace roundup {
namespace {

using ::testing::ElementsAre;
using testing::ProbeWindow;
using testing::ScriptedBlank;
using testing::kBlankHost;
using testing::kBlankSession;
namespace keys = kit::keys;

// One run of an exit handler. focused_then is the control that had the focus while the handler
// ran, which tells a handler run before the move from one run after it. The defaulted comparison
// is what lets ElementsAre match whole entries.
struct Exit {
  std::string control;
  ExitReason reason;
  std::string focused_then;
  friend bool operator==(const Exit&, const Exit&) = default;
};

// A key as the host received it, read back from a PT_REQ_SEND_KEY record; the shift value is 1 for
// Shift and 2 for Alt in the cases below.
struct Sent {
  std::uint16_t code;
  std::int32_t shift;
  friend bool operator==(const Sent&, const Sent&) = default;
};

class OrderWindowKeyboardTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w_ = MakeProbe();
    w_->BindBlank(&blank_);
  }
  void TearDown() override {
    // Exit handlers registered by the tests point into this fixture, so the window is destroyed
    // while the fixture is still whole.
    w_.reset();
    WindowTest::TearDown();
  }

  // Counts from 1 to match the control names: ed(1) is edits[0], named "ed1". There is no range
  // check.
  kit::Edit& ed(int n) { return *w_->edits[n - 1]; }
  // Records every exit of the three edits; `propose` makes ed1 propose a control.
  void RecordExits(kit::WinControl* propose = nullptr) {
    for (kit::Edit* e : w_->edits) {
      // The proposed control is captured by value because the handler outlives this call.
      w_->RegisterExitHandler(*e, [this, propose](kit::WinControl& c, ExitReason reason, kit::WinControl*& next) {
        exits_.push_back({c.name(), reason, w_->active_control() ? w_->active_control()->name() : ""});
        // The other edits leave next as it came, so only leaving ed1 can be redirected.
        if (c.name() == "ed1" && propose) next = propose;
      });
    }
  }
  std::string Focused() const { return w_->active_control() ? w_->active_control()->name() : ""; }

  ScriptedBlank blank_;
  std::unique_ptr<ProbeWindow> w_;
  std::vector<Exit> exits_;
};

TEST_F(OrderWindowKeyboardTest, EscReturnsAnEditableBlankToTheQueueAndUnbindsAnyOther) {
  w_->PressKey(keys::kEscape);
  EXPECT_FALSE(w_->IsVisible());
  EXPECT_EQ(w_->CurrentBlank(), nullptr);
  auto requeue = Requests(PT_REQ_SESSION_REQUEUE);
  ASSERT_EQ(requeue.size(), 1u);
  EXPECT_EQ(requeue[0].handle, kBlankSession);

  // An archived blank has no commands: Esc only unbinds it.
  blank_.SetState(blank_state::kArchived);
  w_->BindBlank(&blank_);
  w_->PressKey(keys::kEscape);
  EXPECT_FALSE(w_->IsVisible());
  EXPECT_EQ(w_->CurrentBlank(), nullptr);
  // Still the one request of the first Esc, so the archived blank sent none.
  EXPECT_EQ(host_.Count(PT_REQ_SESSION_REQUEUE), 1);
}

TEST_F(OrderWindowKeyboardTest, PauseOpensTheMenuUnderTheHeaderOnlyWithABlank) {
  kit::ScopedModalDriver scope(driver_);
  std::vector<kit::Key> seen;
  ed(1).on_key_down = [&](kit::WinControl&, kit::Key& key, kit::ShiftState) { seen.push_back(key); };
  // Opening the menu is modal, so the choice is scripted before the key is pressed. It is used up
  // by the first popup, and the one opened by the Apps key finds no choice waiting.
  driver_.Then(kit::ModalAction::ChooseMenuItem("miExecute"));

  w_->PressKey(keys::kPause);
  EXPECT_EQ(w_->BlankMenu().popup_count(), 1);
  const kit::Panel& header = w_->pnlHeader();
  // The menu opens at the lower left corner of the header, which is known in its parent's
  // coordinates and so is converted through the parent.
  EXPECT_EQ(w_->BlankMenu().last_popup_point(),
            header.parent_control()->ClientToScreen({header.left(), header.bounds().bottom()}));
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_EXECUTE), 1);
  w_->PressKey(keys::kApps);
  EXPECT_EQ(w_->BlankMenu().popup_count(), 2);

  w_->BindBlank(nullptr);
  w_->PressKey(keys::kPause);
  EXPECT_EQ(w_->BlankMenu().popup_count(), 2);
  // Neither Pause nor Apps reaches the focused field, with or without a blank.
  EXPECT_TRUE(seen.empty());
}

TEST_F(OrderWindowKeyboardTest, KeysAreOfferedToTheHostAndConsumedWhenItTakesThem) {
  // The host takes F5 and turns X into Y without taking it.
  host_.answers[PT_REQ_SEND_KEY] = [](std::uintptr_t, std::uint8_t* record) {
    std::uint16_t code;
    // The record holds the key code in bytes 9 and 10, the shift state in 11 to 14 and the taken
    // flag in 15, 16 bytes in all. The host may rewrite the code in place, and the field then
    // receives the new key.
    std::memcpy(&code, record + 9, 2);
    if (code == keys::F(5)) record[15] = 1;
    if (code == 'X') {
      const std::uint16_t y = 'Y';
      std::memcpy(record + 9, &y, 2);
    }
    return true;
  };
  std::vector<kit::Key> seen;
  ed(1).on_key_down = [&](kit::WinControl&, kit::Key& key, kit::ShiftState) { seen.push_back(key); };
  // Binding has already sent requests, so only those made from here on are looked at.
  const std::size_t before = host_.requests.size();

  w_->PressKey(keys::F(5), kit::kShift);
  w_->PressKey('X');
  w_->PressKey(keys::F(4), kit::kAlt);  // function keys go to the host even with Alt
  w_->PressKey('Q', kit::kAlt);         // other Alt keys do not
  w_->PressKey(keys::kAlt);             // Alt itself is swallowed
  w_->ReleaseKey(keys::kAlt);

  std::vector<Sent> sent;
  for (std::size_t i = before; i < host_.requests.size(); ++i) {
    const testing::HostRequest& r = host_.requests[i];
    if (r.number != PT_REQ_SEND_KEY) continue;
    ASSERT_EQ(r.record.size(), 16u);
    Sent s{};
    std::memcpy(&s.code, r.record.data() + 9, 2);
    std::memcpy(&s.shift, r.record.data() + 11, 4);
    sent.push_back(s);
  }
  // F5 is sent but not seen, because the host took it. X is sent and seen as Y, Alt+F4 is both
  // sent and seen, Alt+Q is seen but not sent, and Alt alone is neither.
  EXPECT_THAT(sent, ElementsAre(Sent{keys::F(5), 1}, Sent{'X', 0}, Sent{keys::F(4), 2}));
  EXPECT_THAT(seen, ElementsAre(kit::Key{'Y'}, keys::F(4), kit::Key{'Q'}));
}

TEST_F(OrderWindowKeyboardTest, EnterAndTabMoveBetweenFieldsRunningTheExitHandlerOnce) {
  RecordExits();
  ed(1).SetFocus();
  // Drops whatever setting the focus has recorded, so that the list starts with the first key.
  exits_.clear();

  w_->PressKey(keys::kReturn);
  EXPECT_EQ(Focused(), "ed2");
  w_->PressKey(keys::kTab);
  EXPECT_EQ(Focused(), "ed3");
  w_->PressKey(keys::kTab, kit::kShift);
  EXPECT_EQ(Focused(), "ed2");
  // Leaving by a click runs the handler after the focus moved, with reason 1.
  w_->ClickControl(ed(1));
  EXPECT_EQ(Focused(), "ed1");

  // Four moves give four entries. After Enter or Tab the handler runs while the old field still
  // has the focus, and the focus change that follows must not run it again with kFocusMoved.
  EXPECT_THAT(exits_, ElementsAre(Exit{"ed1", ExitReason::kNavigation, "ed1"},
                                  Exit{"ed2", ExitReason::kNavigation, "ed2"},
                                  Exit{"ed3", ExitReason::kNavigation, "ed3"},
                                  Exit{"ed2", ExitReason::kFocusMoved, "ed1"}));
  EXPECT_EQ(w_->LastFocused(), &ed(1));
}

TEST_F(OrderWindowKeyboardTest, AProposalDecidesWhereEnterGoesButNotTab) {
  RecordExits(&ed(3));
  ed(1).SetFocus();
  w_->PressKey(keys::kReturn);
  EXPECT_EQ(Focused(), "ed3");

  ed(1).SetFocus();
  // The same handler proposes ed3 here too, yet Tab keeps to the tab order and goes to ed2.
  w_->PressKey(keys::kTab);
  EXPECT_EQ(Focused(), "ed2");

  // A proposal that cannot take the focus is passed over.
  ed(3).SetEnabled(false);
  ed(1).SetFocus();
  // With ed3 disabled, Enter falls back to the field that follows ed1.
  w_->PressKey(keys::kReturn);
  EXPECT_EQ(Focused(), "ed2");
}

TEST_F(OrderWindowKeyboardTest, HandlersAreReplacedNotAddedAndTheirFailuresIgnored) {
  int first = 0, second = 0;
  EXPECT_TRUE(w_->RegisterExitHandler(ed(1), [&](kit::WinControl&, ExitReason, kit::WinControl*&) { ++first; }));
  // Registering for a control that already has a handler succeeds and replaces it, so first stays
  // 0 and the count stays 1. An empty handler is refused with false and is not counted.
  EXPECT_TRUE(w_->RegisterExitHandler(ed(1), [&](kit::WinControl&, ExitReason, kit::WinControl*&) {
    ++second;
    throw std::runtime_error("no such place");
  }));
  EXPECT_FALSE(w_->RegisterExitHandler(ed(2), nullptr));
  EXPECT_EQ(w_->ExitHandlers().Count(), 1);

  ed(1).SetFocus();
  // The handler throws, and the focus must move on all the same, or a failing handler would trap
  // the operator in the field.
  w_->PressKey(keys::kReturn);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Focused(), "ed2");
}

TEST_F(OrderWindowKeyboardTest, AMemoThatWantsReturnsKeepsEnter) {
  auto& memo = w_->tsMainFields().Add<kit::Memo>("mmNotes");
  memo.SetBounds(10, 120, 200, 60);
  int exits = 0;
  w_->RegisterExitHandler(memo, [&](kit::WinControl&, ExitReason, kit::WinControl*&) { ++exits; });
  memo.SetFocus();
  w_->PressKey(keys::kReturn);
  EXPECT_EQ(Focused(), "mmNotes");
  // Enter goes into the text as a line break, so the field is not left and its exit handler does
  // not run.
  EXPECT_EQ(memo.text(), "\r\n");
  EXPECT_EQ(exits, 0);
}

TEST_F(OrderWindowKeyboardTest, AltAcceleratorsLeaveTheFieldAndFocusTheTarget) {
  RecordExits();
  ed(1).SetFocus();
  exits_.clear();
  w_->PressAlt('1');
  EXPECT_EQ(Focused(), "ed3");
  // An accelerator leaves the field as Enter does: the handler runs with reason kNavigation while
  // ed1 still has the focus.
  EXPECT_THAT(exits_, ElementsAre(Exit{"ed1", ExitReason::kNavigation, "ed1"}));

  // No accelerator: nothing happens, and the character goes nowhere.
  exits_.clear();
  w_->PressAlt('9');
  EXPECT_EQ(Focused(), "ed3");
  EXPECT_TRUE(exits_.empty());
  EXPECT_EQ(ed(3).text(), "");
}

TEST_F(OrderWindowKeyboardTest, TheNextPageMessageTurnsTheTabsBothWays) {
  struct Step {
    std::uintptr_t direction;
    int tab;
  };
  // Direction 0 goes forward and 1 goes back, wrapping round three tabs: 0, 1, 2, 0, then 2 and 1.
  // The strip and the page control are separate controls and must end each step on the same index.
  const Step steps[] = {{0, 1}, {0, 2}, {0, 0}, {1, 2}, {1, 1}};
  for (const Step& s : steps) {
    w_->Perform(TfmCustomMTF::kNextPageMessage, s.direction);
    EXPECT_EQ(w_->tbsPages().tab_index(), s.tab);
    EXPECT_EQ(w_->pcPages().active_page_index(), s.tab);
  }
}

TEST_F(OrderWindowKeyboardTest, ActivationAsksTheHostAndDeactivationByTheHostUnbinds) {
  w_->Deactivate();  // the host's window took over
  EXPECT_FALSE(w_->IsVisible());
  EXPECT_EQ(w_->CurrentBlank(), nullptr);

  const int activations = w_->activations;
  // Any answer but 0 is not tried here: with 1 the window leaves out its own activation, so the
  // activations counter stays put while the z-order rises by one.
  AnswerInt32(PT_REQ_ACTIVATION_VETO, 1);
  const int z = w_->z_order();
  w_->BindBlank(&blank_);
  EXPECT_EQ(w_->activations, activations);
  EXPECT_EQ(w_->z_order(), z + 1);  // activated, but not brought forward by the window

  AnswerInt32(PT_REQ_ACTIVATION_VETO, 0);
  // Unbinds the blank again, so that the next BindBlank shows and activates the window anew.
  w_->Deactivate();
  w_->BindBlank(&blank_);
  EXPECT_EQ(w_->activations, activations + 1);
}

}  // namespace
}  // namespace roundup
