// The grid while the parties may no longer change (the account is in service
// for a running talk): the existing parties are gray and fixed, a new party
// can still be added below them.
#include "conference_window_fixture.h"
#include "services/blank_tar_session.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;

// The colour each party's phone was last drawn in.
std::vector<kit::Color> PhoneColors(kit::StringGrid& grid) {
  grid.Paint();
  std::vector<kit::Color> colors;
  for (const kit::CanvasOp& op : grid.canvas().ops())
    if (op.kind == kit::CanvasOp::Kind::kText && op.origin.x == grid.CellRect(1, 0).left + 1 && op.origin.y > grid.CellRect(1, 0).bottom())
      colors.push_back(op.font.color);
  return colors;
}

TEST_F(ConferenceWindowTest, DuringTheTalkExistingPartiesAreGrayAndANewOneCanBeAdded) {
  const std::string spb = "88122345678", nsk = "83832345678", ekb = "83431234567";
  tConferenceMTF& b = ShowParties({spb, nsk});
  EXPECT_TRUE(W().CanEditParties());
  EXPECT_EQ(PhoneColors(Grid()), (std::vector<kit::Color>{kit::kBlack, kit::kBlack}));

  ASSERT_TRUE(b.OpenTarSession(true));
  ASSERT_EQ(b.GetTarState(), account_state::kActive);
  W().Refresh();
  EXPECT_FALSE(W().CanEditParties());
  EXPECT_FALSE(W().edCliPhone().enabled());
  W().PressAlt('2');
  EXPECT_EQ(Grid().col(), 3) << "the notes, as the phone is fixed";
  EXPECT_FALSE(Grid().SetCurrentCell(1, 1));
  EXPECT_FALSE(Grid().SetCurrentCell(2, 2));
  EXPECT_EQ(PhoneColors(Grid()), (std::vector<kit::Color>{kit::kGray, kit::kGray}));

  // Rows neither move nor go.
  Press(keys::kDown, {.ctrl = true});
  Press(keys::kDelete, {.ctrl = true});
  EXPECT_EQ(GridPhones(), (std::vector<std::string>{spb, nsk}));

  ASSERT_TRUE(Grid().SetCurrentCell(3, 2));
  Press(keys::kDown);
  ASSERT_EQ(Grid().row_count(), 4);
  EXPECT_EQ(Grid().row(), 3);
  EXPECT_EQ(Grid().col(), 1);
  EXPECT_TRUE(Grid().editor_mode());
  Type(ekb);
  Press(keys::kRight);
  Type("Новосибирск, филиал");
  EXPECT_EQ(PhoneColors(Grid()), (std::vector<kit::Color>{kit::kGray, kit::kGray, kit::kBlack}));
  Picture("talk-running");

  W().CommitActiveEdit();
  EXPECT_EQ(PartyPhones(), (std::vector<std::string>{spb, nsk, ekb}));
  EXPECT_EQ(b.GetParty(2).Info, Cp("Новосибирск, филиал"));
}

}  // namespace
}  // namespace roundup::testing
