// The module's request code pointed at the emulated host: every directory query
// and module-wide request, and the proxies, answered by the emulator from its
// exchange model after reading each record with its own layouts; then every
// fallback through its faults, and its deliberate protocol abuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "frame/host_channel.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "frame/rmt_session.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "services/directory_queries.h"
#include "services/host_parameters.h"
#include "services/host_requests.h"
#include "ui/window_requests.h"

namespace roundup {
namespace {

using host::Fault;

// Calls the module's request functions inside this program and checks what they make of the
// emulated host's answers. The fixture starts an emulator, then points this program's plugin
// descriptor at the emulator's callback and installs a new object registry, both of which must be
// in place before requests are made. The emulator answers from its exchange model or, when a fault
// is set, refuses, raises or fails the query. The tests compare the returned codes, texts and
// lists, and look into the model for what the proxies changed there.
std::vector<std::string> L(std::initializer_list<std::string_view> items) {
  return std::vector<std::string>(items.begin(), items.end());
}

// The emulator runs the built module (it must, to be started); the request code
// under test is this program's own copy of the module, given the emulator's
// callback and a registry of its own.
class RequestCode : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    // Set only once the emulator has started, since from here on requests made in this program go
    // to it.
    Plugin().HostCallback = &host::Emulator::Callback;
    // The fixture owns this registry: TearDown deletes it, so no test may do so.
    SetModuleRegistry(new tObjectManager);
  }
  void TearDown() override {
    // The registry goes first, while callback and emulator still stand, so that a request sent as
    // its objects are destroyed would still find a host.
    delete ModuleRegistry();
    SetModuleRegistry(nullptr);
    // The descriptor outlives the fixture, so the callback is cleared before the emulator it leads
    // to goes away.
    Plugin().HostCallback = nullptr;
    emu_.Unload();
    for (const auto& v : emu_.violations()) ADD_FAILURE() << v;
  }
  host::Emulator emu_{host::DefaultExchange()};
};

TEST_F(RequestCode, DirectoryAnswersFromTheExchange) {
  std::vector<std::string> places;
  CodeAnswer code;
  EXPECT_EQ(QueryCode(0, "8812", places, code), 0);
  EXPECT_EQ(places, L({"САНКТ-ПЕТЕРБУРГ"_cp, "ПЕТЕРГОФ"_cp, "КРОНШТАДТ"_cp}));
  EXPECT_EQ(code.special_numbers,
            (std::array<std::string, 4>{"060", "009", "8-812-600-00-00", "8-812-700-00-00"}));
  EXPECT_EQ(code.attribute, 2);
  // An unknown code has to empty the list as well: it still holds the three places of the query
  // above.
  EXPECT_NE(QueryCode(0, "8000", places, code), 0);
  EXPECT_TRUE(places.empty());

  std::vector<std::string> lines;
  // The search text is lower case and only the start of the name, yet it finds the place under
  // both of its codes. Each line is a comma list of code and place.
  EXPECT_EQ(QueryPlaces(1, "моск"_cp, lines), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ReadCommaList(lines[0]), L({"495", "МОСКВА"_cp}));
  EXPECT_EQ(ReadCommaList(lines[1]), L({"499", "МОСКВА"_cp}));
  // A percent sign alone matches every name.
  EXPECT_EQ(QueryPlaces(1, "%", lines), 0);
  EXPECT_EQ(lines.size(), 14u);  // every name of every code, blanks and all
  EXPECT_EQ(ReadCommaList(lines.back()), L({"863", "РОСТОВ-НА-ДОНУ"_cp}));
  EXPECT_EQ(QueryPlaces(1, "НИЖНИЙ Н"_cp, lines), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ReadCommaList(lines[0]), L({"831", "НИЖНИЙ НОВГОРОД"_cp}));

  // The first form is the number as given, the second drops the leading 8, and the third puts 7 in
  // its place: 88122345678 gives 8122345678 and 78122345678.
  NumberForms forms = QueryNumberForms(1, "88122345678");
  EXPECT_EQ(forms.first, "88122345678");
  EXPECT_EQ(forms.second, "8122345678");
  EXPECT_EQ(forms.third, "78122345678");

  NamedCodeList list;
  LoadCurrencies(list);
  EXPECT_EQ(list, (NamedCodeList{{std::string("РУБЛЬ"_cp), 810},
                                 {std::string("ДОЛЛАР США"_cp), 840},
                                 {std::string("ЕВРО"_cp), 978}}));
  // The list still holds the three currencies; exactly 4 entries afterwards show that loading
  // replaces the contents and does not append.
  LoadZones(list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3], (NamedCode{std::string("МЕЖДУНАРОДНАЯ"_cp), 4}));

  std::string text;
  // The return value is not a zero-for-success status: it is 2 for this number, and -1 when the
  // query fails.
  EXPECT_EQ(QueryPhoneInfo("4959999999", text), 2);
  EXPECT_EQ(text, "Организация, безлимитный счёт"_cp);

  EXPECT_EQ(QuerySubscribers(1, "ПЕТРОВ"_cp, lines), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ReadCommaList(lines[0]),
            L({"4951234567", "Петров Иван Сергеевич"_cp, "ул. Тверская 12 кв. 5"_cp}));
  EXPECT_EQ(QuerySubscribers(1, "%", lines), 0);
  EXPECT_EQ(lines.size(), 5u);  // the subscriber without phones is left out
}

