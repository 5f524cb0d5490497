// What a conference offers the host to dial and how it dials: the dial address
// list of the payer and of each called party, the dial of every party after B
// in letter order, and the payer taken over from an attached call A.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win1251.h"
#include "conference_talk_fixture.h"
#include "frame/dial_address_list.h"

namespace roundup::testing {
namespace {

using namespace literals;

// The two values start at -2, which is what an entry holds when no incoming call A supplies them.
// Expectations that give only the five texts therefore also check that both values stayed at -2.
struct Entry {
  std::string number;
  std::string description;
  std::string place;
  std::string short_description;
  std::string name;
  std::int32_t value1 = -2, value2 = -2;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "{" << e.number << " | " << e.description << " | " << e.place << " | "
             << e.short_description << " | " << e.name << " | " << e.value1 << "," << e.value2
             << "}";
}

// Decodes each raw record by fixed offsets. A text takes a count byte plus its full width, which
// fixes the next offset: 46 + 1 + 100 = 147, then 147 + 1 + 50 = 198. The number ends at 12 + 1 +
// 32 = 45, where a separate byte must be 0. A failed check here marks the calling test but
// decoding goes on.
std::vector<Entry> Entries(const tRMTDialAddressList& list) {
  std::vector<Entry> out;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    RecordView r(const_cast<std::uint8_t*>(list.Get(i)), kDialAddressEntrySize);
    EXPECT_EQ(r.I32(0), -1);
    EXPECT_EQ(r.U8(45), 0);
    out.push_back({r.CountedText(12, 32), r.CountedText(46, 100), r.CountedText(147, 50),
                   r.CountedText(198, 50), r.CountedText(249, 50), r.I32(4), r.I32(8)});
  }
  return out;
}

using ConferenceDialTest = ConferenceTalkTest;

TEST_F(ConferenceDialTest, DialAddressListsPerLetter) {
  const std::string payer(std::string("Петров"_cp)), called(std::string("Иванов"_cp));
  // Neither the empty item between the commas nor the second number may yield an entry: the payer
  // is offered the first number alone.
  conference_->StoreWindowLists({}, "4951234567,,4957654321", {}, {});
  conference_->SetLocName(payer);
  conference_->ConfPhones().SetParty(0, {"111, 222", called, {}, {}});
  conference_->ConfPhones().SetParty(1, {"333", {}, {}, {}});

  EXPECT_EQ(Entries(*conference_->GetDialAddressList('A')),
            (std::vector<Entry>{{"4951234567", "4951234567", "A", "4951234567", payer}}));
  // One entry per number of the field, the whole field as the short description.
  EXPECT_EQ(Entries(*conference_->GetDialAddressList('B')),
            (std::vector<Entry>{{"111", "111", "B", "111, 222", called},
                                {"222", "222", "B", "111, 222", called}}));
  EXPECT_EQ(Entries(*conference_->GetDialAddressList('C')),
            (std::vector<Entry>{{"333", "333", "C", "333", ""}}));
  // D is a letter without a party, the others are not letters. The result is dereferenced
  // unchecked, so an empty list must come back, not a null pointer.
  for (const char none : {'D', '5', '*', '?'}) {
    SCOPED_TRACE(none);
    EXPECT_EQ(conference_->GetDialAddressList(none)->Count(), 0);
  }

  // An incoming call A lends its two values to the called parties only.
  AttachParty('A', {.incoming = true, .dial_value1 = 7, .dial_value2 = 8});
  EXPECT_EQ(Entries(*conference_->GetDialAddressList('C')),
            (std::vector<Entry>{{"333", "333", "C", "333", "", 7, 8}}));
  EXPECT_EQ(Entries(*conference_->GetDialAddressList('A')).at(0).value1, -2);
}

TEST_F(ConferenceDialTest, CalledNumbersTakeTheTrunkPrefixAndCodeWithinTheirWidths) {
  conference_->SetDestCode("482");
  const std::string long_number(31, '7');
  // The field has 3 + 1 + 2 + 1 + 31 = 38 characters and so fits the 50 of the short description
  // whole, while the 60-character name is cut to 50.
  const std::string field = "223,*5," + long_number;
  conference_->ConfPhones().SetParty(0, {field, std::string(60, 'i'), {}, {}});
  // The host's number check: 0 for every number.
  host_.request_answers[PT_REQ_CHECK_NUMBER] = [](RecordView& r) {
    r.SetI32(PT_CHECK_NUMBER_VALUE, 0);
    return true;
  };
  const std::vector<Entry> entries = Entries(*conference_->GetDialAddressList('B'));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].number, "8482223");
  EXPECT_EQ(entries[0].description, "223");
  EXPECT_EQ(entries[1].number, "*5");  // neither a digit first nor refused by the check
  // 8482 and 31 sevens make 35 characters; the entry keeps the first 32, so 28 sevens remain.
  EXPECT_EQ(entries[2].number, ("8482" + long_number).substr(0, 32));
  EXPECT_EQ(entries[2].description, long_number);
  EXPECT_EQ(entries[2].short_description, field.substr(0, 50));
  EXPECT_EQ(entries[2].name, std::string(50, 'i'));

  host_.request_answers[PT_REQ_CHECK_NUMBER] = [](RecordView& r) {
    r.SetI32(PT_CHECK_NUMBER_VALUE, -1);
    return true;
  };
  // With the check answering -1, even a number starting with a star gets prefix and code. No new
  // SetParty is needed, because the list is worked out again on this call.
  EXPECT_EQ(Entries(*conference_->GetDialAddressList('B'))[1].number, "8482*5");
}

