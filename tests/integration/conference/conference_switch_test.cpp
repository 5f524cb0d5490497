// The conference order's calls joined in the switch's conference, through the
// module's exports against the emulator's connection 801: the conference is
// created on the first join, the waiting calls go in once the host reports it,
// later joins go in at once, and the dial list of a called party is offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/win1251.h"
#include "frame/dial_address_entry.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"

namespace roundup {
namespace {

using host::Emulator;
using host::Handle;
namespace msg = host::msg;

class ConferenceSwitchModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    host::HostBlank& blank = emu_.model().blanks.at(1001);
    blank.stored_text = Utf8ToCp1251("6=812\np0=2345678\ni0=Иванов\np1=83832345678,83832345679\n");
    const host::CreatedBlank created = emu_.CreateBlank(1001);
    ASSERT_TRUE(created.ok());
    order_ = created.module_handle;
  }
  void TearDown() override {
    emu_.Unload();
    for (const auto& v : emu_.violations()) ADD_FAILURE() << v;
  }
  std::int32_t Join(Handle call) {
    host::Record r = msg::Call(call);
    EXPECT_TRUE(emu_.Send(order_, PT_MSG_BLANK_CALL_JOINED, r).ok());
    return msg::AnswerInt(r) & 0xff;
  }
  void Report(std::int32_t id, std::uint8_t deleted, const std::vector<std::int32_t>& channels) {
    host::Record r = msg::UserConference(id, deleted, channels);
    EXPECT_TRUE(emu_.Send(order_, PT_MSG_BLANK_USER_CONFERENCE, r).ok());
  }
  const std::vector<host::UserConference>& Conferences() {
    return emu_.model().connections.at(801).conferences;
  }

  Emulator emu_{host::DefaultExchange()};
  Handle order_ = 0;
};

TEST_F(ConferenceSwitchModuleTest, CallsJoinTheSwitchConferenceInTurn) {
  emu_.AttachCall(order_, 'A', 701);  // channel 12
  emu_.AttachCall(order_, 'C', 703);  // channel 22
  EXPECT_EQ(Join(703), 0);
  ASSERT_EQ(Conferences().size(), 1u);
  const std::int32_t id = Conferences()[0].id;
  EXPECT_EQ(Conferences()[0].base_channel, 12);
  // The switch reported the new conference once the join returned; the waiting
  // calls were added then, each on its own.
  EXPECT_EQ(Conferences()[0].channels, (std::vector<std::int32_t>{12, 22}));
  EXPECT_EQ(emu_.RequestsNumbered(PT_REQ_CONN_ADD_CHANNELS).size(), 2u);

  // A second report finds no call waiting.
  Report(id, 0, {12, 22});
  EXPECT_EQ(emu_.RequestsNumbered(PT_REQ_CONN_ADD_CHANNELS).size(), 2u);

  emu_.AttachCall(order_, 'B', 702);  // channel 21
  EXPECT_EQ(Join(702), 0);
  EXPECT_EQ(Conferences().size(), 1u);
  EXPECT_EQ(Conferences()[0].channels, (std::vector<std::int32_t>{12, 22, 21}));

  // Once the host reports the conference deleted, the next join creates anew.
  emu_.model().connections.at(801).conferences[0].deleted = true;
  Report(id, 1, {});
  EXPECT_EQ(Join(702), 0);
  EXPECT_EQ(Conferences().size(), 2u);
}

TEST_F(ConferenceSwitchModuleTest, DialAddressesOfACalledParty) {
  host::Record r = msg::DialAddresses('C');
  ASSERT_TRUE(emu_.Send(order_, PT_MSG_BLANK_DIAL_ADDRESSES, r).ok());
  const std::uint8_t* list = static_cast<const std::uint8_t*>(r.data()) + PT_DIAL_ADDRESSES_LIST;
  ASSERT_EQ(r.I32(PT_DIAL_ADDRESSES_LIST), 2);
  std::vector<std::string> numbers;
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t* entry = list + 4 + i * kDialAddressEntrySize;
    numbers.push_back(DialEntryNumber(entry));
    EXPECT_EQ(entry[PT_DIAL_ADDRESS_PLACE], 1);
    EXPECT_EQ(entry[PT_DIAL_ADDRESS_PLACE + 1], 'C');
  }
  // The code goes before numbers that begin with a digit.
  EXPECT_EQ(numbers, (std::vector<std::string>{"881283832345678", "881283832345679"}));
}

}  // namespace
}  // namespace roundup
