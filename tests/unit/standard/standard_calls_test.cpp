// The standard blank's calls on a scripted switch: the dial address lists it
// offers each party, when a released call's line is let go, the archive when
// party A hangs up, and what an answered call does to the parties' services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win1251.h"
#include "frame/dial_address_entry.h"
#include "frame/dial_address_list.h"
#include "services/blank_tar_service.h"
#include "talk_fixture.h"

namespace roundup::testing {
namespace {

using namespace literals;

struct Entry {
  std::string number;
  std::string description;
  std::string place;
  std::string short_description;
  std::string name;
  int special;
  std::int32_t value1, value2;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries(const tRMTDialAddressList& list) {
  std::vector<Entry> out;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    RecordView r(const_cast<std::uint8_t*>(list.Get(i)), kDialAddressEntrySize);
    EXPECT_EQ(r.I32(0), -1);
    EXPECT_EQ(r.U8(400), 0);
    out.push_back({r.CountedText(12, 32), r.CountedText(46, 100), r.CountedText(147, 50),
                   r.CountedText(198, 50), r.CountedText(249, 50), r.U8(45), r.I32(4), r.I32(8)});
  }
  return out;
}

using StandardCallsTest = TalkTest;

TEST_F(StandardCallsTest, DialAddressListOfA) {
  standard_->SetLocPhones("4951234567, 4957654321");
  const std::string name(std::string("Петров"_cp));
  standard_->SetLocName(name);
  EXPECT_EQ(Entries(*standard_->GetDialAddressList('A')),
            (std::vector<Entry>{{"4951234567", "4951234567", "", "4951234567", name, 0, -2, -2},
                                {"4957654321", "4957654321", "", "4957654321", name, 0, -2, -2}}));
  EXPECT_EQ(standard_->GetDialAddressList('C')->Count(), 0);
}

TEST_F(StandardCallsTest, DialAddressListOfBWithCodeAndSpecialNumbers) {
  standard_->SetDestCode("482");
  standard_->SetDestPhones("223");
  const std::string place(std::string("ТВЕРЬ"_cp)), name(std::string("Иванов"_cp));
  standard_->SetDestPlace(place);
  standard_->SetDestName(name);
  standard_->SetSpecialNumbers({"100,101", "", "", "09"});
  const std::string vrm(std::string("(ВРМ"_cp)), nach(std::string("(НАЧ"_cp));
  const std::vector<Entry> plain = {
      {"8482223", "223", place, "223", name, 0, -2, -2},
      {"100", vrm + "1) 100", place, vrm + "1) 223", name, 1, -2, -2},
      {"101", vrm + "2) 101", place, vrm + "2) 223", name, 1, -2, -2},
      {"09", nach + "1) 09", place, nach + "1) 223", name, 1, -2, -2},
  };
  EXPECT_EQ(Entries(*standard_->GetDialAddressList('B')), plain);

  // An incoming call A lends its two values to every entry of B.
  AttachA({.incoming = true, .dial_value1 = 7, .dial_value2 = 8});
  std::vector<Entry> lent = plain;
  for (Entry& e : lent) e.value1 = 7, e.value2 = 8;
  EXPECT_EQ(Entries(*standard_->GetDialAddressList('B')), lent);
}

TEST_F(StandardCallsTest, DialAddressEntriesKeepToTheirWidths) {
  std::string phones;
  for (int i = 0; i < 15; ++i) phones += (i ? "," : "") + std::to_string(1000 + i);
  standard_->SetDestPhones(phones);
  EXPECT_EQ(standard_->GetDialAddressList('B')->Count(), 10);

  const std::string long_phone(40, '7'), long_name(70, 'N');
  standard_->SetDestPhones(long_phone);
  standard_->SetDestName(long_name);
  const std::vector<Entry> entries = Entries(*standard_->GetDialAddressList('B'));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].number, long_phone.substr(0, 32));
  EXPECT_EQ(entries[0].description, long_phone);
  EXPECT_EQ(entries[0].short_description, long_phone);
  EXPECT_EQ(entries[0].name, long_name.substr(0, 50));

