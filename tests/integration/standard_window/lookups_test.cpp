// The directory as the operator leaves the called party's fields: places of
// a name with their pick list, unknown places and codes, subscribers of a name.
#include "integration/standard_window/standard_window_fixture.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;
using kit::ModalAction;

TEST_F(StandardWindowTest, APlaceOfThreeIsPickedFromTheList) {
  OrderBlank& order = ShowOrder();
  TypeInto(W().edDestPlace(), "н");
  // The answers are queued before the Return that leaves the field, because the pick list opens
  // and closes inside that key press.
  driver_.Then(ModalAction::PressKey(keys::kDown)).Then(ModalAction::PressKey(keys::kReturn));
  W().PressKey(keys::kReturn);

  // Both scripted keys were used, which shows that the list did open; without this check a lookup
  // that asked nothing could go unnoticed.
  ASSERT_TRUE(driver_.finished());
  EXPECT_EQ(Utf8(W().edDestPlace().text()), "НИЖНИЙ НОВГОРОД");
  // The code was never typed: it comes with the picked place.
  EXPECT_EQ(W().edDestCode().text(), "831");
  EXPECT_EQ(Utf8(order.GetDestPlace()), "НИЖНИЙ НОВГОРОД");
  EXPECT_EQ(order.GetDestCode(), "831");
  const kit::Bitmap shown = Picture("place-picked");
  ExpectDrawnOnlyIn(W().edDestCode(), shown, [&] { W().edDestCode().SetText(""); });
}

TEST_F(StandardWindowTest, LeavingAPlaceOfThreeByTheMouseKeepsTheTypedText) {
  OrderBlank& order = ShowOrder();
  TypeInto(W().edDestPlace(), "н");
  W().ClickControl(W().edDestAddress());

  // An empty log means no list was opened: a click elsewhere, unlike Return, does not make the
  // operator choose.
  EXPECT_TRUE(driver_.log().empty()) << driver_.log().front();
  // The field turns the typed letter into a capital, and with no place chosen the code stays
  // empty.
  EXPECT_EQ(Utf8(W().edDestPlace().text()), "Н");
  EXPECT_EQ(W().edDestCode().text(), "");
  EXPECT_EQ(Utf8(order.GetDestPlace()), "Н");
  EXPECT_EQ(W().active_control(), &W().edDestAddress());
  const kit::Bitmap shown = Picture("place-typed");
  ExpectDrawnOnlyIn(W().edDestPlace(), shown, [&] { W().edDestPlace().SetText(""); });
}

TEST_F(StandardWindowTest, UnknownPlacesAndCodesAreToldByTheHost) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;
  };
  // The unknown code must stay the last case, since the checks after the loop read the window and
  // blank it leaves behind.
  const Case cases[] = {
      {"edDestPlace", "жжж", "Город не найден в базе данных!"},
      {"edDestCode", "999", "Код \"8999\"не найден в базе данных!"},
  };
  for (const Case& c : cases) {
    // Each case starts from a known place and code, so the first case's bad place cannot affect
    // the second.
    OrderBlank& order = ShowOrder([](OrderBlank& b) {
      b.SetDestPlace(std::string("МОСКВА"_cp));
      b.SetDestCode("495");
    });
    auto* field = W().FindComponent(c.field);
    ASSERT_NE(field, nullptr);
    TypeOver(dynamic_cast<kit::Edit&>(*field), c.typed);
    // Messages pile up across the cases, so the count is taken just before the key that leaves the
    // field, and exactly one more is expected.
    const std::size_t before = Shown().size();
    W().PressKey(keys::kTab);
    ASSERT_EQ(Shown().size(), before + 1) << c.field;
    EXPECT_EQ(Shown().back(), c.message);
    // A failed lookup must leave no special numbers in the order; a code that is found fills them,
    // as 812 does with "060" in the last test.
    EXPECT_TRUE(order.SpecialNumbers() == SpecialNumberLists{}) << c.field;
  }
  // The unknown code leaves the place as it was typed.
  EXPECT_EQ(Utf8(W().edDestPlace().text()), "МОСКВА");
  EXPECT_EQ(blank_->GetDestCode(), "999");
  const kit::Bitmap shown = Picture("unknown-code");
  ExpectDrawnOnlyIn(W().edDestCode(), shown, [&] { W().edDestCode().SetText(""); });
}

