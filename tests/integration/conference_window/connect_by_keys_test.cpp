// The connect-by phones from the keyboard: the operator can leave the edit in
// both directions.
#include "conference_window_fixture.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;

std::string NameOf(const kit::WinControl* control) { return control ? control->name() : "(none)"; }

// Shift+Tab leaves the edit for the field before the view, changed or not,
// and goes on backwards from there; Tab still leaves it forwards.
TEST_F(ConferenceWindowTest, TabAndShiftTabLeaveTheConnectByEditInBothDirections) {
  const struct {
    const char* typed;
    bool back;
    const char* landed;
  } cases[] = {
      {"", true, "edCliPhone"},
      {",4957654321", true, "edCliPhone"},
      {"", false, "edLocName"},
      {",4957654321", false, "edLocName"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.back ? " Shift+Tab" : " Tab"));
    tConferenceMTF& b = ShowConference([](tConferenceMTF& blank) { blank.SetLocPhones(kSmirnova); });
    W().PressAlt('4');
    ASSERT_EQ(NameOf(W().active_control()), "edLocPhones");
    W().Type(c.typed);
    Press(keys::kTab, c.back ? kit::kShift : kit::ShiftState{});
    EXPECT_EQ(NameOf(W().active_control()), c.landed);
    EXPECT_EQ(b.GetLocPhones(), std::string(kSmirnova) + c.typed);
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