  // A length byte of 255 read back is clamped to its field.
  DialAddressEntry damaged = MakeDialEntry({});
  damaged[dial_entry::kNumber] = 255;
  damaged[dial_entry::kDescription] = 255;
  EXPECT_EQ(DialEntryNumber(damaged.data()).size(), 32u);
  EXPECT_EQ(DialEntryDescription(damaged.data()).size(), 100u);
}

TEST_F(StandardCallsTest, ReleasedLineByStateChannelKindAndParameter) {
  struct Case {
    const char* name;
    char party;
    std::int32_t state;
    const char* kind;       // attribute 2; nullptr: the host does not answer
    const char* direction;  // attribute 3
    std::int32_t param;     // 108 for A, 109 for B
    bool incoming;
    bool released;
  };
  const Case cases[] = {
      {"B 11 plain", 'B', 11, "", "", 0, false, true},
      {"B 11 ПА", 'B', 11, "ПА", "", 1, false, false},
      {"B 11 МГЛ", 'B', 11, "МГЛ", "", 1, false, false},
      {"B 11 АДАСЭ(д)", 'B', 11, "АДАСЭ(д)", "", 1, false, false},
      {"B 11 СЛМ, 109 = 0", 'B', 11, "СЛМ", "", 0, false, false},
      {"B 11 СЛМ, 109 = 1", 'B', 11, "СЛМ", "", 1, false, true},
      {"B 0 plain", 'B', 0, "", "", 0, false, true},
      {"B 0 outgoing", 'B', 0, "", "исход", 0, false, false},
      {"B 0 СЛМ", 'B', 0, "СЛМ", "", 0, false, true},
      {"B 5 talking", 'B', 5, "", "", 1, false, false},
      {"B 11, attributes unknown", 'B', 11, nullptr, nullptr, 0, false, true},
      {"A 11 plain", 'A', 11, "", "", 0, false, true},
      {"A 11 СЛМ, 108 = 0", 'A', 11, "СЛМ", "", 0, false, false},
      {"A 11 СЛМ, 108 = 1", 'A', 11, "СЛМ", "", 1, false, true},
      {"A 0 outgoing", 'A', 0, "", "исход", 0, false, false},
      {"A 11 trunk", 'A', 11, "ПА", "", 1, false, false},
      {"A incoming keeps its line", 'A', 11, "", "", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::uint32_t handle = c.party == 'A' ? kCallA : kCallB;
    Attach(c.party, handle, {.state = c.state, .phase = 0, .incoming = c.incoming});
    if (c.kind) Channel(21, std::string(Utf8ToCp1251(c.kind)), Utf8ToCp1251(c.direction));
    params_[c.party == 'A' ? PT_PARAM_RELEASE_A : PT_PARAM_RELEASE_B] = c.param;
    standard_->CallReleased(Call(handle));
    EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, handle), c.released ? 1 : 0);
  }
}

TEST_F(StandardCallsTest, PartyAHangingUpAfterATalk) {
  struct Case {
    const char* name;
    std::int32_t archive_param;
    bool connection;
    std::int32_t seconds;
    bool archived;
  };
  const Case cases[] = {
      {"archived", 1, true, 30, true},
      {"no talk yet", 1, true, 0, false},
      {"no connection", 1, false, 30, false},
      {"not asked to", 0, true, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    params_[PT_PARAM_ARCHIVE_ON_HANGUP] = c.archive_param;
    if (c.connection) connection_ = kConnection;
    standard_->SetLocPhones("4951234567");
    standard_->SetTalkDuration(c.seconds);
    AttachA({.state = 11, .phase = 0});
    standard_->CallReleased(Call(kCallA));
    EXPECT_EQ(standard_->archive_calls, c.archived ? 1 : 0);
    // Not archived: the call's dial address goes back to A's first phone.
    EXPECT_EQ(Commands(PT_REQ_CALL_SET_DIAL_ADDR, kCallA), c.archived ? 0 : 1);
    if (!c.archived) {
      ASSERT_TRUE(calls_[kCallA].dial_address.has_value());
      EXPECT_EQ(DialEntryNumber(calls_[kCallA].dial_address->data()), "4951234567");
    }
    // Archived or not, the line is let go: it was once left held after the archive.
    EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallA), 1);
  }
}

