/*
 * Checks the item controls (list box, check list, string grid, page control, tab strip and rich
 * edit) for selection, scrolling, editing and geometry. The list and grid fixtures give the
 * control a known size and the focus, so that keys sent to the form arrive there and the expected
 * positions can be worked out by hand. Handlers record what the controls report, which lets the
 * tests tell a user's change from one made by code and a refused move from an accepted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_clock.h"
#include "ui/kit/check_list_box.h"
#include "ui/kit/form.h"
#include "ui/kit/list_box.h"
#include "ui/kit/page_control.h"
#include "ui/kit/rich_edit.h"
#include "ui/kit/string_grid.h"
#include "ui/kit/tab_strip.h"

namespace roundup::kit {
namespace {

// A five-item list with room for three rows, so moving to the last item has to scroll. Each click
// stores the index selected at that moment.
class ListTest : public ::testing::Test {
 protected:
  ListTest() {
    list = &form.Add<ListBox>("lbx");
    list->SetBounds(0, 0, 100, 16 * 3 + 4);  // three rows of 16 inside a 2-pixel border
    list->SetItemHeight(16);
    list->SetItems({"a", "b", "c", "d", "e"});
    list->on_click = [this](Control&) { clicks.push_back(list->item_index()); };
    list->SetFocus();
  }
  testing::FakeClock clock;
  Form form;
  ListBox* list;
  std::vector<int> clicks;
};

TEST_F(ListTest, KeysMoveTheSelectionScrollAndRaiseClickOnlyOnChange) {
  list->SetItemIndex(-1);
  form.PressKey(keys::kDown);  // from none: the first item
  form.PressKey(keys::kDown);
  form.PressKey(keys::kEnd);
  form.PressKey(keys::kDown);  // already at the end: no change, no click
  EXPECT_EQ(clicks, (std::vector<int>{0, 1, 4}));
  // With item 4 selected and three rows showing, the rows in view are 2, 3 and 4.
  EXPECT_EQ(list->top_index(), 2);
  form.PressKey(keys::kHome);
  EXPECT_EQ(list->top_index(), 0);
  list->SetItemIndex(3);  // from code: no click
  // Home raised the fourth click with index 0; setting the index to 3 added none.
  EXPECT_EQ(clicks.size(), 4u);
  // An index past the last item clears the selection instead of stopping at the end.
  list->SetItemIndex(7);
  EXPECT_EQ(list->item_index(), -1);
}

TEST_F(ListTest, ItemsEditKeepTheSelectionOnTheSameItem) {
  list->SetItemIndex(2);
  list->InsertItem(0, "z");
  // The insertion before "c" shifts the selection from index 2 to 3, so it still names the same
  // item.
  EXPECT_EQ(list->item(list->item_index()), "c");
  list->DeleteItem(0);
  // After the first deletion "c" is back at index 2, so this removes the selected item itself and
  // leaves nothing selected.
  list->DeleteItem(2);
  EXPECT_EQ(list->item_index(), -1);
  list->SetItemIndex(1);
  list->SetItems({"x", "y", "w", "v"});  // same count: the selection stays
  EXPECT_EQ(list->item_index(), 1);
  // One item no longer covers index 1, so the selection is dropped.
  list->SetItems({"x"});
  EXPECT_EQ(list->item_index(), -1);
}

TEST_F(ListTest, OwnerDrawnListsDrawTheirVisibleItemsThroughTheHandler) {
  list->SetStyle(ListStyle::kOwnerDrawFixed);
  list->SetItemIndex(1);
  std::vector<std::string> drawn;
  // Records text, state flags and top edge. "b*f@16" is the selected, focused item one row of 16
  // down; the focus flag shows because the fixture focused the list.
  list->on_draw_item = [&](ListBox& lb, int index, const Rect& r, OwnerDrawState state) {
    drawn.push_back(lb.item(index) + (state.selected ? "*" : "") + (state.focused ? "f" : "") + "@" +
                    std::to_string(r.top));
    // The handler draws the text itself, and the canvas keeps it, which is what the check on
    // Texts() reads.
    lb.canvas().TextIn(r, lb.item(index), kDrawCenter | kDrawVCenter);
  };
  list->Paint();
  EXPECT_EQ(drawn, (std::vector<std::string>{"a@0", "b*f@16", "c@32", "d@48"}));
  EXPECT_EQ(list->canvas().Texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(CheckList, BlankKeyAndBoxClicksToggleTicks) {
  testing::FakeClock clock;
  Form form;
  auto& list = form.Add<CheckListBox>("clb");
  list.SetItems({"one", "two"});
  std::vector<int> toggled;
  list.on_click_check = [&](CheckListBox&, int i) { toggled.push_back(i); };
  list.SetFocus();
  form.PressKey(keys::kSpace);  // nothing selected: nothing toggles
  form.PressKey(keys::kDown);
  form.PressKey(keys::kSpace);
  list.ClickCheck(1);
  // The second click takes the tick off again. Both are reported to the handler, although the end
  // state equals the start.
  list.ClickCheck(1);
  EXPECT_TRUE(list.checked(0));
  EXPECT_FALSE(list.checked(1));
  EXPECT_EQ(toggled, (std::vector<int>{0, 1, 1}));
}

// A grid of five columns and three rows with one fixed row on top, editing switched on and the
// current cell at column 1, row 1. Cell arguments are given as column, then row.
class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    grid = &form.Add<StringGrid>("sg");
    grid->SetBounds(0, 0, 300, 200);
    grid->SetColCount(5);
    grid->SetRowCount(3);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(18);
    grid->SetOptions(grid->options() | kGridEditing);
    // Column 0 can never be selected. locked_col is read at each call, so a test can lock a
    // further column later; -1 matches no column.
    grid->on_select_cell = [this](StringGrid&, int c, int, bool& can) { can = c != 0 && c != locked_col; };
    grid->SetCurrentCell(1, 1);
    grid->SetFocus();
  }
  testing::FakeClock clock;
  Form form;
  StringGrid* grid;
  int locked_col = -1;
};

TEST_F(GridTest, TypingReplacesThenAppendsAndBackspaceRemoves) {
  grid->SetCell(1, 1, "old");
  // The first character replaces "old" and opens the editor, and the second is appended to it,
  // giving "12".
  form.Type("12");
  EXPECT_EQ(grid->cell(1, 1), "12");
  EXPECT_TRUE(grid->editor_mode());
  form.PressKey(keys::kBackspace);
  form.Type("5");
  EXPECT_EQ(grid->cell(1, 1), "15");
  form.PressKey(keys::kRight);  // the editor keeps Left and Right
  EXPECT_EQ(grid->col(), 1);
  form.PressKey(keys::kDown);   // moving ends editing
  EXPECT_EQ(grid->row(), 2);
  EXPECT_FALSE(grid->editor_mode());
  grid->SetOption(kGridEditing, false);
  // With the editing option off, typed characters leave the cell alone.
  form.Type("x");
  EXPECT_EQ(grid->cell(1, 2), "");
}

TEST_F(GridTest, SelectionHandlerCanRefuseAMoveFromKeysOrCode) {
  locked_col = 2;
  form.PressKey(keys::kRight);
  EXPECT_EQ(grid->col(), 1);
  form.PressKey(keys::kLeft);  // column 0 is never selectable
  EXPECT_EQ(grid->col(), 1);
  EXPECT_FALSE(grid->SetCurrentCell(2, 1));
  EXPECT_TRUE(grid->SetCurrentCell(3, 2));
  // The handler would allow column 3, so this refusal comes from the grid: row 0 is fixed.
  EXPECT_FALSE(grid->SetCurrentCell(3, 0));  // fixed row
  form.PressKey(keys::kReturn);  // not the grid's: a dialog key of the form
  EXPECT_EQ(grid->row(), 2);
}

TEST_F(GridTest, RowsKeepTheirCellsWhenResizedOrDeleted) {
  grid->SetCell(1, 1, "p0");
  grid->SetCellValue(1, 1, 7);
  grid->SetCell(1, 2, "p1");
  grid->SetRowCount(4);
  grid->SetCell(1, 3, "p2");
  grid->DeleteRow(1);
  EXPECT_EQ(grid->row_count(), 3);
  EXPECT_EQ(grid->cell(1, 1), "p1");
  EXPECT_EQ(grid->cell(1, 2), "p2");
  // The 7 belonged to the deleted row and went with it. The row that moved up never had a value,
  // so it reads 0.
  EXPECT_EQ(grid->cell_value(1, 1), 0);
  // Reading outside the grid gives an empty string.
  EXPECT_EQ(grid->cell(9, 9), "");
}

TEST_F(GridTest, CellGeometryFollowsWidthsHeightsAndScrolling) {
  grid->SetColWidth(0, 10);
  grid->SetColWidth(1, 120);
  // Each column and row is followed by a 1-pixel line, so column 1 starts at 10 + 1 = 11, column 2
  // at 11 + 120 + 1 = 132, and row 2 at 2 x 19 = 38.
  EXPECT_EQ(grid->CellRect(1, 0), (Rect{11, 0, 120, 18}));
  EXPECT_EQ(grid->CellRect(2, 2), (Rect{132, 38, 64, 18}));
  // No scroll bar while the rows fit: the client is the bounds less the border.
  EXPECT_EQ(grid->client_width(), 296);
  grid->SetRowCount(20);
  EXPECT_EQ(grid->client_width(), 296 - 16);
  EXPECT_EQ(grid->VisibleRowCount(), 9);  // (196 - 19) / 19
  grid->SetCurrentCell(1, 15);
  // Nine rows fit below the fixed one, so bringing row 15 into view puts row 7 at the top. Row 3
  // is then above the view and its rectangle is empty.
  EXPECT_EQ(grid->top_row(), 7);
  EXPECT_TRUE(grid->CellRect(1, 3).empty());
}

TEST(Pages, PageControlShowsOnePageAndTabStripMayRefuseAChange) {
  testing::FakeClock clock;
  Form form;
  form.SetClientSize(200, 100);
  auto& pages = form.Add<PageControl>("pcPages");
  pages.SetAlign(Align::kClient);
  auto& main = pages.AddPage("tsMain", "Main");
  auto& history = pages.AddPage("tsHistory", "History");
  EXPECT_TRUE(main.visible());
  EXPECT_FALSE(history.visible());
  EXPECT_EQ(main.bounds(), (Rect{0, 20, 200, 80}));
  // Once no tab is shown, the 20-pixel tab strip disappears and the page takes over its space.
  for (TabSheet* p : pages.pages()) p->SetTabVisible(false);
  EXPECT_EQ(main.bounds(), (Rect{0, 0, 200, 100}));

  auto& tabs = form.Add<TabStrip>("tbsPages");
  tabs.SetTabs({"a", "b", "c"});
  std::vector<int> shown;
  // Runs after a change has been accepted, so tab_index() is already the new one and the page can
  // follow it. Unlike the list box, the strip also raises it when the index is set from code.
  tabs.on_click = [&](Control&) {
    shown.push_back(tabs.tab_index());
    pages.SetActivePageIndex(tabs.tab_index());
  };
  tabs.on_change = [&](TabStrip&, int next, bool& allow) { allow = next != 2; };
  tabs.SetTabIndex(1);
  tabs.SelectNext(true);   // 2 is refused
  tabs.SetTabIndex(0);
  // Going back from tab 0 wraps round to 2, which on_change refuses, so neither the click list nor
  // the page changes.
  tabs.SelectNext(false);  // wraps to 2: refused again
  EXPECT_EQ(shown, (std::vector<int>{1, 0}));
  EXPECT_EQ(pages.active_page(), &main);
}

TEST(RichEditLines, RunsCaretAndScrolling) {
  testing::FakeClock clock;
  Form form;
  auto& edit = form.Add<RichEdit>("edHistory");
  edit.SetBounds(0, 0, 100, 4 + 3 * 13);  // three 13-pixel lines of the default font
  {
    // The braces matter: updating() turns false when the scope object is destroyed at their end,
    // before the checks below.
    RichEdit::UpdateScope scope(edit);
    EXPECT_TRUE(edit.updating());
    for (int i = 0; i < 5; ++i) {
      edit.AddLine("day " + std::to_string(i), true, kNavy);
      edit.MoveCaretToEnd();
      edit.ScrollCaretIntoView();
    }
  }
  EXPECT_FALSE(edit.updating());
  EXPECT_EQ(edit.line_count(), 5);
  EXPECT_EQ(edit.top_line(), 2);
  EXPECT_EQ(edit.caret_line(), 4);
  EXPECT_EQ(edit.lines()[0][0], (TextRun{"day 0", true, kNavy}));
}

}  // namespace
}  // namespace roundup::kit
