// The pop-up pick list and check list: where they open, how high and wide
// they are, how they are clipped, and how the operator answers them.
#include <gtest/gtest.h>

#include "ui/kit/check_list_box.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/show_list_form.h"
#include "windows_fixture.h"

namespace roundup {
namespace {

using kit::ModalAction;
namespace keys = kit::keys;

// Places the pop-up list directly to check its bounds, and runs it through ShowPickList and
// ShowCheckList to check what the operator's answer returns or changes. The placement tests share
// one owner form and one anchor edit, so most expected rectangles are worked out from the anchor's
// screen position. The answer tests queue their actions on driver_ before the list opens, since
// the call returns only once the list is closed. Item texts are numbered from 0, which makes an
// index and its label agree.
std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("item " + std::to_string(i));
  return items;
}

class ShowListFormTest : public testing::WindowTest {
 protected:
  ShowListFormTest() {
    owner_.SetBorder(kit::FormBorder::kNone);
    owner_.SetBounds(100, 100, 500, 400);
    anchor_.SetBounds(10, 20, 120, 21);
  }
  kit::Form owner_;
  // The edit is created inside owner_, so it has to be declared after it: members are initialised
  // in the order of their declaration.
  kit::Edit& anchor_ = owner_.Add<kit::Edit>("edAnchor");
  kit::ScopedModalDriver scope_{driver_};
};

// The expected heights all fit (max(count, 2) + 1) x 16: none, one or two items give 3 x 16 = 48,
// three give 64 and ten give 176. The code passed beside the items must not change that.
TEST_F(ShowListFormTest, TheItemsDecideTheHeightWhateverTheCode) {
  const std::pair<int, int> cases[] = {{0, 48}, {1, 48}, {2, 48}, {3, 64}, {10, 176}};
  for (const auto& [count, height] : cases) {
    for (int code : {0, 300, list_height::kAnchor}) {
      TShowListForm form;
      form.Place(&anchor_, 21, 0, nullptr, Items(count), code, 150);
      EXPECT_EQ(form.height(), height) << count << " items, code " << code;
      EXPECT_EQ(form.lbItems().count(), count);
    }
  }
}

TEST_F(ShowListFormTest, OpensBelowOrAboveTheAnchorAndTakesItsWidthOrTheItems) {
  // The two numbers after the anchor are top and left, in that order. With an anchor they count
  // from its client corner; without one they are screen coordinates, so 300, 400 below opens at x
  // 400, y 300.
  const kit::Point below = anchor_.ClientToScreen({0, anchor_.height()});
  TShowListForm under;
  under.Place(&anchor_, anchor_.height(), 0, nullptr, Items(3), 0, list_width::kAnchor);
  EXPECT_EQ(under.bounds(), (kit::Rect{below.x, below.y, 120, 64}));

  const kit::Point top = anchor_.ClientToScreen({0, 0});
  TShowListForm above;
  above.Place(&anchor_, 0, 0, nullptr, Items(3), list_height::kAbove, 200);
  // Above the anchor the list leaves a gap of 2 pixels: its height of 64 plus 2 is the 66 taken
  // from the top.
  EXPECT_EQ(above.bounds(), (kit::Rect{top.x, top.y - 66, 200, 64}));

  // Courier New 13 pixels: 7 pixels a character; the list's border and 10.
  TShowListForm fitted;
  fitted.Place(nullptr, 300, 400, nullptr, {"abc", "abcdefgh"}, 0, list_width::kFitItems);
  EXPECT_EQ(fitted.bounds(), (kit::Rect{400, 300, 8 * 7 + 2 * 2 + 10, 48}));
}

TEST_F(ShowListFormTest, IsClippedToTheScreenOrTheBoundingControl) {
  TShowListForm low;  // near the bottom of the 1280 x 1024 screen
  low.Place(nullptr, 1000, 50, nullptr, Items(10), 0, 100);
  // Ten items want 176 pixels, but only 1024 - 1000 = 24 are left below the top edge. The list is
  // cut and not moved up.
  EXPECT_EQ(low.bounds(), (kit::Rect{50, 1000, 100, 24}));

  TShowListForm right;
  right.Place(nullptr, 10, 1250, nullptr, Items(3), 0, 100);
  // The same rule across: 1280 - 1250 leaves 30 of the 100 pixels.
  EXPECT_EQ(right.bounds(), (kit::Rect{1250, 10, 30, 64}));

  kit::Form top_form;
  top_form.SetBorder(kit::FormBorder::kNone);
  top_form.SetBounds(0, 0, 300, 100);
  auto& top_anchor = top_form.Add<kit::Edit>("edTop");
  top_anchor.SetBounds(30, 30, 100, 21);
  TShowListForm high;  // opened above a field near the top: shortened, moved down
  high.Place(&top_anchor, 0, 0, nullptr, Items(10), list_height::kAbove, 100);
  const kit::Point corner = top_anchor.ClientToScreen({0, 0});
  // The list would start at corner.y - 178 (176 high and the gap of 2), which is above the screen.
  // The part that sticks out is taken from the height, so the bottom edge stays 2 pixels above the
  // field.
  EXPECT_EQ(high.bounds(), (kit::Rect{corner.x, 0, 100, 176 - (178 - corner.y)}));

  TShowListForm left;
  left.Place(nullptr, 100, -30, nullptr, Items(3), 0, 100);
  // Cut on the left, the list starts at 0 and loses the 30 hidden pixels, so its right edge stays
  // at 70.
  EXPECT_EQ(left.bounds(), (kit::Rect{0, 100, 70, 64}));

  auto& bound = owner_.Add<kit::Panel>("pnlBound");
  bound.SetBounds(0, 0, 300, 150);
  TShowListForm inside;
  inside.Place(&anchor_, anchor_.height(), 0, &bound, Items(10), 0, 500);
  const kit::Point origin = bound.ClientOrigin();
  const kit::Point at = anchor_.ClientToScreen({0, anchor_.height()});
  // Both the width of 500 and the ten items are too large for the panel, so the right and bottom
  // edges come from its client area while the corner stays at the anchor.
  EXPECT_EQ(inside.bounds(), kit::Rect::FromEdges(at.x, at.y, origin.x + bound.client_width(),
                                                  origin.y + bound.client_height()));
}

TEST_F(ShowListFormTest, ThePickIsTakenByEnterOrTheMouse) {
  const std::vector<std::string> items = Items(5);
  // Queues the script first and then opens the list, which uses it up. The script is taken by
  // value because its actions are moved into the driver.
  auto pick = [&](int preselect, std::vector<ModalAction> script, const std::vector<std::string>& list) {
    for (ModalAction& a : script) driver_.Then(std::move(a));
    return ShowPickList(&anchor_, anchor_.height(), 0, nullptr, preselect, list, 0, list_width::kAnchor);
  };
  EXPECT_EQ(pick(2, {ModalAction::PressKey(keys::kReturn)}, items), 2);
  EXPECT_EQ(pick(2, {ModalAction::PressKey(keys::kDown), ModalAction::PressKey(keys::kReturn)}, items), 3);
  EXPECT_EQ(pick(2, {ModalAction::PressKey(keys::kEscape)}, items), -1);
  EXPECT_EQ(pick(-1, {ModalAction::ClickItem("lbItems", 4)}, items), 4);
  // Outside the items the preselection is ignored; opening selects the first.
  EXPECT_EQ(pick(7, {ModalAction::PressKey(keys::kReturn)}, items), 0);
  // Nothing to select: Enter cancels.
  EXPECT_EQ(pick(0, {ModalAction::PressKey(keys::kReturn)}, {}), -1);
  // Nobody answers.
  EXPECT_EQ(pick(1, {}, items), -1);
  EXPECT_TRUE(driver_.finished());
}

TEST_F(ShowListFormTest, TheCheckListChangesTheTicksOnlyWhenConfirmed) {
  std::vector<CheckListItem> items = {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 7}};
  // Works on the shared items by reference, so the second call starts from the ticks that the
  // first one confirmed.
  auto check = [&](std::vector<ModalAction> script) {
    for (ModalAction& a : script) driver_.Then(std::move(a));
    return ShowCheckList(&anchor_, anchor_.height(), 0, nullptr, items, 0, list_width::kFitItems);
  };
  // Down to "b", tick it, Enter.
  EXPECT_TRUE(check({ModalAction::PressKey(keys::kDown), ModalAction::Type(" "), ModalAction::PressKey(keys::kReturn)}));
  EXPECT_EQ(items[0].value, 1);
  EXPECT_EQ(items[1].value, 1);
  EXPECT_EQ(items[2].value, 1);
  EXPECT_EQ(items[3].value, 0);  // only 1 counts as ticked

