// The payer's phone and the connect-by phones: what a typed payer changes in
// the blank, with the host's parameter 105 on and off, and the coloured view
// of the connect-by phones.
#include "conference_window_fixture.h"
#include "services/blank_tar_session.h"
#include "ui/kit/button.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;

// Both cases start from the same blank and differ only in parameter 105. With 0 the connect-by
// phone stays 84957654321; with 1 the payer's phone replaces it.
TEST_F(ConferenceWindowTest, TypedPayerIsAuthorisedAndDropsTheOrdersServicesAndNotes) {
  struct Case {
    int param_105;
    std::string loc_phones_after;
  };
  const std::string before = "84957654321";
  for (const Case& c : {Case{0, before}, Case{1, kSmirnova}}) {
    SCOPED_TRACE(c.param_105);
    emu_.model().integer_parameters[105] = c.param_105;
    tConferenceMTF& b = ShowConference([&](tConferenceMTF& blank) {
      // Notes and services start filled, so finding them empty at the end shows that the new payer
      // dropped them.
      blank.StoreWindowLists("", before, Cp("СРОЧНО"), Cp("ЗАКАЗ НА ВРЕМЯ"));
      // The qualified name calls this class's own SetLocName, even if a derived class overrides
      // it.
      blank.tCustomMTF5::SetLocName(Cp("ИВАНОВ"));
    });
    // Type sends its text to the focused control, so the test stops here if the payer's edit is
    // not the active one.
    ASSERT_EQ(W().active_control(), &W().edCliPhone()) << "an empty payer takes the focus first";
    Type(kSmirnova);
    Press(keys::kReturn);
    EXPECT_EQ(b.GetCliPhone(), kSmirnova);
    EXPECT_TRUE(b.GetCliPhoneChanged());
    EXPECT_EQ(b.GetTarState(), account_state::kViewing);
    EXPECT_EQ(W().edCliPhone().font().color, kit::kGreen);
    EXPECT_EQ(b.GetLocPhones(), c.loc_phones_after);
    if (c.param_105 == 1) {
      EXPECT_NE(b.GetLocName(), Cp("ИВАНОВ"));  // taken from the account
    }
    // Dropped in the blank, and not written back from the window either.
    W().CommitActiveEdit();
    EXPECT_EQ(b.GetServices(), "");
    EXPECT_EQ(b.GetServNotes(), "");
    EXPECT_EQ(b.GetCliPhone(), kSmirnova);
    if (c.param_105 == 1) Picture("payer-is-connect-by");
  }
}

TEST_F(ConferenceWindowTest, PayerFailingTheAccountTestShowsRed) {
  // The phone is set before the blank is bound, so the red comes from showing the blank, with no
  // key pressed.
  ShowConference([](tConferenceMTF& b) { b.SetCliPhone(kPetrovAlert); });
  EXPECT_EQ(W().edCliPhone().text(), kPetrovAlert);
  EXPECT_EQ(W().edCliPhone().font().color, kit::kRed);
  W().FocusControl(&W().edCliPhone());
  // One more digit makes the text differ from the phone that was tested, so the red no longer
  // applies.
  Type("1");
  EXPECT_EQ(W().edCliPhone().font().color, kit::kBlack);  // while typing
}

