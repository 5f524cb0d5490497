// What the window shows of the tariff: the chosen services and notes, the
// cost line and longest talk, the order sum and its colour, the duplicate
// question, and the information panel handed to the drawing library.

#include "integration/standard_window/standard_window_fixture.h"
#include "platform/library.h"
#include "ui/html_drawer.h"
#include "ui/info_panel.h"
#include "ui/kit/image.h"
#include "ui/kit/panel.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;
using kit::ModalAction;

// Drives the services list by keyboard alone, then compares three views of the choice: the blank's
// comma list, the list box items and the cost caption.
TEST_F(StandardWindowTest, TwoServicesAreTickedAndOneRemoved) {
  OrderBlank& order = ShowPricedOrder();
  kit::ListBox& services = W().lbxServices();
  ASSERT_TRUE(services.enabled());
  // Taken before any service is ticked; the later check needs only a different caption, not a
  // particular price.
  const std::string cost_before = W().lblOrderPayment().caption();
  ASSERT_TRUE(W().FocusControl(&services));
  // The answers are queued before the key that opens the dialog, because the dialog runs inside
  // PressKey. Space ticks the first service, Down and Space tick the second, Return accepts both.
  driver_.Then(ModalAction::Type(" "))
      .Then(ModalAction::PressKey(keys::kDown))
      .Then(ModalAction::Type(" "))
      .Then(ModalAction::PressKey(keys::kReturn));
  W().PressKey(keys::kSpace);
  ASSERT_TRUE(driver_.finished());

  std::vector<std::string> offered;
  order.GetServiceList(&offered);
  // Stops here if fewer than two services are offered, since both are indexed below.
  ASSERT_GE(offered.size(), 2u);
  const std::string both = offered[0] + "," + offered[1];
  EXPECT_EQ(order.GetServices(), both);
  EXPECT_EQ(services.items(), (std::vector<std::string>{offered[0], offered[1]}));
  EXPECT_NE(W().lblOrderPayment().caption(), cost_before);  // the services are priced

  // Backspace removes the selected item, so selecting index 0 must leave only offered[1] in both
  // the blank and the list.
  services.SetItemIndex(0);
  W().PressKey(keys::kBackspace);
  EXPECT_EQ(order.GetServices(), offered[1]);
  EXPECT_EQ(services.items(), std::vector<std::string>{offered[1]});
  const kit::Bitmap shown = Picture("services-chosen");
  ExpectDrawnOnlyIn(services, shown, [&] { services.Clear(); });
}