  EXPECT_FALSE(check({ModalAction::Type(" "), ModalAction::PressKey(keys::kEscape)}));
  // The space unticked "a", the item selected on opening, but Escape throws the change away.
  EXPECT_EQ(items[0].value, 1);
}

TEST_F(ShowListFormTest, IsScaledOnANarrowScreenAndTranslated) {
  UseLanguageFile("[ShowListForm]\nCaption=Выбор\nlbItems.Hint=Стрелки и Enter\n");
  // The metrics must be set before the form is built: the item height is already scaled before
  // Place is called.
  platform::SetScreenMetrics({800, 600, 96});
  TShowListForm form;
  EXPECT_EQ(form.caption(), "Выбор"_cp);
  EXPECT_EQ(form.lbItems().hint(), "Стрелки и Enter"_cp);
  EXPECT_EQ(form.lbItems().item_height(), 13);  // 16 x 800 / 1024
  form.Place(nullptr, 0, 0, nullptr, Items(1), 0, 100);
  // One item still gets the height of two, plus one more row: 3 x 13 = 39.
  EXPECT_EQ(form.height(), 39);

  TShowListForm check(TShowListForm::Mode::kCheck);
  EXPECT_FALSE(check.lbItems().visible());
  EXPECT_TRUE(check.clbItems().visible());
  EXPECT_EQ(&check.VisibleList(), &check.clbItems());
}

}  // namespace
}  // namespace roundup
