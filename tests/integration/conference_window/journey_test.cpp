// An operator's journey from an empty conference window with the keyboard
// alone: the payer, then three parties with their descriptions, notes and
// services picked from the check lists; and a party change the tariff refuses.
#include "conference_window_fixture.h"
#include "services/blank_tar_session.h"

namespace roundup::testing {
namespace {

namespace keys = kit::keys;
using kit::ModalAction;

TEST_F(ConferenceWindowTest, KeyboardAloneTakesThePayerAndThreePartiesWithNotesAndServices) {
  emu_.model().integer_parameters[105] = 1;
  tConferenceMTF& b = ShowConference();
  ASSERT_EQ(W().active_control(), &W().edCliPhone());
  // Petrov's account has money enough for the services.
  Type(kPetrovAlert);
  Press(keys::kReturn);
  ASSERT_EQ(b.GetTarState(), account_state::kViewing) << "authorised";
  EXPECT_EQ(b.GetLocPhones(), kPetrovAlert) << "the payer is also the connect-by phone";

  std::vector<std::string> notes, services;
  b.GetNoteList(&notes);
  b.GetServiceList(&services);
  ASSERT_GE(notes.size(), 2u);
  ASSERT_GE(services.size(), 2u);

  struct Party {
    std::string phone;
    std::string info;   // UTF-8
    std::vector<int> notes;     // offered items ticked
    std::vector<int> services;
  };
  const Party parties[] = {
      {"88122345678", "Кузнецова М. П.", {0}, {0}},
      {"83832345678", "Новосибирск, склад", {}, {0, 1}},
      {"83431234567", "Ек-бург", {0, 1}, {}},
  };
  // Ticks `items` in the check list that Space opens, then confirms it.
  auto pick = [this](const std::vector<int>& items) {
    if (items.empty()) return;
    int at = 0;
    for (int item : items) {
      for (; at < item; ++at) driver_.Then(ModalAction::PressKey(keys::kDown));
      driver_.Then(ModalAction::Type(" "));
    }
    driver_.Then(ModalAction::PressKey(keys::kReturn));
    Press(keys::kSpace);
    ASSERT_TRUE(driver_.finished());
  };

  W().PressAlt('2');
  ASSERT_EQ(W().active_control(), &Grid());
  for (std::size_t i = 0; i < std::size(parties); ++i) {
    SCOPED_TRACE(i);
    const Party& p = parties[i];
    if (i > 0) {
      Press(keys::kDown);
      while (Grid().col() > 1) Press(keys::kLeft);
    }
    ASSERT_EQ(Grid().row(), static_cast<int>(i) + 1);
    ASSERT_EQ(Grid().col(), 1);
    Type(p.phone);
    Press(keys::kRight);
    Type(p.info);
    Press(keys::kRight);
    ASSERT_EQ(Grid().col(), 3);
    pick(p.notes);
    Press(keys::kRight);
    pick(p.services);
  }
  Picture("typed-by-keyboard");

  W().CommitActiveEdit();
  auto chosen = [](const std::vector<std::string>& offered, const std::vector<int>& items) {
    std::string list;
    for (int item : items) list += (list.empty() ? "" : ",") + offered[static_cast<std::size_t>(item)];
    return list;
  };
  ConfPhoneList expected;
  for (std::size_t n = 0; n < std::size(parties); ++n) {
    const auto i = static_cast<std::int32_t>(n);
    expected.Set(ConfPhoneList::PhoneName(i), parties[n].phone);
    expected.Set(ConfPhoneList::InfoName(i), Cp(parties[n].info));
    expected.Set(ConfPhoneList::NotesName(i), chosen(notes, parties[n].notes));
    expected.Set(ConfPhoneList::ServicesName(i), chosen(services, parties[n].services));
  }
  EXPECT_EQ(b.GetPartyCount(), 3);
  for (std::int32_t n = 0; n < 3; ++n) EXPECT_EQ(b.GetParty(n), expected.Party(n)) << n;
  EXPECT_EQ(b.ConfPhones().Text(), expected.Text());
  EXPECT_TRUE(Shown().empty()) << Shown().front();
}

TEST_F(ConferenceWindowTest, ARefusedServiceLeavesTheCellAndShowsTheHostsText) {
  // Smirnova's 60 roubles do not pay for a service on the line to St Petersburg.
  tConferenceMTF& b = ShowParties({"88122345678"});
  b.ConfPhones().Set(ConfPhoneList::NotesName(0), Cp("ВЫЗОВ"));
  W().Refresh();
  const std::size_t shown = Shown().size();
  W().PressAlt('2');
  ASSERT_TRUE(Grid().SetCurrentCell(4, 1));
  driver_.Then(ModalAction::Type(" ")).Then(ModalAction::PressKey(keys::kReturn));
  Press(keys::kSpace);
  ASSERT_TRUE(driver_.finished());
  EXPECT_EQ(Grid().cell(4, 1), "");
  EXPECT_EQ(b.GetPartyServices(0), "");
  EXPECT_EQ(Grid().cell(3, 1), Cp("ВЫЗОВ")) << "the rest of the row stays";
  ASSERT_EQ(Shown().size(), shown + 1);
  EXPECT_EQ(Shown().back(), "Недостаточно средств на лицевом счёте");
  EXPECT_EQ(Grid().col(), 4);
  Picture("service-refused");
}

}  // namespace
}  // namespace roundup::testing
