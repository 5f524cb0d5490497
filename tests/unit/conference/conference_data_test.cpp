// The conference's data: the party alphabet, the party list, the tariff records
// behind their one accessor and the field text of every key the conference adds.
#include <gtest/gtest.h>

#include <string>

#include "base/key_value_lines.h"
#include "conference/party_letters.h"
#include "conference_fixture.h"
#include "services/blank_tar_service.h"

namespace roundup::testing {
namespace {

TEST(PartyLettersTest, PositionsAndSuccessors) {
  struct Case {
    char letter;
    std::int32_t index;
    char next;
  };
  const Case cases[] = {{'A', 0, 'B'}, {'B', 1, 'C'}, {'Z', 25, '0'}, {'0', 26, '1'},
                        {'5', 31, '6'}, {'6', 32, '7'}, {'*', 49, '\0'}, {'a', -1, '\0'},
                        {'#', -1, '\0'}, {'\0', -1, '\0'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    EXPECT_EQ(LetterIndex(c.letter), c.index);
    EXPECT_EQ(NextLetter(c.letter), c.next);
    if (c.index >= 0) {
      EXPECT_EQ(IndexLetter(c.index), c.letter);
    }
  }
  EXPECT_EQ(IndexLetter(-1), '\0');
  EXPECT_EQ(IndexLetter(50), '\0');
  EXPECT_EQ(PartyLetters.size(), 50u);
}

TEST(ConfPhoneListTest, EmptyValuesAreNotKeptAndCountingStopsAtTheFirstGap) {
  ConfPhoneList list;
  list.SetParty(0, {"111", "Питер", "", "Срочный"});
  list.SetParty(2, {"333", "", "", ""});  // beyond the gap: invisible
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Text(), "p0=111\r\ni0=Питер\r\ns0=Срочный\r\np2=333\r\n");
  EXPECT_EQ(list.AllPhones(), "111");
  EXPECT_EQ(list.Party(2).Phone, "333");  // it exists, only counting never reaches it
  EXPECT_EQ(list.Party(1), TConfPhoneB{});
  list.Set("i0", "");
  EXPECT_EQ(list.Party(0), (TConfPhoneB{"111", "", "", "Срочный"}));
  list.SetParty(1, {"222,2223", "", "", ""});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.AllPhones(), "111,222,2223,333");
}

// The parties are written into a field text from one pass over the list: the
// lines written are those that setting every party line to what Get answers
// writes, whatever letter case, stray names and lines beyond the gap the list
// holds.
TEST(ConfPhoneListTest, WritingThePartiesSetsWhatGetAnswers) {
  ConfPhoneList list;
  for (int i = 0; i < 30; ++i) list.SetParty(i, {"p" + std::to_string(i), i % 3 ? "" : "info", "", "s"});
  list.Set("P7", "upper");     // the same name as "p7": replaces it
  list.Set("p07", "stray");    // no party's name
  list.Set("I12", "info 12");  // a party's line in capitals
  list.Set("x3", "other");
  list.Set("p40", "beyond");
  list.Set("s29", "");
  list.Set("n5", "two\r\nlines");
  KeyValueLines written("0=1\r\n"), expected("0=1\r\n");
  list.WriteTo(written);
  for (std::int32_t n = 0; !list.Get(ConfPhoneList::PhoneName(n)).empty(); ++n)
    for (const std::string& name : {ConfPhoneList::PhoneName(n), ConfPhoneList::InfoName(n),
                                     ConfPhoneList::NotesName(n), ConfPhoneList::ServicesName(n)})
      expected.Set(name, list.Get(name));
  EXPECT_EQ(written.Text(), expected.Text());
  EXPECT_EQ(written.Get("p7"), "upper");
  EXPECT_EQ(written.Get("i12"), "info 12");
  EXPECT_FALSE(written.Has("p40"));

  list.Set("p3", "");  // a gap: nothing from there on
  KeyValueLines cut;
  list.WriteTo(cut);
  EXPECT_EQ(cut.Get("p2"), "p2");
  EXPECT_FALSE(cut.Has("p4"));
}

class ConferenceDataTest : public ConferenceTest {
 protected:
  void AddParties(int n) {
    for (int i = 0; i < n; ++i)
      conference_->ConfPhones().SetParty(i, {"8812" + std::to_string(100 + i), "", "", ""});
  }
};

TEST_F(ConferenceDataTest, PartyLettersFollowThePartyList) {
  EXPECT_EQ(conference_->GetPartyLetters(), "A");
  AddParties(3);
  EXPECT_EQ(conference_->GetPartyLetters(), "ABCD");
  EXPECT_EQ(conference_->GetPartyPhone('C'), "8812101");
  EXPECT_EQ(conference_->GetPartyByLetter('D').Phone, "8812102");
  EXPECT_EQ(conference_->GetPartyByLetter('A'), TConfPhoneB{});
  AddParties(60);  // more parties than letters
  EXPECT_EQ(conference_->GetPartyLetters(), std::string(PartyLetters));
}

TEST_F(ConferenceDataTest, OnlyThe32TariffRecordsCanBeTimedOrConnected) {
  // '5' is the 32nd letter, '6' the first without a record.
  for (char letter : {'A', 'B', '5'}) {
    SCOPED_TRACE(std::string(1, letter));
    ASSERT_NE(conference_->PartyTariffOf(letter), nullptr);
    EXPECT_TRUE(conference_->CanConnectParty(letter));
    conference_->SetPartyTalkDuration(letter, 12);
    EXPECT_EQ(conference_->GetPartyTalkDuration(letter), 12);
    EXPECT_FALSE(conference_->CanConnectParty(letter));  // it talked already
  }
  for (char letter : {'6', '*', '#', '\0'}) {
    SCOPED_TRACE(std::string(1, letter));
    EXPECT_EQ(conference_->PartyTariffOf(letter), nullptr);
    conference_->SetPartyTalkDuration(letter, 12);
    EXPECT_EQ(conference_->GetPartyTalkDuration(letter), 0);
    EXPECT_FALSE(conference_->CanConnectParty(letter));
  }
  conference_->PartyTariffOf('C')->Money = 10000;
  EXPECT_FALSE(conference_->CanConnectParty('C'));  // charges closed already
}

TEST_F(ConferenceDataTest, TalkDurationCountsPartiesWithAnOpenService) {
  host_.answers[PT_QUERY_OPEN_SERVICE] = [](RecordView& q) {
    q.SetI32(1166, 9);
    return true;
  };
  conference_->SetTalkDuration(40);  // the payer's: no service of its own
  EXPECT_EQ(conference_->GetPartyTalkDuration('A'), 40);
  conference_->SetPartyTalkDuration('B', 75);
  conference_->SetPartyTalkDuration('C', 30);
  EXPECT_EQ(conference_->GetTalkDuration(), 0);
  conference_->PartyTariffOf('B')->Service = std::make_shared<tBlankTarService>(
      *conference_, tariff_leg::kPartyB, 12, now_, "88121001", "88121001", "", -1);
  EXPECT_EQ(conference_->GetTalkDuration(), 75);
}

// Saving and loading again gives every conference key back.
TEST_F(ConferenceDataTest, EveryConferenceKeyRoundTrips) {
  conference_->StoreCliPhone("4951234567");
  conference_->SetCliPhoneSw("доб. 12");
  conference_->SetCliPhoneChanged();
  conference_->ConfPhones().SetParty(0, {"88121001", "Питер", "Уведомл.", "Срочный"});
  conference_->ConfPhones().SetParty(1, {"83831001,83831002", "", "", ""});
  conference_->SetTalkDuration(90);
  conference_->SetPartyTalkDuration('B', 75);
  conference_->SetPartyTalkDuration('5', 7);
  const KeyValueLines saved(conference_->SaveFields());
  const std::pair<const char*, const char*> expected[] = {
      {"99.1", "4951234567"}, {"99.2", "доб. 12"},          {"99.3", "1"},
      {"99.4", "0"},          {"11", "0"},                  {"p0", "88121001"},
      {"i0", "Питер"},        {"n0", "Уведомл."},           {"s0", "Срочный"},
      {"p1", "83831001,83831002"}, {"dur0", "90"},         {"dur1", "75"},
      {"dur31", "7"}};
  for (auto [name, value] : expected) EXPECT_EQ(saved.Get(name), value) << name;
  for (const char* absent : {"i1", "n1", "s1", "dur2"}) EXPECT_FALSE(saved.Has(absent)) << absent;

  auto loaded = NewConference();
  loaded->LoadFields(saved.Text());
  EXPECT_EQ(loaded->GetCliPhone(), "4951234567");
  EXPECT_EQ(loaded->GetCliPhoneSw(), "доб. 12");
  EXPECT_TRUE(loaded->GetCliPhoneChanged());
  EXPECT_FALSE(loaded->GetCliPhoneAlert());
  EXPECT_EQ(loaded->ConfPhones().Text(), conference_->ConfPhones().Text());
  EXPECT_EQ(loaded->GetPartyTalkDuration('A'), 90);
  EXPECT_EQ(loaded->GetPartyTalkDuration('B'), 75);
  EXPECT_EQ(loaded->GetPartyTalkDuration('5'), 7);
  EXPECT_EQ(loaded->SaveFields(), saved.Text());
}

TEST_F(ConferenceDataTest, LoadingReadsStoredTextsAsTheyCome) {
  struct Case {
    const char* text;
    bool changed, alert;
    std::uint32_t alerts;
    const char* parties;
  };
  const Case cases[] = {
      {"99.3=2\r\n99.4=1\r\n", false, true, 0, ""},  // only 1 is true
      {"11=6\r\n", false, false, 6, ""},
      // Bit 31: written unsigned, read back as the same 32 bits (older stores
      // wrote it signed).
      {"11=4294967295\r\n", false, false, 0xFFFFFFFFu, ""},
      {"11=2147483654\r\n", false, false, 0x80000006u, ""},
      {"11=-2147483648\r\n", false, false, 0x80000000u, ""},
      {"11=4294967296\r\n", false, false, 0, ""},
      {"11=x\r\n", false, false, 0, ""},
      // Party 2 behind the gap at 1 is dropped.
      {"p0=111\r\ni0=a\r\np2=333\r\ns2=b\r\n", false, false, 0, "p0=111\r\ni0=a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto blank = NewConference();
    blank->LoadFields(c.text);
    EXPECT_EQ(blank->GetCliPhoneChanged(), c.changed);
    EXPECT_EQ(blank->GetCliPhoneAlert(), c.alert);
    EXPECT_EQ(blank->GetLocPhonesAlerts(), c.alerts);
    EXPECT_EQ(blank->ConfPhones().Text(), c.parties);
  }
}

TEST_F(ConferenceDataTest, TheAlertMaskWithBit31SurvivesSaving) {
  auto blank = NewConference();
  blank->LoadFields("11=2147483649\r\n");
  const KeyValueLines saved(blank->SaveFields());
  EXPECT_EQ(saved.Get("11"), "2147483649");
  auto again = NewConference();
  again->LoadFields(saved.Text());
  EXPECT_EQ(again->GetLocPhonesAlerts(), 0x80000001u);
}

TEST_F(ConferenceDataTest, DurationKeysAreLetterPositionsOfTheRecords) {
  conference_->LoadFields("dur0=20\r\ndur1=75\r\ndur32=9\r\ndur2=\r\n");
  EXPECT_EQ(conference_->GetPartyTalkDuration('A'), 20);
  EXPECT_EQ(conference_->GetPartyTalkDuration('B'), 75);
  EXPECT_EQ(conference_->GetPartyTalkDuration('6'), 0);  // no record at 32
  EXPECT_EQ(conference_->GetTalkDuration(), 0);  // no party has an open service
  EXPECT_FALSE(KeyValueLines(conference_->SaveFields()).Has("dur32"));
}

}  // namespace
}  // namespace roundup::testing