TEST_F(StandardCallsTest, ReleasedCallStopsOrClosesTheServices) {
  AttachA({.incoming = true});
  AttachB({.number = "1234567"});
  Services(600, 600, 25000);
  host_.answers[PT_QUERY_OPEN_SERVICE] = [](RecordView& q) {
    q.SetI32(1166, 9);
    q.SetI32(1170, 30);
    q.SetI32(1182, 600);
    return true;
  };
  LongestTalk(600);
  Activate();
  ASSERT_TRUE(standard_->StartServiceB());
  // Never started: a released call B closes it by force, with no seconds.
  calls_[kCallB].state = 11;
  calls_[kCallB].phase = 0;
  standard_->CallReleased(Call(kCallB));
  EXPECT_EQ(standard_->ServiceB(), nullptr);
  EXPECT_EQ(host_.Last().code, PT_QUERY_CLOSE_SERVICE);
  EXPECT_EQ(host_.Last().I32(52), 0);
  EXPECT_EQ(host_.Last().I32(64), 501);

  // Started: stopped with the call's state as its end code and kept for the close.
  ASSERT_TRUE(standard_->StartServiceB());
  standard_->RetariffTalk();
  standard_->SetTalkDuration(42);
  calls_[kCallB].counters_answered = false;
  standard_->CallReleased(Call(kCallB));
  ASSERT_NE(standard_->ServiceB(), nullptr);
  EXPECT_EQ(standard_->EndCodeB(), 11);
  EXPECT_EQ(host_.Last().code, PT_QUERY_RECALC_SERVICE);
  EXPECT_EQ(host_.Last().I32(52), 42);
}

TEST_F(StandardCallsTest, AnsweredCallRestartsItsParty) {
  AttachA({.incoming = true});
  AttachB({.number = "1234567"});
  Services(600, 600, 25000);
  LongestTalk(600);
  Activate();
  standard_->SetDestPhones("1234567");
  // Before the talk: the service is opened and the dial time fixed.
  EXPECT_TRUE(standard_->CallAnswered(Call(kCallB)));
  ASSERT_NE(standard_->ServiceB(), nullptr);
  EXPECT_EQ(standard_->DialTime(), now_);
  EXPECT_EQ(host_.Count(PT_QUERY_START_SERVICE), 0);

  // During the talk: the old leg is closed by force, a new one started and
  // finally recalculated.
  standard_->RetariffTalk();
  standard_->SetTalkDuration(75);
  host_.queries.clear();
  EXPECT_TRUE(standard_->CallAnswered(Call(kCallB)));
  std::vector<std::int32_t> codes;
  for (auto& q : host_.queries) codes.push_back(q.code);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{PT_QUERY_CLOSE_SERVICE, PT_QUERY_OPEN_SERVICE,
                                              PT_QUERY_START_SERVICE, PT_QUERY_RECALC_SERVICE}));
  EXPECT_EQ(host_.queries[0].I32(64), 9 + 501);
  EXPECT_EQ(host_.queries[3].I32(52), 75);
  EXPECT_EQ(host_.queries[3].View().U8(64), 1);  // final

  // The server refusing the new leg answers false.
  host_.Refuse(PT_QUERY_OPEN_SERVICE, 7);
  EXPECT_FALSE(standard_->CallAnswered(Call(kCallB)));
}

}  // namespace
}  // namespace roundup::testing
