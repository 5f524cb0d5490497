// The plain fields as the operator edits and leaves them: the comma-list
// phones, the ordered duration and date, and what the commit before a
// command writes into the blank.
#include "integration/standard_window/standard_window_fixture.h"
#include "standard/window_texts.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;

TEST_F(StandardWindowTest, PhonesAreAppendedInTheCommaEdit) {
  OrderBlank& order = ShowOrder([](OrderBlank& b) { b.SetDestPhones("1234567"); });
  // Taking the focus adds a comma after the stored phone, so "1234567" becomes "1234567," and
  // typing starts a second number.
  ASSERT_TRUE(W().FocusControl(&W().edDestPhones()));
  EXPECT_EQ(W().edDestPhones().text(), "1234567,");
  W().PressKey(keys::kBackspace);  // the entry comma stays: the list is only appended to
  W().Type("7654320");
  // Backspace does work on digits typed since the entry: it removes the 0, and the 1 that follows
  // makes 7654321.
  W().PressKey(keys::kBackspace);
  W().Type("1");
  EXPECT_EQ(W().edDestPhones().text(), "1234567,7654321");
  W().PressKey(keys::kTab);

  EXPECT_EQ(order.GetDestPhones(), "1234567,7654321");
  EXPECT_EQ(W().edDestPhones().text(), "1234567,7654321");
  const kit::Bitmap shown = Picture("phones-typed");
  // Clearing the field is the change handed to the helper, so this step comes after the text
  // checks and the picture.
  ExpectDrawnOnlyIn(W().edDestPhones(), shown, [&] { W().edDestPhones().SetText(""); });
}

TEST_F(StandardWindowTest, LeavingAnUnchangedCommaEditDropsTheEntryComma) {
  ShowOrder([](OrderBlank& b) { b.SetDestPhones("111"); });
  ASSERT_TRUE(W().FocusControl(&W().edDestPhones()));
  EXPECT_EQ(W().edDestPhones().text(), "111,");
  W().PressKey(keys::kTab);
  EXPECT_EQ(W().edDestPhones().text(), "111");
  // The field added the comma and took it away by itself; that must not count as an edit by the
  // operator.
  EXPECT_FALSE(W().edDestPhones().modified());
}

TEST_F(StandardWindowTest, ShiftTabLeavesAChangedConnectByEditForTheFieldBefore) {
  OrderBlank& order = ShowOrder();
  ASSERT_TRUE(W().FocusControl(&W().edLocPhones()));
  W().Type("4957654321");
  W().PressKey(keys::kTab, kit::kShift);
  // The entry comma joins the two numbers: the typed text has none of its own.
  EXPECT_EQ(order.GetLocPhones(), std::string(kPetrov) + ",4957654321");
  EXPECT_EQ(W().active_control(), &W().edDestAddress()) << W().active_control()->name();
}

TEST_F(StandardWindowTest, TheDurationIsTypedAsMinutesAndSeconds) {
  OrderBlank& order = ShowPricedOrder();
  ASSERT_TRUE(W().meZakDur().enabled());
  ASSERT_TRUE(W().FocusControl(&W().meZakDur()));
  // The minutes take three places, so two spaces pad the 5 and the 30 falls into the seconds: 5 *
  // 60 + 30 = 330.
  W().Type("  530");
  EXPECT_EQ(Utf8(W().meZakDur().text()), "  5м.30с.");
  W().PressKey(keys::kTab);

  EXPECT_EQ(order.GetOrderedDuration(), 330);
  EXPECT_EQ(Utf8(W().meZakDur().text()), "  5м.30с.");
  const kit::Bitmap shown = Picture("duration-typed");
  ExpectDrawnOnlyIn(W().meZakDur(), shown, [&] { W().meZakDur().SetText(""); });
}

TEST_F(StandardWindowTest, TheCommitTakesOnlyADurationTheOperatorTyped) {
  // Shown blank (unset) or cut by the field (1000 minutes and more), the
  // blank's duration survives the commit before a command.
  for (const std::int32_t stored : {-1, 1000 * 60 + 5}) {
    // The qualified call goes straight to the base class, so no overriding setter can adjust -1 or
    // 60005 seconds before the window shows them.
    OrderBlank& order = ShowOrder([stored](OrderBlank& b) { b.tRMTBlank::SetOrderedDuration(stored); });
    W().CommitActiveEdit();
    EXPECT_EQ(order.GetOrderedDuration(), stored);
  }
  ShowPricedOrder();
  ASSERT_TRUE(W().FocusControl(&W().meZakDur()));
  W().Type("  2");
  // The focus has not left the field, so it is the commit that writes the value; with no seconds
  // typed, 2 minutes give 120.
  W().CommitActiveEdit();
  EXPECT_EQ(blank_->GetOrderedDuration(), 120);
}

TEST_F(StandardWindowTest, AnOrderedDateBeforeTheCreationIsRaisedToIt) {
  OrderBlank& order = ShowOrder();
  const DateTime created = order.GetOrderTime();
  ASSERT_TRUE(W().meOrderDate().enabled());
  ASSERT_TRUE(W().FocusControl(&W().meOrderDate()));
  // With the whole date selected, the typed digits replace it instead of being inserted at the
  // caret.
  W().meOrderDate().SelectAll();
  W().Type("01012020");
  W().PressKey(keys::kTab);

  // The order takes the creation time itself, not just its day.
  EXPECT_EQ(order.GetOrderedTime(), created);
  EXPECT_EQ(W().meOrderDate().text(), OrderDateText(created));
  const kit::Bitmap shown = Picture("date-raised");
  ExpectDrawnOnlyIn(W().meOrderDate(), shown, [&] { W().meOrderDate().SetText(""); });
}

}  // namespace
}  // namespace roundup::testing