TEST_F(StandardWindowTest, ASubscriberIsPickedAndSplitIntoPhonesNameAndAddress) {
  OrderBlank& order = ShowOrder();
  TypeInto(W().edDestName(), "петров");
  driver_.Then(ModalAction::PressKey(keys::kDown)).Then(ModalAction::PressKey(keys::kReturn));
  W().PressKey(keys::kReturn);

  ASSERT_TRUE(driver_.finished());
  // One picked row fills three fields; its two phones are joined by a bare comma, with no entry
  // comma left at the end.
  EXPECT_EQ(order.GetDestPhones(), "4951234567,4957654321");
  EXPECT_EQ(Utf8(order.GetDestName()), "Петрова Анна Ивановна");
  EXPECT_EQ(Utf8(order.GetDestAddress()), "ул. Тверская 12 кв. 5");
  EXPECT_EQ(W().edDestPhones().text(), "4951234567,4957654321");
  EXPECT_EQ(Utf8(W().edDestAddress().text()), "ул. Тверская 12 кв. 5");
  const kit::Bitmap shown = Picture("subscriber-picked");
  ExpectDrawnOnlyIn(W().edDestPhones(), shown, [&] { W().edDestPhones().SetText(""); });
}

TEST_F(StandardWindowTest, TheCallersOwnNameAndANamedPlaceAskNoSubscriber) {
  struct Case {
    const char* name;
    const char* code;
  };
  // Each case meets one condition alone: the first name equals the caller's and has no code, the
  // second differs from it but the code 495 is set.
  for (const Case c : {Case{"ПЕТРОВ", ""}, Case{"ИВАНОВ", "495"}}) {
    SCOPED_TRACE(c.name);
    ShowOrder([&c](OrderBlank& b) {
      b.SetLocName(Cp("ПЕТРОВ"));
      b.SetDestCode(c.code);
    });
    // The count is taken after the order is shown, so only a question caused by the name itself
    // would change it.
    const std::size_t asked = Asked(PT_QUERY_SUBSCRIBERS);
    TypeOver(W().edDestName(), c.name);
    W().PressKey(keys::kTab);
    EXPECT_EQ(Asked(PT_QUERY_SUBSCRIBERS), asked);
    // Skipping the lookup does not lose the name: it reaches the blank as typed.
    EXPECT_EQ(Utf8(blank_->GetDestName()), c.name);
  }
}

TEST_F(StandardWindowTest, ANewCodeReleasesOurOwnLineToBAndResendsItsAddress) {
  struct Case {
    host::Handle call;
    bool released;  // a line of the local network, not a trunk
  };
  for (const Case c : {Case{702, true}, Case{703, false}}) {
    SCOPED_TRACE(c.call);
    // The call is put into the host's blank before the order is shown, so that the order already
    // has its party B when the code changes.
    emu_.model().FindBlank(1002)->calls['B'] = c.call;
    OrderBlank& order = ShowOrder([](OrderBlank& b) {
      b.SetDestPlace(std::string("МОСКВА"_cp));
      b.SetDestCode("495");
    });
    // Requests made while showing the order are dropped, so the counts below belong to the code
    // change alone.
    emu_.ClearRequests();
    TypeOver(W().edDestCode(), "812");
    W().PressKey(keys::kTab);

    EXPECT_EQ(order.GetDestCode(), "812");
    EXPECT_EQ(Utf8(order.GetDestPlace()), "САНКТ-ПЕТЕРБУРГ");
    EXPECT_EQ(order.SpecialNumbers()[0], "060");
    const auto released = emu_.RequestsNumbered(PT_REQ_CALL_RELEASE_LINE);
    // Only call 702, on a local line, is released; the trunk call 703 keeps its line.
    EXPECT_EQ(released.size(), c.released ? 1u : 0u);
    const auto resent = emu_.RequestsNumbered(PT_REQ_CALL_COMMAND_18);
    // The address is sent again in both cases, once, and to the same call B, whether or not its
    // line was released.
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(resent[0]->handle, c.call);
  }
}

}  // namespace
}  // namespace roundup::testing