// Every directory operation with its query refused, raising, or answered with a
// failing status: the documented default, and nothing else asked.
TEST_F(RequestCode, DirectoryFallbacks) {
  struct Op {
    const char* name;
    // Selects the query that is to fail and is also used to count how often it was sent.
    std::int32_t code;
    std::function<void()> run_and_check;
  };
  // Outputs start from values that no answer would give, such as "stale" or 9, so that a cleared
  // output can be told from an untouched one. Lists must come back empty, while the code's
  // attribute and the phone text must keep what the caller had.
  const Op ops[] = {
      {"number forms", PT_QUERY_TRANSLATE_NUMBER, [] {
         // Without an answer all three forms repeat the number as it was given.
         NumberForms f = QueryNumberForms(1, "88122345678");
         EXPECT_EQ(f.first, "88122345678");
         EXPECT_EQ(f.second, "88122345678");
         EXPECT_EQ(f.third, "88122345678");
       }},
      {"code", PT_QUERY_CODES_AND_PLACES, [] {
         std::vector<std::string> places{"stale"};
         CodeAnswer code;
         code.attribute = 9;
         EXPECT_NE(QueryCode(0, "8812", places, code), 0);
         EXPECT_TRUE(places.empty());
         EXPECT_EQ(code.attribute, 9);
         EXPECT_EQ(code.special_numbers[0], "");
       }},
      {"places", PT_QUERY_CODES_AND_PLACES, [] {
         std::vector<std::string> lines{"stale"};
         EXPECT_NE(QueryPlaces(0, "%", lines), 0);
         EXPECT_TRUE(lines.empty());
       }},
      {"currencies", PT_QUERY_CURRENCIES, [] {
         NamedCodeList list{{"stale", 1}};
         LoadCurrencies(list);
         EXPECT_TRUE(list.empty());
       }},
      {"zones", PT_QUERY_ZONES, [] {
         NamedCodeList list{{"stale", 1}};
         LoadZones(list);
         EXPECT_TRUE(list.empty());
       }},
      {"phone information", PT_QUERY_PHONE_INFO, [] {
         std::string text = "old";
         EXPECT_EQ(QueryPhoneInfo("4959999999", text), -1);
         EXPECT_EQ(text, "old");
       }},
      {"subscribers", PT_QUERY_SUBSCRIBERS, [] {
         std::vector<std::string> lines{"stale"};
         EXPECT_NE(QuerySubscribers(0, "%", lines), 0);
         EXPECT_TRUE(lines.empty());
       }},
  };
  for (const Op& op : ops) {
    // Seven operations under three faults make 21 runs.
    for (Fault fault : {Fault::kRefuse, Fault::kRaise, Fault::kFailQuery}) {
      SCOPED_TRACE(::testing::Message() << op.name << ", fault " << static_cast<int>(fault));
      // Faults and recorded requests of the previous run are dropped, otherwise the counts below
      // would add up over the runs.
      emu_.faults().Clear();
      emu_.faults().OnQuery(op.code, fault);
      emu_.ClearRequests();
      op.run_and_check();
      // One query of this kind and one request in total: a failed query is not tried again.
      EXPECT_EQ(emu_.Queries(op.code).size(), 1u);
      EXPECT_EQ(emu_.requests().size(), 1u);
    }
  }
}