TEST_F(ConferenceWindowTest, ConnectByViewDrawsEachPhoneRedOrGreenByItsAlert) {
  // Smirnova's phone passes the account test, Petrov's fails it (alert bit 1).
  const std::string phones = std::string(kSmirnova) + "," + kPetrovAlert;
  tConferenceMTF& b = ShowConference([&](tConferenceMTF& blank) { blank.SetLocPhones(phones); });
  // Bit n of the mask belongs to phone n, counted from 0. Smirnova is phone 0 and passes, Petrov
  // is phone 1 and fails, which gives 1 << 1 = 2. The edit's tag carries the same mask.
  ASSERT_EQ(b.GetLocPhonesAlerts(), 2u);
  EXPECT_EQ(W().edLocPhones().tag(), 2);
  EXPECT_TRUE(W().LocPhonesView().visible());
  EXPECT_FALSE(W().edLocPhones().visible());

  // The canvas keeps its drawing operations, so text and colour can be checked without reading
  // pixels. The comma is drawn with the phone before it and in that phone's colour.
  std::vector<std::pair<std::string, kit::Color>> drawn;
  for (const kit::CanvasOp& op : W().LocPhonesImage().canvas().ops())
    if (op.kind == kit::CanvasOp::Kind::kText) drawn.emplace_back(op.text, op.font.color);
  const std::vector<std::pair<std::string, kit::Color>> expected = {
      {std::string(kSmirnova) + ",", kit::kGreen}, {kPetrovAlert, kit::kRed}};
  EXPECT_EQ(drawn, expected);

  const kit::Bitmap picture = Picture("connect-by-alert");
  const kit::Bitmap& view = W().LocPhonesImage().picture();
  // The pixel check runs only when a picture was rendered; the check of the drawing operations
  // above holds either way.
  if (!picture.empty()) {
    const int first_width = W().LocPhonesImage().canvas().TextWidth(std::string(kSmirnova) + ",");
    int red = 0, green = 0;
    for (int y = 0; y < view.height(); ++y)
      for (int x = 0; x < view.width(); ++x) {
        const kit::Color c = kit::ColorOfPixel(view.At(x, y));
        // Ranges are used instead of exact colours: a pixel blended with the background, such as
        // 200,120,120, counts as neither red nor green.
        if (kit::RedOf(c) > 180 && kit::GreenOf(c) < 90 && kit::BlueOf(c) < 90) {
          ++red;
          EXPECT_GE(x, first_width) << "red at " << x << "," << y;
        } else if (kit::GreenOf(c) > 90 && kit::RedOf(c) < 60 && kit::BlueOf(c) < 60) {
          ++green;
          EXPECT_LT(x, first_width) << "green at " << x << "," << y;
        }
      }
    // The position checks above run only for coloured pixels, so a blank picture would pass them;
    // these counts require both colours to be present.
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
  }

  // Entering the view opens the edit; leaving it shows the view again.
  W().PressAlt('4');
  EXPECT_EQ(W().active_control(), &W().edLocPhones());
  EXPECT_TRUE(W().edLocPhones().visible());
  EXPECT_FALSE(W().LocPhonesView().visible());
  W().PressAlt('2');
  EXPECT_TRUE(W().LocPhonesView().visible());
  EXPECT_FALSE(W().edLocPhones().visible());
}

TEST_F(ConferenceWindowTest, InfoButtonShowsWhyAnAccountDoesNotOpen) {
  tConferenceMTF& b = ShowConference([](tConferenceMTF& blank) { blank.StoreCliPhone("4954445566"); });
  EXPECT_TRUE(W().btnInfo().visible());
  ASSERT_EQ(b.GetTarState(), account_state::kNone);
  // Messages are counted from here, so one shown while the blank was being bound is not taken for
  // the button's.
  const std::size_t shown = Shown().size();
  W().btnInfo().Click();
  ASSERT_EQ(Shown().size(), shown + 1);
  EXPECT_EQ(Shown().back(), "Лицевой счёт не найден");
  EXPECT_EQ(b.GetInfoText(), b.GetLastMessage());
  // An open account shows itself in the panel: nothing to tell.
  W().FocusControl(&W().edCliPhone());
  // Selecting everything makes the typed phone replace the old one instead of being added to it.
  W().edCliPhone().SelectAll();
  Type(kSmirnova);
  Press(keys::kReturn);
  // The count is taken again after Return, so a message from the authorisation itself would not be
  // blamed on the button.
  const std::size_t after = Shown().size();
  W().btnInfo().Click();
  EXPECT_EQ(Shown().size(), after);
}

}  // namespace
}  // namespace roundup::testing