TEST_F(ConferenceDialTest, PrepareDialDialsAThenBAndEveryCallAfterIt) {
  struct Case {
    const char* name;
    std::vector<char> letters;       // calls attached, all in phase 0
    std::int32_t autodial_a, autodial_b;  // host parameters 102 and 103
    std::vector<char> dialled;
  };
  // An autodial value of -1 holds its letter back, while 0 and 3 let it through. B's value and B's
  // call also decide for the letters after it: without B, C is not dialled. E in the second case
  // is attached but not reached, because D is missing.
  const Case cases[] = {
      {"all in order", {'A', 'B', 'C', 'D'}, 0, 0, {'A', 'B', 'C', 'D'}},
      {"stops at the first letter without a call", {'B', 'C', 'E'}, 0, 0, {'B', 'C'}},
      {"B not to be dialled: nor the others", {'A', 'B', 'C'}, 0, -1, {'A'}},
      {"A not to be dialled", {'A', 'B', 'C'}, -1, 3, {'B', 'C'}},
      {"no call B", {'A', 'C'}, 0, 0, {'A'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest runs SetUp and TearDown once round the whole test, so each case ends the previous
    // fixture and builds a new one, which keeps the two calls paired.
    TearDown();
    SetUp();
    for (const char letter : c.letters) AttachParty(letter, {.phase = 0});
    params_[PT_PARAM_AUTODIAL_A] = c.autodial_a;
    params_[PT_PARAM_AUTODIAL_B] = c.autodial_b;
    conference_->PrepareDial();
    std::vector<char> dialled;
    // A handle is 0x510 plus the letter, so 0x551 reads back as 'A'. Commands are read in the
    // order recorded, so the comparison checks the dialling order too.
    for (const SwitchCommand& command : commands_)
      if (command.request == PT_REQ_CALL_DIAL)
        dialled.push_back(static_cast<char>(command.handle - 0x510));
    EXPECT_EQ(dialled, c.dialled);
    EXPECT_EQ(conference_->DialTime(), now_);
  }
}

TEST_F(ConferenceDialTest, CallAAttachedGivesThePayerWhenThereIsNone) {
  struct Case {
    const char* name;
    const char* payer_before;
    std::int32_t take_caller;  // host parameter 105; -1: not given
    const char* payer, *loc_phones, *loc_name;
  };
  // With no payer typed, A's number becomes the payer and goes in front of the stored phones; with
  // 105 at 1 it replaces them and the name is cleared. A typed payer blocks all of this, even with
  // 105 at 1.
  const Case cases[] = {
      {"payer taken, phones kept", "", -1, "4951112233", "4951112233,4950000000", "Сидоров"},
      {"parameter 105 = 1: the payer is the only phone", "", 1, "4951112233", "4951112233", ""},
      {"a payer already typed stays", "4959998877", 1, "4959998877",
       "4951112233,4950000000", "Сидоров"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    conference_->StoreWindowLists({}, "4950000000", {}, {});
    conference_->SetLocName(Utf8ToCp1251("Сидоров"));
    conference_->StoreCliPhone(c.payer_before);
    if (c.take_caller >= 0) params_[PT_PARAM_TAKE_CALLER] = c.take_caller;
    AttachParty('A', {.number = "4951112233"});
    conference_->CallAttached(CallOf('A'));
    EXPECT_EQ(conference_->GetCliPhone(), c.payer);
    EXPECT_EQ(conference_->GetLocPhones(), c.loc_phones);
    EXPECT_EQ(conference_->GetLocName(), Utf8ToCp1251(c.loc_name));
  }
}

}  // namespace
}  // namespace roundup::testing
