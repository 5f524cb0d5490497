// Requests that the module's own messages make, watched on the wire of the
// emulated host: the records it reads with its own layouts, and what the
// module does when the host refuses or raises.
#include <gtest/gtest.h>

#include <string>

#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"

namespace roundup::host {
namespace {

class ThroughExports : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
  }
  void TearDown() override {
    emu_.Unload();
    for (const auto& v : emu_.violations()) ADD_FAILURE() << v;
  }
  Emulator emu_{DefaultExchange()};
};

TEST_F(ThroughExports, NewBlankTakesTheOperatorOrNone) {
  struct Case {
    const char* name;
    Fault fault;
    const char* line;
  };
  const Case cases[] = {
      {"answered", Fault::kNone, "99.-10=17\r\n"},
      {"refused", Fault::kRefuse, "99.-10=-1\r\n"},
      {"raises", Fault::kRaise, "99.-10=-1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emu_.faults().Clear();
    if (c.fault != Fault::kNone) emu_.faults().OnRequest(PT_REQ_PARAMETER, c.fault);
    emu_.ClearRequests();
    CreatedBlank blank = emu_.CreateBlank(1002);
    ASSERT_TRUE(blank.ok());
    auto asked = emu_.RequestsNumbered(PT_REQ_PARAMETER);
    ASSERT_FALSE(asked.empty());
    const RequestEvent& e = *asked.front();
    EXPECT_EQ(e.handle, 0u);
    EXPECT_EQ(e.stated_size, 21u);
    EXPECT_EQ(e.fault, c.fault);
    emu_.faults().Clear();
    auto text = emu_.ReadFieldText(blank.module_handle);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(c.line), std::string::npos) << *text;
    emu_.Release(blank.module_handle);
  }
}

// A refused or raising host gives the time-limit check the same lead time as a
// host that answers the default of 30 seconds.
TEST_F(ThroughExports, TimeLimitWarningFallsBackToThirtySeconds) {
  CreatedBlank blank = emu_.CreateBlank(1001);
  ASSERT_TRUE(blank.ok());
  std::vector<std::int32_t> flags;
  for (Fault fault : {Fault::kNone, Fault::kRefuse, Fault::kRaise}) {
    emu_.faults().Clear();
    if (fault != Fault::kNone) emu_.faults().OnRequest(PT_REQ_PARAMETER, fault);
    Record r = msg::Answer();
    ASSERT_TRUE(emu_.Send(blank.module_handle, PT_MSG_BLANK_CHECK_TIME_LIMIT, r).ok());
  }
  const auto& warnings = emu_.model().FindConnection(801)->time_warnings;
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[1], warnings[0]);
  EXPECT_EQ(warnings[2], warnings[0]);
  for (const RequestEvent* e : emu_.RequestsNumbered(PT_REQ_CONN_TIME_WARNING))
    EXPECT_EQ(e->stated_size, 13u);

  // A host that raises on the warning itself does not stop the message.
  emu_.faults().Clear();
  emu_.faults().OnRequest(PT_REQ_CONN_TIME_WARNING, Fault::kRaise);
  Record r = msg::Answer();
  EXPECT_TRUE(emu_.Send(blank.module_handle, PT_MSG_BLANK_CHECK_TIME_LIMIT, r).ok());
}

TEST_F(ThroughExports, CallProxyAsksItsCallAndLeavesQuietly) {
  CreatedBlank blank = emu_.CreateBlank(1001);
  ASSERT_TRUE(blank.ok());
  for (Fault fault : {Fault::kNone, Fault::kRefuse, Fault::kRaise}) {
    emu_.faults().Clear();
    if (fault != Fault::kNone) emu_.faults().OnRequest(PT_REQ_CALL_STATE, fault);
    emu_.ClearRequests();
    Record r = msg::Call(702);
    EXPECT_TRUE(emu_.Send(blank.module_handle, PT_MSG_BLANK_CALL_CODE, r).ok());
    auto asked = emu_.RequestsNumbered(PT_REQ_CALL_STATE);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->handle, 702u);
    EXPECT_EQ(asked[0]->stated_size, 13u);
    EXPECT_EQ(asked[0]->fault, fault);
  }
  // Releasing the call's proxy sends nothing: the host owns the call.
  emu_.ClearRequests();
  EXPECT_TRUE(emu_.Release(702).ok());
  EXPECT_TRUE(emu_.requests().empty());
}

}  // namespace
}  // namespace roundup::host