TEST_F(StandardWindowTest, TheCostLineShowsBothCostsTheLongestTalkAndExhaustedMoney) {
  struct Case {
    const char* payer;
    const char* name;
    const char* cost;     // the cost line (UTF-8)
    const char* longest;  // the longest talk
    bool red;
  };
  // A null cost or longest text means that the case leaves that caption unchecked; the colour is
  // checked in each case.
  const Case cases[] = {
      // St Petersburg: 2.00 and 9.00 a minute; the calling leg 0.50 a minute.
      {kPetrov, "two-costs", " Стоим.заказа: 11,00/11,50 (РУБЛЬ). ", nullptr, false},
      {"84959999999", "unlimited", nullptr, " Макс.длит.: неогр.", false},
      {"84957654321", "no-money", nullptr, " Макс.длит.:    0:00с.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderBlank& order = ShowPricedOrder(c.payer);
    // The qualified call runs tRMTBlank's own setter without virtual dispatch, so the window is
    // told to redraw explicitly. Sixty seconds cost 2.00 + 9.00 = 11.00, and the calling leg's
    // 0.50 makes 11.50.
    order.tRMTBlank::SetOrderedDuration(60);
    W().ShowTalkAndCost();
    if (c.cost) {
      EXPECT_EQ(Utf8(W().lblOrderPayment().caption()), c.cost);
    }
    if (c.longest) {
      EXPECT_EQ(Utf8(W().lblMaxDuration().caption()), c.longest);
    }
    // Comparing with c.red checks both directions: red with white text when no money is left, and
    // neither colour otherwise.
    EXPECT_EQ(W().lblMaxDuration().color() == kit::kRed, c.red);
    EXPECT_EQ(W().lblMaxDuration().font().color == kit::kWhite, c.red);

    const kit::Bitmap shown = Picture(std::string("cost-line-") + c.name);
    ExpectDrawnOnlyIn(W().Panel11(), shown, [&] {
      W().lblOrderPayment().SetCaption("");
      W().lblMaxDuration().SetCaption("");
    });
    // The bitmap is empty without a painting backend, so a pixel is read only when there is one.
    // It was rendered before the captions were cleared and still shows the red label.
    if (c.red && !shown.empty()) {
      const kit::Rect label = RectOf(W().lblMaxDuration());
      EXPECT_EQ(shown.At(label.right() - 2, label.top + 1), kit::OpaquePixel(kit::kRed));
    }
  }
}

TEST_F(StandardWindowTest, TheSumColourBelongsToTheBlankShown) {
  // This reference is good only until the next ShowOrder, which destroys the blank held in blank_.
  OrderBlank& charged = ShowPricedOrder();
  // Money counts ten-thousandths: 123400 / 10000 = 12.34. A value of zero or more replaces the
  // priced amount in OrderBlank.
  charged.amount = 123400;
  W().ShowTalkAndCost();
  EXPECT_EQ(W().edFullSumm().text(), "12,34");
  EXPECT_EQ(W().edFullSumm().font().color, kit::kRed);

  // The next blank has neither an amount nor a number to expect a sum for.
  ShowOrder();
  // The fresh blank has amount -1, so its sum comes from the normal pricing, and the red of the
  // previous blank must not linger.
  EXPECT_EQ(W().edFullSumm().text(), "0,00");
  EXPECT_EQ(W().edFullSumm().font().color, kit::kBlack);
}

TEST_F(StandardWindowTest, DuplicateAsksItsQuestionOnlyWhenThereIsAnAmount) {
  struct Case {
    const char* name;
    Money amount;
    std::vector<ModalAction> answers;
    const char* dialog;  // the window that asked
    std::vector<std::int32_t> duplicated;
  };
  // A zero amount brings up the list of actions, where Down and Return give mode 1; 50000 (5.00)
  // brings up a Yes/No message, where Yes also gives mode 1. Cancelling or No must leave the list
  // of duplicates empty.
  const Case cases[] = {
      {"no amount, archive", 0, {ModalAction::PressKey(keys::kDown), ModalAction::PressKey(keys::kReturn)},
       "fmQueryDuplicateAction", {1}},
      {"no amount, cancelled", 0, {ModalAction::PressKey(keys::kEscape)}, "fmQueryDuplicateAction", {}},
      {"amount, yes", 50000, {ModalAction::Click("Yes")}, "MessageForm", {1}},
      {"amount, no", 50000, {ModalAction::Click("No")}, "MessageForm", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderBlank& order = ShowOrder();
    order.amount = c.amount;
    for (const ModalAction& a : c.answers) driver_.Then(a);
    // The driver's log grows across the cases, so its size beforehand is the index of this case's
    // first dialog.
    const std::size_t logged = driver_.log().size();
    W().CmdDuplicate();
    ASSERT_TRUE(driver_.finished());
    ASSERT_GT(driver_.log().size(), logged);
    // Only the start of the log entry is compared, so whatever follows the window's name does not
    // matter.
    EXPECT_EQ(driver_.log()[logged].substr(0, std::string(c.dialog).size()), c.dialog) << driver_.log()[logged];
    EXPECT_EQ(order.duplicated, c.duplicated);
  }
  // A refused duplicate tells the blank's reason and asks nothing.
  blank_->duplicate_allowed = false;
  blank_->SetLastMessage("x");
  W().CmdDuplicate();
  // This is still the last case's blank, which was answered No, so an entry here could come only
  // from the refused call.
  EXPECT_TRUE(blank_->duplicated.empty());
}

#ifdef HTMDRAW_STUB_PATH
TEST_F(StandardWindowTest, TheInformationPanelHandsTheLibraryTheWrapperAndRectangle) {
  ASSERT_TRUE(LoadHtmlDrawerFrom(HTMDRAW_STUB_PATH));
  // Loaded already: this only adds a reference, dropped at the end.
  platform::LibraryHandle stub = platform::LoadLibraryFile(HTMDRAW_STUB_PATH);
  ASSERT_NE(stub, nullptr);
  auto entry = [stub](const char* name) { return platform::FindSymbol(stub, name); };
  // The casts check nothing: these signatures must match the functions the stub exports.
  auto last_html = reinterpret_cast<const char* (*)()>(entry("StubLastHtml"));
  auto last_rect = reinterpret_cast<const int32_t* (*)()>(entry("StubLastRect"));
  auto last_window = reinterpret_cast<void* (*)()>(entry("StubLastWindow"));
  ShowOrder();

  // A refusal's plain text is text, not markup.
  W().DrawInfo(Cp("  Отказ: <b>долг</b> & блокировка \n"));
  // GetInfoHtml holds the trimmed but unescaped text; the escaping appears only in the page built
  // by InfoPanelHtml.
  EXPECT_EQ(W().GetInfoHtml(), Cp("Отказ: <b>долг</b> & блокировка"));
  const std::string html = last_html();
  EXPECT_EQ(html, InfoPanelHtml(W().GetInfoHtml()));
  EXPECT_NE(html.find(Cp("<b>Отказ: &lt;b&gt;долг&lt;/b&gt; &amp; блокировка<br></b></font></body>")),
            std::string::npos)
      << html;
  const kit::Image& image = W().imgAdditionalInfo();
  const int32_t* rect = last_rect();
  // The rectangle reaches beyond the image on each side: it starts at -3, -3 and ends at width +
  // 10, height + 15.
  EXPECT_EQ((std::vector<int32_t>{rect[0], rect[1], rect[2], rect[3]}),
            (std::vector<int32_t>{-3, -3, image.width() + 10, image.height() + 15}));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(last_window()), W().Handle());

  // A page of its own goes as it is.
  const std::string page = "<html><body><p>a &amp; b</p></body></html>";
  W().ShowInfoText(page);
  // The existing &amp; must not be escaped a second time, so the whole page is compared.
  EXPECT_EQ(std::string(last_html()), page);
  const kit::Bitmap shown = Picture("information-panel");
  LoadHtmlDrawer();
  platform::FreeLibraryFile(stub);
}
#endif

}  // namespace
}  // namespace roundup::testing
