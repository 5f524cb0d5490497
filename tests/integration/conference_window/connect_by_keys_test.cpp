// The connect-by phones from the keyboard: the coloured view opens the edit
// whichever way it is entered, and the operator can leave the edit in both
// directions.
#include "conference_window_fixture.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;

std::string NameOf(const kit::WinControl* control) { return control ? control->name() : "(none)"; }

// Entering by keys gives the edit as the click does: the entry comma is
// there, so the next phone's digits are taken at once.
TEST_F(ConferenceWindowTest, EnteringTheConnectByViewOpensTheEditReadyForTheNextPhone) {
  const struct {
    const char* how;
    void (*enter)(TfmConferenceMTF&);
  } cases[] = {
      {"Alt+4", [](TfmConferenceMTF& w) { w.PressAlt('4'); }},
      {"Shift+Tab from the connect-by name",
       [](TfmConferenceMTF& w) {
         w.FocusControl(&w.edLocName());
         w.PressKey(keys::kTab, kit::kShift);
       }},
      {"click", [](TfmConferenceMTF& w) { w.LocPhonesImage().on_click(w.LocPhonesImage()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ShowConference([](tConferenceMTF& blank) { blank.SetLocPhones(kSmirnova); });
    c.enter(W());
    ASSERT_EQ(NameOf(W().active_control()), "edLocPhones");
    EXPECT_EQ(W().edLocPhones().text(), std::string(kSmirnova) + ",");
    W().Type("4957654321");
    EXPECT_EQ(W().edLocPhones().text(), std::string(kSmirnova) + ",4957654321");
    W().BindBlank(nullptr);
  }
}

// Shift+Tab leaves the edit for the field before the view, changed or not,
// and goes on backwards from there; Tab still leaves it forwards.
TEST_F(ConferenceWindowTest, TabAndShiftTabLeaveTheConnectByEditInBothDirections) {
  const struct {
    const char* typed;
    bool back;
    const char* landed;
    const char* stored;
  } cases[] = {
      {"", true, "edCliPhone", "4952223344"},
      {"4957654321", true, "edCliPhone", "4952223344,4957654321"},
      {"", false, "edLocName", "4952223344"},
      {"4957654321", false, "edLocName", "4952223344,4957654321"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.back ? " Shift+Tab" : " Tab"));
    tConferenceMTF& b = ShowConference([](tConferenceMTF& blank) { blank.SetLocPhones(kSmirnova); });
    W().PressAlt('4');
    ASSERT_EQ(NameOf(W().active_control()), "edLocPhones");
    W().Type(c.typed);
    Press(keys::kTab, c.back ? kit::kShift : kit::ShiftState{});
    EXPECT_EQ(NameOf(W().active_control()), c.landed);
    EXPECT_EQ(b.GetLocPhones(), c.stored);
    EXPECT_TRUE(W().LocPhonesView().visible());
    EXPECT_FALSE(W().edLocPhones().visible());
    if (c.back) {
      Press(keys::kTab, kit::kShift);
      EXPECT_NE(NameOf(W().active_control()), c.landed);
      EXPECT_NE(NameOf(W().active_control()), "edLocPhones");
    }
    W().BindBlank(nullptr);
  }
}

}  // namespace
}  // namespace roundup::testing
