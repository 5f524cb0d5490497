/*
 * Checks how the keyboard focus moves between the controls of a form, by SetFocus, by Tab and by
 * activation, and what may stop it. The form holds the focus as its active control; handlers on
 * the edits and the form write each step to a shared log. Tests that compare the log set a
 * starting focus first and then clear it, so that only the move under test remains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_clock.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/panel.h"

namespace roundup::kit {
namespace {

// A form with three edits in a panel and one outside, in a tab order that is
// not the creation order, logging every enter, exit and focus change.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    form.SetClientSize(300, 200);
    panel = &form.Add<Panel>("pnl");
    a = &panel->Add<Edit>("edA");
    b = &panel->Add<Edit>("edB");
    c = &panel->Add<Edit>("edC");
    d = &form.Add<Edit>("edD");
    c->SetTabOrder(0);  // inside the panel: C, A, B
    for (Edit* e : {a, b, c, d}) {
      e->on_enter = [this](WinControl& w) { log.push_back("enter " + w.name()); };
      e->on_exit = [this](WinControl& w, bool& allow) {
        log.push_back("exit " + w.name());
        if (&w == refuse) allow = false;
      };
    }
    // The hook reads the new control from the form, so the form must have switched before the hook
    // runs. The previous control is null when nothing had the focus.
    form.on_focus_change = [this](Form& f, WinControl* previous) {
      log.push_back("changed " + (previous ? previous->name() : std::string("none")) + "->" +
                    f.active_control()->name());
    };
  }

  testing::FakeClock clock;
  Form form;
  Panel* panel;
  Edit *a, *b, *c, *d;
  // The edit whose exit handler forbids leaving; null lets every move through.
  WinControl* refuse = nullptr;
  std::vector<std::string> log;
};

TEST_F(FocusTest, FocusChangeRunsExitThenEnterThenTheFormsHook) {
  ASSERT_TRUE(a->SetFocus());
  log.clear();
  ASSERT_TRUE(b->SetFocus());
  EXPECT_EQ(log, (std::vector<std::string>{"exit edA", "enter edB", "changed edA->edB"}));
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(a->Focused());
}

// A refused exit ends the move at once: no enter handler and no form hook runs, and the old
// control stays active.
TEST_F(FocusTest, ExitHandlerMayRefuseToLetTheFocusLeave) {
  a->SetFocus();
  refuse = a;
  log.clear();
  EXPECT_FALSE(b->SetFocus());
  EXPECT_EQ(form.active_control(), a);
  EXPECT_EQ(log, (std::vector<std::string>{"exit edA"}));
  form.PressKey(keys::kTab);  // keyboard navigation is refused as well
  EXPECT_EQ(form.active_control(), a);
}

// The handler is replaced by one that tries to send the focus to edD. That inner call fails, and
// the outer move still arrives at edB.
TEST_F(FocusTest, ExitHandlerCannotMoveTheFocusWhileItRuns) {
  a->SetFocus();
  a->on_exit = [this](WinControl&, bool&) { EXPECT_FALSE(d->SetFocus()); };
  EXPECT_TRUE(b->SetFocus());
  EXPECT_EQ(form.active_control(), b);
}

// An edit that is enabled itself is refused too when its panel is hidden, and so is a control that
// belongs to another form.
TEST_F(FocusTest, ControlsThatCannotFocusAreRefused) {
  b->SetEnabled(false);
  EXPECT_FALSE(b->SetFocus());
  panel->SetVisible(false);
  EXPECT_FALSE(a->SetFocus());
  EXPECT_EQ(form.active_control(), nullptr);
  Form other;
  auto& foreign = other.Add<Edit>("edForeign");
  EXPECT_FALSE(form.FocusControl(&foreign));
}

// From C the order runs through A and B, leaves the panel for D and wraps to C. The fifth Tab
// stops on A, so Shift+Tab goes back to C.
TEST_F(FocusTest, TabFollowsTabOrderThroughContainersAndWraps) {
  c->SetFocus();
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    form.PressKey(keys::kTab);
    order.push_back(form.active_control()->name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"edA", "edB", "edD", "edC", "edA"}));
  form.PressKey(keys::kTab, kShift);
  EXPECT_EQ(form.active_control(), c);
}

TEST_F(FocusTest, TabSkipsDisabledHiddenAndNonTabStops) {
  c->SetFocus();
  a->SetEnabled(false);
  b->SetVisible(false);
  d->SetTabStop(false);
  form.PressKey(keys::kTab);
  EXPECT_EQ(form.active_control(), c);  // nothing else qualifies
  d->SetTabStop(true);
  form.PressKey(keys::kTab);
  EXPECT_EQ(form.active_control(), d);
}

// The second argument gives the direction, and the third limits the search to tab stops. The
// search wraps both ways: forward from D comes to C, backward from C to D. A null start begins at
// the first control.
TEST_F(FocusTest, FindNextControlWithoutTabStopsReachesContainers) {
  // The panel is a window control without a tab stop.
  EXPECT_EQ(form.FindNextControl(d, true, false, false), panel);
  EXPECT_EQ(form.FindNextControl(d, true, true, false), c);
  EXPECT_EQ(form.FindNextControl(nullptr, true, true, false), c);
  EXPECT_EQ(form.FindNextControl(c, false, true, false), d);
}

// C comes first by tab order, although A was created first.
TEST_F(FocusTest, ActivationFocusesTheFirstTabStop) {
  form.Activate();
  EXPECT_EQ(form.active_control(), c);
}

// The destroyed edit also leaves the panel's tab order, which drops from three entries to two.
// With no active control, Tab starts again at the first tab stop.
TEST_F(FocusTest, DestroyingTheFocusedControlDropsTheFocus) {
  a->SetFocus();
  panel->Destroy(*a);
  EXPECT_EQ(form.active_control(), nullptr);
  form.PressKey(keys::kTab);
  EXPECT_EQ(form.active_control(), c);
  EXPECT_EQ(panel->TabOrderList().size(), 2u);
}

}  // namespace
}  // namespace roundup::kit
