// Rows of the parties' grid moved, added and removed from the keyboard, and
// what the blank keeps of them at the commit: the parties stay numbered
// without gaps whatever rows were emptied.
#include "conference_window_fixture.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;
const kit::ShiftState kCtrl{.ctrl = true};

const std::string kSpb = "88122345678";
const std::string kNsk = "83832345678";
const std::string kEkb = "83431234567";

TEST_F(ConferenceWindowTest, CtrlUpAndCtrlDownSwapRowsWithinTheGrid) {
  ShowParties({kSpb, kNsk, kEkb});
  W().PressAlt('2');
  Press(keys::kUp, kCtrl);  // row 1: nothing above
  EXPECT_EQ(GridPhones(), (std::vector<std::string>{kSpb, kNsk, kEkb}));
  // The current cell travels with the moved row: the first phone goes from row 1 to row 2, so the
  // next Ctrl+Down moves the same phone on to row 3.
  Press(keys::kDown, kCtrl);
  EXPECT_EQ(GridPhones(), (std::vector<std::string>{kNsk, kSpb, kEkb}));
  EXPECT_EQ(Grid().row(), 2);
  Press(keys::kDown, kCtrl);
  Press(keys::kDown, kCtrl);  // the last row: nothing below
  EXPECT_EQ(GridPhones(), (std::vector<std::string>{kNsk, kEkb, kSpb}));
  EXPECT_EQ(Grid().row(), 3);
  Press(keys::kUp, kCtrl);
  EXPECT_EQ(GridPhones(), (std::vector<std::string>{kNsk, kSpb, kEkb}));
  Picture("rows-moved");
  // GridPhones reads the window and PartyPhones reads the blank; the commit carries the new order
  // from one to the other.
  W().CommitActiveEdit();
  EXPECT_EQ(PartyPhones(), (std::vector<std::string>{kNsk, kSpb, kEkb}));
}

TEST_F(ConferenceWindowTest, DeletedOrEmptiedRowsLeaveTheOtherPartiesNumberedInOrder) {
  struct Case {
    const char* what;
    int row;
    bool clear_phone;  // else Ctrl+Delete
    std::vector<std::string> grid;
  };
  // Ctrl+Delete empties row 1 in place but takes a middle row out. The third case clears only the
  // phone, which leaves a gap between two filled rows.
  const Case cases[] = {
      {"Ctrl+Delete on row 1 empties it", 1, false, {"", kNsk, kEkb}},
      {"Ctrl+Delete on a middle row removes it", 2, false, {kSpb, kEkb}},
      {"a middle phone cleared", 2, true, {kSpb, "", kEkb}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowParties({kSpb, kNsk, kEkb});
    W().PressAlt('2');
    ASSERT_TRUE(Grid().SetCurrentCell(1, c.row));
    if (c.clear_phone) {
      Grid().SetCell(1, c.row, "");
    } else {
      Press(keys::kDelete, kCtrl);
    }
    EXPECT_EQ(GridPhones(), c.grid);
    W().CommitActiveEdit();
    std::vector<std::string> kept;
    // The blank must hold the phones left without gaps: a grid of "", kNsk, kEkb becomes party 0
    // kNsk and party 1 kEkb.
    for (const std::string& phone : c.grid)
      if (!phone.empty()) kept.push_back(phone);
    EXPECT_EQ(PartyPhones(), kept) << blank_->ConfPhones().Text();
    // The refresh fills the grid from the blank again, so a row left without a phone disappears
    // from the window too.
    W().Refresh();
    EXPECT_EQ(GridPhones(), kept);
  }
}

TEST_F(ConferenceWindowTest, DownAddsARowAfterAFilledLastRowAndUpRemovesItEmpty) {
  ShowParties({kSpb});
  W().PressAlt('2');
  Press(keys::kDown);
  ASSERT_EQ(Grid().row_count(), 3);
  EXPECT_EQ(Grid().row(), 2);
  EXPECT_EQ(Grid().col(), 1);
  // The new row opens with its phone cell in edit mode, so the operator can type the number at
  // once.
  EXPECT_TRUE(Grid().editor_mode());
  Press(keys::kDown);  // its phone is still empty
  EXPECT_EQ(Grid().row_count(), 3);
  Press(keys::kUp);
  EXPECT_EQ(Grid().row_count(), 2);
  EXPECT_EQ(Grid().row(), 1);
  Press(keys::kUp);  // row 1 stays
  EXPECT_EQ(Grid().row_count(), 2);
}

TEST_F(ConferenceWindowTest, NoRowBeyondTheLastPartyTheTariffRecordsHold) {
  std::vector<std::string> phones;
  // The number grows with n (88122000000, 88122000001 and so on), so each party has a phone of its
  // own.
  for (int n = 0; n < TfmConferenceMTF::kMaxPartyRows; ++n) phones.push_back("8812" + std::to_string(2000000 + n));
  ShowParties(phones);
  // The caption row is counted too, so a full grid has one row more than it has parties.
  ASSERT_EQ(Grid().row_count(), TfmConferenceMTF::kMaxPartyRows + 1);
  W().PressAlt('2');
  ASSERT_TRUE(Grid().SetCurrentCell(1, TfmConferenceMTF::kMaxPartyRows));
  Press(keys::kDown);
  EXPECT_EQ(Grid().row_count(), TfmConferenceMTF::kMaxPartyRows + 1);
  EXPECT_EQ(Grid().row(), TfmConferenceMTF::kMaxPartyRows);
  // One row less and Down adds the last one.
  ASSERT_TRUE(Grid().SetCurrentCell(1, TfmConferenceMTF::kMaxPartyRows));
  Grid().SetCell(1, TfmConferenceMTF::kMaxPartyRows, "");
  // Up leaves the emptied last row, which removes it; Down from the filled row above then adds it
  // again, back to the full count.
  Press(keys::kUp);
  Press(keys::kDown);
  EXPECT_EQ(Grid().row_count(), TfmConferenceMTF::kMaxPartyRows + 1);
}

}  // namespace
}  // namespace roundup::testing
