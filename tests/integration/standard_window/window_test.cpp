// The window as a whole: where it stands and what it holds, which fields the
// operator may use in which state of the order, where the focus goes after
// showing, and the category picked from its list.
#include "integration/standard_window/standard_window_fixture.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/shape.h"
#include "ui/kit/tab_strip.h"
#include "ui/order_categories.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;
using kit::ModalAction;

TEST_F(StandardWindowTest, TheWindowStandsLeftOfCentreWithItsTabsMasksAndUnderlines) {
  TfmCustomMTF5& w = W();
  EXPECT_EQ(w.ClientRect(), (kit::Rect{0, 0, 465, 521}));
  EXPECT_EQ(w.left(), 1280 * 2 / 5 - w.width() / 2);
  EXPECT_EQ(w.top(), (1024 - w.height()) / 2);
  std::vector<std::string> tabs;
  for (const std::string& tab : w.tbsPages().tabs()) tabs.push_back(Utf8(tab));
  EXPECT_EQ(tabs, (std::vector<std::string>{" Осн.поля ", " Доп.поля ", " История"}));
  EXPECT_EQ(w.meOrderDate().edit_mask(), "!99/99/9999;1; ");
  EXPECT_EQ(w.meOrderTime().edit_mask(), "!90:00;1; ");
  EXPECT_EQ(Utf8(w.meZakDur().edit_mask()), "!999м.99с.;1; ");
  EXPECT_EQ(w.edDestName().width(), w.edDestPhones().width());
  EXPECT_EQ(Utf8(w.miPrint().caption()), "Печать");

  // Each edit of the order has its gray line one pixel below it.
  for (kit::Edit* edit : {&w.edDestPlace(), &w.edLocPhones(), static_cast<kit::Edit*>(&w.meZakDur()), &w.edFullSumm()}) {
    int lines = 0;
    for (kit::Control* c : edit->parent_control()->ChildControls())
      if (auto* shape = dynamic_cast<kit::Shape*>(c);
          shape && shape->pen_color() == kit::kGray && shape->top() == edit->top() + edit->height() + 1 &&
          shape->left() == edit->left() && shape->width() == edit->width())
        ++lines;
    EXPECT_EQ(lines, 1) << edit->name();
  }
}

TEST_F(StandardWindowTest, FieldsFollowTheStateOfTheOrder) {
  // Without an account nothing can be priced: no duration, no lists.
  ShowOrder([](OrderBlank& b) {
    b.SetDestCode("812");
    b.SetDestPhones("1234567");
  });
  EXPECT_FALSE(W().meZakDur().enabled());
  EXPECT_FALSE(W().lbxServices().enabled());
  EXPECT_FALSE(W().edDestPhones().read_only());
  EXPECT_EQ(W().edDestPhones().font().color, kit::kBlack);
  EXPECT_TRUE(W().miPrint().visible());  // the exchange's operator 17 is working

  OpenAccount();
  EXPECT_TRUE(W().meZakDur().enabled());
  EXPECT_TRUE(W().lbxServices().enabled());
  EXPECT_TRUE(W().lbxSLNotes().enabled());

  // Once talked, the called party and the times are fixed; names stay open.
  blank_->SetTalkDuration(75);
  W().Refresh();
  EXPECT_FALSE(W().edDestPlace().enabled());
  EXPECT_FALSE(W().edCategType().enabled());
  EXPECT_TRUE(W().edDestPhones().read_only());
  EXPECT_EQ(W().edDestPhones().font().color, kit::kGray);
  EXPECT_TRUE(W().edLocPhones().read_only());
  EXPECT_FALSE(W().meOrderDate().enabled());
  EXPECT_TRUE(W().edDestName().enabled());
  EXPECT_EQ(Utf8(W().lblTalkInfo().caption()), "  Разговор    1:15с.");
  const kit::Bitmap shown = Picture("talked");
  ExpectDrawnOnlyIn(W().lblTalkInfo(), shown, [&] { W().lblTalkInfo().SetCaption(""); });
}

TEST_F(StandardWindowTest, AfterShowingTheFocusGoesWhereTheModeSays) {
  ShowPricedOrder();
  W().AfterShow(1);
  EXPECT_EQ(W().active_control(), &W().edLocPhones());
  W().AfterShow(2);
  EXPECT_EQ(W().active_control(), &W().edDestPhones());
  W().AfterShow(3);
  EXPECT_EQ(W().active_control(), &W().meZakDur());
  // A duration that cannot be ordered hands the focus on.
  W().meZakDur().SetEnabled(false);
  W().AfterShow(3);
  EXPECT_NE(W().active_control(), &W().meZakDur());
  EXPECT_NE(W().active_control(), &W().edDestPhones());
}

TEST_F(StandardWindowTest, TheCategoryIsPickedFromItsListWithSpace) {
  OrderBlank& order = ShowOrder();
  ASSERT_TRUE(W().FocusControl(&W().edCategType()));
  driver_.Then(ModalAction::PressKey(keys::kDown)).Then(ModalAction::PressKey(keys::kReturn));
  W().PressKey(keys::kSpace);
  ASSERT_TRUE(driver_.finished());
  EXPECT_EQ(W().edCategType().text(), OrderCategoryName(1));
  W().PressKey(keys::kTab);
  EXPECT_EQ(order.GetCategory(), 1);
  const kit::Bitmap shown = Picture("category");
  ExpectDrawnOnlyIn(W().edCategType(), shown, [&] { W().edCategType().SetText(""); });
}

}  // namespace
}  // namespace roundup::testing
