/*
 * Runs modal forms without a user. A test queues actions on a ScriptedModalDriver, installs it for
 * the current scope, and calls ShowModal, whose loop takes the actions in order and returns the
 * form's result. Confirmation is the usual dialog, with two buttons and a countdown driven by a
 * timer. The driver passes time on the fake clock, so time-outs are exact and need no real
 * waiting. Without a driver, or once the script runs out, the loop must still end by itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fake_clock.h"
#include "ui/kit/application.h"
#include "ui/kit/button.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/list_box.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/scripted_modal_driver.h"
#include "ui/kit/timer.h"

namespace roundup::kit {
namespace {

using modal_results::kCancel;
using modal_results::kNo;
using modal_results::kOk;

// A confirmation in the shape of the module's message dialog: OK (default),
// Cancel (Esc), and a one-second timer counting down to a time-out result.
class Confirmation : public Form {
 public:
  // A count of 0 means no time-out. The names "OK" and "Cancel" are what the scripted clicks and
  // Find use to reach the buttons.
  Confirmation(int seconds, int timeout_result) : countdown_(seconds), timeout_result_(timeout_result) {
    SetName("dlgConfirm");
    auto& ok = Add<Button>("OK");
    ok.SetModalResult(kOk);
    ok.SetDefault(true);
    auto& cancel = Add<Button>("Cancel");
    cancel.SetModalResult(kCancel);
    cancel.SetCancel(true);
    auto& timer = Add<Timer>("tmrCountdown");
    timer.SetInterval(1000);
    timer.on_timer = [this](Timer&) {
      ++ticks;
      // The first test keeps a zero countdown from going negative, and the result is set only on
      // the tick that reaches 0. Ticks are counted either way.
      if (countdown_ > 0 && --countdown_ == 0) SetModalResult(timeout_result_);
    };
  }
  int ticks = 0;

 private:
  int countdown_;
  int timeout_result_;
};

class ModalTest : public ::testing::Test {
 protected:
  testing::FakeClock clock;
  // Must follow the clock, since its initializer takes the clock's Passer().
  ScriptedModalDriver driver{clock.Passer()};
};

TEST_F(ModalTest, DriverKeysAndClicksAnswerTheDialog) {
  ScopedModalDriver scope(driver);
  // A separate dialog is used for each answer, and the script gets one action before each
  // ShowModal, so an action cannot be used up by the wrong dialog.
  Confirmation enter(10, kCancel), esc(10, kCancel), click(10, kCancel);
  driver.Then(ModalAction::PressKey(keys::kReturn));
  EXPECT_EQ(enter.ShowModal(), kOk);
  driver.Then(ModalAction::PressKey(keys::kEscape));
  EXPECT_EQ(esc.ShowModal(), kCancel);
  driver.Then(ModalAction::Click("Cancel"));
  EXPECT_EQ(click.ShowModal(), kCancel);
  EXPECT_FALSE(click.visible());
  EXPECT_FALSE(click.modal());
  EXPECT_TRUE(driver.finished());
}

TEST_F(ModalTest, LeftAloneOnTheModuleClockItClosesWithItsTimeOutResult) {
  ScopedModalDriver scope(driver);
  Confirmation dialog(10, kCancel);
  const auto start = Application::ClockMilliseconds();
  // Nine ticks fall in the first 9500 ms. The tenth comes 500 ms into the second wait and closes
  // the dialog, so the other 59500 ms are never spent.
  driver.Then(ModalAction::Wait(9500)).Then(ModalAction::Wait(60000));
  EXPECT_EQ(dialog.ShowModal(), kCancel);
  EXPECT_EQ(dialog.ticks, 10);
  // The clock moved only as far as the time-out: the rest of the wait was not used.
  EXPECT_EQ(Application::ClockMilliseconds() - start, 10000);
}

TEST_F(ModalTest, AnAnswerBeforeTheTimeOutWins) {
  ScopedModalDriver scope(driver);
  Confirmation dialog(10, kNo);
  driver.Then(ModalAction::Wait(9999)).Then(ModalAction::PressKey(keys::kReturn));
  EXPECT_EQ(dialog.ShowModal(), kOk);
  // At 9999 ms the ticks at 1000 to 9000 have passed and the tenth is 1 ms away, so Enter still
  // decides the result.
  EXPECT_EQ(dialog.ticks, 9);
}

TEST_F(ModalTest, WithoutADriverTheFormsOwnTimeOutDecidesWithoutMovingTheClock) {
  Confirmation dialog(10000, kNo);
  const auto start = Application::ClockMilliseconds();
  EXPECT_EQ(dialog.ShowModal(), kNo);
  EXPECT_EQ(dialog.ticks, 10000);
  // All 10000 ticks were delivered, yet the clock reads the same, so with no driver the loop runs
  // the timer without letting time pass.
  EXPECT_EQ(Application::ClockMilliseconds(), start);
}

TEST_F(ModalTest, AFormThatNothingClosesAnswersCancel) {
  Form plain;
  plain.SetName("plain");
  plain.Add<Button>("OK").SetModalResult(kOk);
  EXPECT_EQ(plain.ShowModal(), kCancel);
  Confirmation never(0, kOk);  // a countdown of 0 never closes
  // The timer still ticks, but the countdown guard stops it from setting kOk, so the answer is the
  // fallback kCancel.
  EXPECT_EQ(never.ShowModal(), kCancel);
  // A driver that runs out of script gives up the same way.
  ScopedModalDriver scope(driver);
  driver.Then(ModalAction::Type("x"));
  EXPECT_EQ(plain.ShowModal(), kCancel);
  EXPECT_EQ(driver.log().back(), "plain: give up");
}

TEST_F(ModalTest, ClickingAListItemCanCloseAPickList) {
  ScopedModalDriver scope(driver);
  Form pick;
  auto& list = pick.Add<ListBox>("lbItems");
  list.SetItems({"one", "two", "three"});
  list.on_mouse_down = [&](Control&, MouseButton, ShiftState, Point) {
    // The clicked item is already selected when this handler runs, so the index can be tested
    // here. A click that selected nothing would leave the list open.
    if (list.item_index() >= 0) pick.SetModalResult(kOk);
  };
  driver.Then(ModalAction::ClickItem("lbItems", 2));
  EXPECT_EQ(pick.ShowModal(), kOk);
  EXPECT_EQ(list.item_index(), 2);
  EXPECT_EQ(pick.active_control(), &list);
}

TEST_F(ModalTest, HandlerExceptionsInTheLoopGoToTheApplicationAndTheLoopGoesOn) {
  ScopedModalDriver scope(driver);
  std::vector<std::string> errors;
  Application::SetExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  });
  Confirmation dialog(10, kCancel);
  // The handler runs before the button applies its modal result, so the exception keeps the dialog
  // open and the next action can still click OK.
  dialog.Find<Button>("Cancel")->on_click = [](Control&) { throw std::runtime_error("boom"); };
  driver.Then(ModalAction::Click("Cancel")).Then(ModalAction::Click("OK"));
  // The click's handler failed before the button gave its result.
  EXPECT_EQ(dialog.ShowModal(), kOk);
  EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
  // The handler refers to the local vector errors, so it has to be removed before this test
  // returns.
  Application::SetExceptionHandler(nullptr);
}

TEST_F(ModalTest, TheOwnerIsToldWhoTakesOverAndIsActiveAgainAfterwards) {
  ScopedModalDriver scope(driver);
  Form owner;
  std::vector<std::string> log;
  // The form taking over arrives as a pointer, null when there is none. The owner hears of it
  // before the dialog runs and is activated again once the dialog closes.
  owner.on_deactivate = [&](Form&, Form* successor) {
    log.push_back(std::string("owner deactivated for ") + (successor ? "dialog" : "nobody"));
  };
  owner.on_activate = [&](Form&) { log.push_back("owner activated"); };
  owner.Show();
  owner.Activate();
  Confirmation dialog(10, kCancel);
  driver.Then(ModalAction::PressKey(keys::kEscape));
  dialog.ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"owner activated", "owner deactivated for dialog",
                                           "owner activated"}));
  EXPECT_EQ(Application::active_form(), &owner);
  EXPECT_TRUE(Application::modal_stack().empty());
}

TEST_F(ModalTest, PopupMenuAsksTheDriverForAnEnabledItem) {
  ScopedModalDriver scope(driver);
  Form form;
  auto& menu = form.Add<PopupMenu>("BlankMenu");
  std::vector<std::string> clicked;
  int popups = 0;
  menu.on_popup = [&](PopupMenu&) { ++popups; };
  // One handler body serves both items; it takes the name from the item passed in, because the
  // loop variable is gone by the time a choice is made.
  for (const char* name : {"miArchivate", "miAnnulate"})
    menu.AddItem(name, name).on_click = [&](MenuItem& m) { clicked.push_back(m.name()); };
  menu.Find<MenuItem>("miAnnulate")->SetEnabled(false);
  // This item is disabled, so choosing it clicks nothing and the menu simply closes.
  driver.Then(ModalAction::ChooseMenuItem("miannulate"));
  menu.Popup({10, 20});
  driver.Then(ModalAction::ChooseMenuItem("miArchivate"));
  menu.Popup({10, 20});
  menu.Popup({10, 20});  // nothing scripted: closed without a choice
  EXPECT_EQ(clicked, (std::vector<std::string>{"miArchivate"}));
  // on_popup runs for every opening, also for those that end without a choice.
  EXPECT_EQ(popups, 3);
  EXPECT_EQ(menu.last_popup_point(), (Point{10, 20}));
}

TEST_F(ModalTest, NestedModalFormsAnswerInnermostFirst) {
  ScopedModalDriver scope(driver);
  Confirmation outer(10, kCancel);
  Confirmation inner(10, kCancel);
  int inner_result = 0;
  // Opens the second dialog from inside the first one's click. The outer button's result is
  // applied only after this handler returns, so the inner dialog must finish first.
  outer.Find<Button>("OK")->on_click = [&](Control&) { inner_result = inner.ShowModal(); };
  // The second action goes to the inner dialog, although both have a "Cancel" button, because the
  // innermost loop is the one asking for actions.
  driver.Then(ModalAction::Click("OK")).Then(ModalAction::Click("Cancel"));
  EXPECT_EQ(outer.ShowModal(), kOk);
  EXPECT_EQ(inner_result, kCancel);
  EXPECT_EQ(driver.log().size(), 2u);
}

}  // namespace
}  // namespace roundup::kit
