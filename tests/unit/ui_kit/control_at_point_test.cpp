// Where a click lands: the topmost visible control under a point of the
// form's client area, the point in that control's coordinates, and the list
// row, grid cell or tab there.
#include <gtest/gtest.h>

#include "fake_clock.h"
#include "ui/kit/control_at_point.h"
#include "ui/kit/form.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/kit/string_grid.h"
#include "ui/kit/tab_strip.h"

namespace roundup::kit {
namespace {

// One form with overlapping, hidden, scrolled and divided controls for hit testing. Bounds are
// relative to the parent's client area, so a point on the list adds up the offsets of panel and
// list and the client edges of both.
class ControlAtPointTest : public ::testing::Test {
 protected:
  ControlAtPointTest() {
    form.SetBorder(FormBorder::kDialog);
    form.SetClientSize(400, 300);
    panel = &form.Add<Panel>("panel");
    panel->SetBounds(10, 10, 200, 200);
    list = &panel->Add<ListBox>("list");
    list->SetBounds(20, 20, 100, 16 * 4 + 4);
    list->SetItemHeight(16);
    list->SetItems({"a", "b", "c", "d", "e", "f"});
    // The first row shown is now item 1, so a hit has to add the scroll position to the row under
    // the point.
    list->SetTopIndex(1);
    // A label drawn under the list where they overlap: the list is a window.
    label = &panel->Add<Label>("label");
    // In the panel the list covers x 20 to 120 and the label 100 to 180, so they share 100 to 120.
    label->SetBounds(100, 20, 80, 20);
    hidden = &form.Add<Panel>("hidden");
    hidden->SetBounds(250, 10, 100, 100);
    hidden->Hide();
    grid = &form.Add<StringGrid>("grid");
    grid->SetBounds(250, 150, 140, 100);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    tabs = &form.Add<TabStrip>("tabs");
    tabs->SetBounds(0, 270, 400, 22);
    tabs->SetTabs({"One", "Two", "Three"});
  }
  // Declared before the form so that the replacement clock is still there while the form is
  // destroyed.
  testing::FakeClock clock;
  Form form;
  Panel* panel;
  ListBox* list;
  Label* label;
  Panel* hidden;
  StringGrid* grid;
  TabStrip* tabs;
};

// For the scrolled row, y lies 16 + 3 pixels into the list, which is the second visible row: 1 + 1
// = item 2. At x 110 in the panel list and label overlap and the list wins; at 150 only the label
// is left. Controls without items report -1.
TEST_F(ControlAtPointTest, FindsTheTopmostVisibleControlAndItsItem) {
  const int edge = list->ClientEdge() + panel->ClientEdge();
  struct Case {
    const char* name;
    Point client;
    Control* control;
    int item;
  };
  const Case cases[] = {
      {"nothing there", {5, 250}, &form, -1},
      {"the panel's own area", {15, 150}, panel, -1},
      {"a list row, scrolled by one", {10 + 20 + 5 + edge, 10 + 20 + 16 + 3 + edge}, list, 2},
      {"the list over the label", {10 + 110 + edge, 10 + 25 + edge}, list, 1},
      {"the label beside the list", {10 + 150 + edge, 10 + 25 + edge}, label, -1},
      {"a hidden panel is not there", {260, 20}, &form, -1},
      {"a tab", {tabs->TabRect(1).left + 2, 272}, tabs, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlHit hit = ControlAtPoint(form, c.client);
    EXPECT_EQ(hit.control, c.control);
    EXPECT_EQ(hit.item, c.item);
  }
}

TEST_F(ControlAtPointTest, GridCellsCountRowByRowAndPointsAreLocal) {
  const Rect cell = grid->CellRect(1, 2);
  // The point below is computed from this rectangle, so an empty one would make the hit
  // meaningless.
  ASSERT_FALSE(cell.empty());
  const int edge = grid->ClientEdge();
  ControlHit hit = ControlAtPoint(form, {250 + edge + cell.left + 1, 150 + edge + cell.top + 1});
  EXPECT_EQ(hit.control, grid);
  EXPECT_EQ(hit.item, 2 * 3 + 1) << "as ClickItem numbers the cells";
  // The local point counts from the grid's outer corner, so it includes the client edge, whereas
  // CellRect does not.
  EXPECT_EQ(hit.local, (Point{edge + cell.left + 1, edge + cell.top + 1}));
}

}  // namespace
}  // namespace roundup::kit
