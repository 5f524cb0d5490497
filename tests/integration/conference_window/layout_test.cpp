// The conference window's layout: what it hides and adds to the standard
// window, the grid's columns on wide and narrow screens, and the accelerators
// that lead to the payer and to the parties.
#include "conference_window_fixture.h"
#include "platform/screen.h"
#include "ui/kit/button.h"
#include "ui/kit/form.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;

// No blank is bound here: the test reads the window as SetUp made it, so these values hold before
// a conference is ever shown.
TEST_F(ConferenceWindowTest, HidesTheCalledPartyAndAddsPayerAndParties) {
  EXPECT_EQ(W().client_width(), 492);
  EXPECT_EQ(W().client_height(), 634);
  EXPECT_FALSE(W().pnlCalledParty().visible());
  EXPECT_FALSE(W().pnlCalledParty().enabled());
  EXPECT_EQ(W().pnlCalledParty().height(), 0);
  EXPECT_EQ(W().pnlCallingParty().height(), 200);
  EXPECT_EQ(W().edCliPhone().parent(), &W().pnlAuthorizeData());
  EXPECT_EQ(W().btnInfo().parent(), &W().pnlAuthorizeData());
  EXPECT_FALSE(W().btnInfo().tab_stop());
  // The parties fill what the calling party and the services leave.
  const kit::Rect parties = RectOf(W().pConfPhones());
  // RectOf gives window coordinates, so controls with different parents can be compared. Edges may
  // touch but not overlap.
  EXPECT_GE(parties.top, RectOf(W().pnlCallingParty()).bottom());
  EXPECT_LE(parties.bottom(), RectOf(W().pnlServices()).top);
  EXPECT_GT(parties.height, 100);
  EXPECT_EQ(Grid().col_count(), 5);
  // With no party the grid still has two rows: the fixed caption row and one empty row to type the
  // first phone in.
  EXPECT_EQ(Grid().row_count(), 2);
  EXPECT_EQ(Grid().fixed_cols(), 0);
  EXPECT_EQ(Grid().fixed_rows(), 1);
  EXPECT_EQ(Grid().row_height(1), 18);
  EXPECT_EQ(Cp1251ToUtf8(Grid().cell(1, 0)), "Телефон");
  EXPECT_EQ(Cp1251ToUtf8(Grid().cell(4, 0)), "Услуги");
  // The connect-by phones show as their coloured view in the edit's place.
  EXPECT_FALSE(W().edLocPhones().visible());
  EXPECT_TRUE(W().LocPhonesView().visible());
  // Equal bounds let the view and the edit take each other's place without moving anything. The
  // tab stop belongs to the view while the edit is hidden.
  EXPECT_EQ(W().LocPhonesView().bounds(), W().edLocPhones().bounds());
  EXPECT_TRUE(W().LocPhonesView().tab_stop());
  EXPECT_FALSE(W().edLocPhones().tab_stop());
}

TEST_F(ConferenceWindowTest, ColumnsAreScaledOnNarrowScreensAndDescriptionTakesTheRest) {
  struct Case {
    int screen;
    int widths[4];  // columns 0, 1, 3, 4
  };
  // Screens of 1024 and wider share the full widths; a narrower one scales them by width / 1024.
  // At 800, 120 gives 93.75 and becomes 94, while 80 gives exactly 62.5 and is expected as 62, not
  // 63.
  const Case cases[] = {{1280, {10, 120, 80, 110}}, {1024, {10, 120, 80, 110}}, {800, {8, 94, 62, 86}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    platform::ScreenMetrics metrics;
    metrics.width = c.screen;
    // The screen metrics are global to the platform layer, so they are replaced only around
    // InitGrid and reset before the checks.
    platform::SetScreenMetrics(metrics);
    W().InitGrid(true);
    platform::ResetScreenMetrics();
    EXPECT_EQ(Grid().col_width(0), c.widths[0]);
    EXPECT_EQ(Grid().col_width(1), c.widths[1]);
    EXPECT_EQ(Grid().col_width(3), c.widths[2]);
    EXPECT_EQ(Grid().col_width(4), c.widths[3]);
    // Column 2 has no width of its own in the table; it is checked through the sum. At 800 the
    // other columns take 8 + 94 + 62 + 86 = 250, and the description gets what is left of the
    // client width after the 4 lines between columns and 4 pixels more.
    int sum = 4 + 4 * Grid().grid_line_width();
    for (int col = 0; col < 5; ++col) sum += Grid().col_width(col);
    EXPECT_EQ(sum, Grid().client_width());
    EXPECT_EQ(Grid().col(), 1);
    EXPECT_EQ(Grid().row(), 1);
  }
}

TEST_F(ConferenceWindowTest, AltOneAndAltTwoReachThePayerAndTheParties) {
  ShowConference();
  // Alt+2 goes first because a blank with an empty payer already opens with the focus on the
  // payer's edit; Alt+1 then has to move the focus back from the grid.
  W().PressAlt('2');
  EXPECT_EQ(W().active_control(), &Grid());
  W().PressAlt('1');
  EXPECT_EQ(W().active_control(), &W().edCliPhone());
}

}  // namespace
}  // namespace roundup::testing

namespace roundup::testing {
namespace {

TEST_F(ConferenceWindowTest, FillingShowsEachPartyAndKeepsTheCurrentCell) {
  const TConfPhoneB parties[] = {
      {"88122345678", Cp("Кузнецова М. П."), Cp("СРОЧНО"), Cp("ЗАКАЗ НА ВРЕМЯ")},
      {"83832345678", Cp("Новосибирск, склад"), "", Cp("ПЕРЕВОДЧИК")},
      {"83431234567", Cp("Екатеринбург"), Cp("ВИП"), ""},
  };
  tConferenceMTF& b = ShowConference([&](tConferenceMTF& blank) {
    blank.SetCliPhone(kSmirnova);
    for (std::int32_t n = 0; n < 3; ++n) blank.ConfPhones().SetParty(n, parties[n]);
  });
  ASSERT_EQ(Grid().row_count(), 4);
  for (int r = 1; r <= 3; ++r) {
    const TConfPhoneB& p = parties[r - 1];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{Grid().cell(1, r), Grid().cell(2, r), Grid().cell(3, r), Grid().cell(4, r)}),
              (std::vector<std::string>{p.Phone, p.Info, p.Notes, p.Services}));
  }
  W().PressAlt('2');
  ASSERT_TRUE(Grid().SetCurrentCell(3, 2));
  // The hint is the current cell's text followed by two spaces. Row 2 is the second party, which
  // has no notes, so only the spaces remain.
  EXPECT_EQ(Cp1251ToUtf8(W().pHint().caption()), "  ");
  ASSERT_TRUE(Grid().SetCurrentCell(4, 2));
  EXPECT_EQ(W().pHint().caption(), Cp("ПЕРЕВОДЧИК") + "  ");
  W().Refresh();
  EXPECT_EQ(Grid().col(), 4);
  EXPECT_EQ(Grid().row(), 2);
  Picture("filled");
  // A refill after a party went keeps the row when it still exists.
  b.ConfPhones().SetParty(2, {});
  // Emptying party 2, the last one, takes away row 3. The current row 2 lies above it and must
  // survive the refill.
  W().Refresh();
  EXPECT_EQ(Grid().row_count(), 3);
  EXPECT_EQ(Grid().row(), 2);
  W().PressAlt('1');
  EXPECT_EQ(W().pHint().caption(), "") << "the hint goes with the grid's focus";
}

}  // namespace
}  // namespace roundup::testing