// The emulator's protocol abuses at once: texts to the brim of their areas with
// no terminator, more entries stated than the record holds, and more bytes to
// copy back than the query holds. Nothing is read past a record.
TEST_F(RequestCode, AbusiveAnswersStayInsideTheirRecords) {
  emu_.faults().unterminated_texts = true;
  emu_.faults().excess_entries = true;
  emu_.faults().oversized_copy_back = true;

  std::vector<std::string> lines;
  EXPECT_EQ(QueryPlaces(0, "%", lines), 0);
  // One entry can hold several place names and each becomes a line, so the bound is 101 entries
  // times 10.
  EXPECT_LE(lines.size(), 101u * 10);
  for (const auto& line : lines) EXPECT_LE(line.size(), 200u);
  EXPECT_EQ(QuerySubscribers(0, "%", lines), 0);
  EXPECT_LE(lines.size(), 101u);
  NamedCodeList list;
  LoadCurrencies(list);
  ASSERT_EQ(list.size(), 101u);  // all the record holds, the rest empty entries
  // The name fills all 32 bytes: the five letters take one byte each in Windows-1251, and the
  // other 27 keep the filler sign.
  EXPECT_EQ(list[0].name, std::string(32, '#').replace(0, 5, "РУБЛЬ"_cp));
  LoadZones(list);
  EXPECT_EQ(list.size(), 101u);

  std::vector<std::string> places;
  CodeAnswer code;
  EXPECT_EQ(QueryCode(0, "8812", places, code), 0);
  // With no terminator to stop at, each number is cut at the end of its area, 80 bytes.
  for (const auto& s : code.special_numbers) EXPECT_EQ(s.size(), 80u);
  std::string text;
  EXPECT_EQ(QueryPhoneInfo("4959999999", text), 2);
  EXPECT_EQ(text.size(), 100u);
  NumberForms forms = QueryNumberForms(1, "88122345678");
  // The 11 is the length of the number asked about, allowed on top of the 65.
  EXPECT_LE(forms.first.size(), 65u + 11);

  std::string attribute;
  EXPECT_TRUE(GetChannelAttribute(21, 2, attribute));
  EXPECT_LE(attribute.size(), 32769u);
  EXPECT_LE(GetHostParamText(host_param::kTrunkPrefix, "8").size(), 32769u);
  // This proxy is built directly on the host's call handle and does not pass through the registry.
  tRMTCall call(701);
  EXPECT_EQ(call.GetCallText().size(), 128u);
  EXPECT_EQ(call.GetCallerNumber().size(), 128u);
}

TEST_F(RequestCode, ModuleWideRequestsAndTheirFallbacks) {
  // The key goes in and out by reference: the host turns 113 with Ctrl into 114, whereas under a
  // fault it must stay 113.
  std::uint16_t key = 113;
  EXPECT_FALSE(SendKey(key, shift_state::kCtrl));
  EXPECT_EQ(key, 114);
  key = 120;
  EXPECT_TRUE(SendKey(key, 0));
  EXPECT_EQ(IsActivationVetoed(), 0);
  tRMTSession* session = GetCurrentSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->GetHostHandle(), 501u);
  std::string attribute;
  EXPECT_TRUE(GetChannelAttribute(21, channel_attribute::kKind, attribute));
  EXPECT_EQ(attribute, "СЛМ"_cp);
  // Special and complete numbers answer -1, bare ones 0: nothing is prefixed twice.
  EXPECT_EQ(CheckNumber("100"), -1);
  EXPECT_EQ(CheckNumber("84951234567"), -1);
  EXPECT_EQ(CheckNumber("1234567"), 0);
  // The second argument is the value for a host that does not answer. It differs from the expected
  // result here and in the next line, so a fallback cannot pass for an answer.
  EXPECT_EQ(GetHostParam(host_param::kOperatorId, -1), 17);
  EXPECT_EQ(GetHostParamText(host_param::kTrunkPrefix, "9"), "8");

  for (Fault fault : {Fault::kRefuse, Fault::kRaise}) {
    SCOPED_TRACE(static_cast<int>(fault));
    emu_.faults().Clear();
    emu_.faults().OnEveryRequest(fault);
    key = 113;
    EXPECT_FALSE(SendKey(key, shift_state::kCtrl));
    EXPECT_EQ(key, 113);
    EXPECT_EQ(IsActivationVetoed(), 0);
    EXPECT_EQ(GetCurrentSession(), nullptr);
    // Unlike the phone text, the attribute is emptied on failure; the old value is put in to show
    // that.
    attribute = "old";
    EXPECT_FALSE(GetChannelAttribute(21, 2, attribute));
    EXPECT_EQ(attribute, "");
    // With no answer the result is -1, the same as for a number that is already complete.
    EXPECT_EQ(CheckNumber("84951234567"), -1);
    EXPECT_EQ(GetHostParam(host_param::kTimeWarningLead, 30), 30);
    EXPECT_EQ(GetHostParamText(host_param::kTrunkPrefix, "8"), "8");
    EXPECT_EQ(GetHostErrorText(1, 5), "");
  }
}

TEST_F(RequestCode, ProxiesChangeTheExchange) {
  tObjectManager& registry = *ModuleRegistry();
  tRMTCall* incoming = registry.GetCallObject(701);  // state 3 on channel 12
  tRMTCall* idle = registry.GetCallObject(702);      // state 0
  EXPECT_EQ(incoming->GetChannel(), 12);
  EXPECT_EQ(incoming->GetIncoming(), 1);
  EXPECT_EQ(incoming->GetCallerNumber(), "4951234567");
  EXPECT_EQ(incoming->GetInfoText(),
            "Абонент просит конференцию с Санкт-Петербургом и Новосибирском"_cp);

  DialAddressEntry entry{};
  // A single marked byte is enough to recognise the entry when it is read back below.
  entry[12] = '5';
  ASSERT_TRUE(incoming->SetDialAddress(&entry));
  ASSERT_TRUE(idle->SetDialAddress(&entry));
  // The bytes are copied into an integer because a byte buffer need not be aligned for one.
  auto first_int = [](const std::vector<std::uint8_t>& bytes) {
    std::int32_t v;
    std::memcpy(&v, bytes.data(), 4);
    return v;
  };
  ASSERT_TRUE(emu_.model().FindCall(701)->dial_address.has_value());
  // The stored address begins with the call's channel: 12 for call 701, and -1 for the idle call
  // 702.
  EXPECT_EQ(first_int(*emu_.model().FindCall(701)->dial_address), 12);
  EXPECT_EQ(first_int(*emu_.model().FindCall(702)->dial_address), -1);
  const DialAddressEntry* back = incoming->GetDialAddress();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ((*back)[12], '5');

  tRMTConn* conn = registry.GetConnObject(801);
  // The value -2 can be told from the id that the host assigns, which is written here by
  // reference.
  std::int32_t id = -2;
  ASSERT_TRUE(conn->CreateConference(id, 12));
  ASSERT_TRUE(conn->AddChannel(id, 21));
  const auto& conferences = emu_.model().FindConnection(801)->conferences;
  ASSERT_EQ(conferences.size(), 1u);
  EXPECT_EQ(conferences[0].id, id);
  // The channel given at creation comes first and the added one follows.
  EXPECT_EQ(conferences[0].channels, (std::vector<std::int32_t>{12, 21}));

  tRMTSession* session = registry.GetSessionObject(501);
  // Pointers are compared: the registry keeps one proxy per handle, so the session returns the
  // very object fetched for 701 above.
  EXPECT_EQ(session->GetCall(), incoming);
  // Releasing the session's proxy is reported to the host, which marks the session as forgotten.
  // The pointer must not be used afterwards.
  EXPECT_TRUE(registry.ReleaseObject(501));
  EXPECT_TRUE(emu_.model().FindSession(501)->forgotten);

  // A refusing host leaves the caller's conference id alone.
  emu_.faults().OnRequest(PT_REQ_CONN_CREATE_CONF, Fault::kRaise);
  // Put back to -2, since the successful call above has overwritten it.
  id = -2;
  EXPECT_FALSE(conn->CreateConference(id, 12));
  EXPECT_EQ(id, -2);
}

}  // namespace
}  // namespace roundup
