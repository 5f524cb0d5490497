// The standard blank's commands through the binary interface, against the
// emulator: a module that serves the standard order itself is loaded, the host
// copies duplicated orders, and what no host message reaches (the window's
// keys, a duplicate in a chosen mode) goes through the test module's two extra
// exports.
// Built where the test module is (Linux).
#if defined(ROUNDUP_STANDARD_MODULE_PATH)
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/win1251.h"
#include "blank/rmt_blank.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"
#include "ui/kit/keys.h"

namespace roundup {
namespace {

using host::CreatedBlank;
using host::Emulator;
using host::Handle;
using host::Record;
namespace msg = host::msg;

class StandardModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // The module loaded and started anew (its two extra exports looked up again).
  void Fresh() {
    emu_.Unload();
    ASSERT_TRUE(emu_.Load(ROUNDUP_STANDARD_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    void* library = dlopen(ROUNDUP_STANDARD_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    window_key_ = reinterpret_cast<int (*)(std::uint16_t)>(dlsym(library, "RoundupTest_WindowKey"));
    duplicate_ = reinterpret_cast<std::uint32_t (*)(std::uint32_t, std::int32_t)>(
        dlsym(library, "RoundupTest_Duplicate"));
    dlclose(library);
    ASSERT_NE(window_key_, nullptr);
    ASSERT_NE(duplicate_, nullptr);
  }
  void TearDown() override {
    emu_.Unload();
    for (const auto& v : emu_.violations()) ADD_FAILURE() << v;
  }
  // Blank 1001 of the default exchange, an order from `payer` to St Petersburg,
  // shown in the order window.
  Handle Order(const char* payer, const std::string& more_fields = "",
               Handle connection = 0) {
    host::HostBlank& blank_1001 = emu_.model().blanks.at(1001);
    blank_1001.stored_text =
        std::string("12=") + payer + "\n6=812\n7=1234567\n14=600\n" + more_fields;
    blank_1001.connection = connection;
    CreatedBlank blank = emu_.CreateBlank(1001);
    EXPECT_TRUE(blank.ok());
    Record show(13);
    EXPECT_TRUE(emu_.Send(blank.module_handle, PT_MSG_BLANK_SHOW_IN_WINDOW, show).ok());
    return blank.module_handle;
  }
  std::int32_t State(Handle blank) {
    Record get = msg::GetProperty(14, 4);
    if (!emu_.Send(blank, PT_MSG_BLANK_GET_PROPERTY, get).ok()) return -100;
    const std::string data = msg::PropertyData(get);
    std::int32_t value;
    std::memcpy(&value, data.data(), 4);
    return value;
  }
  std::size_t Requests(std::uint32_t number) { return emu_.RequestsNumbered(number).size(); }
  const std::vector<std::string>& Shown() { return emu_.model().blanks[1001].messages; }

  Emulator emu_{host::DefaultExchange()};
  int (*window_key_)(std::uint16_t) = nullptr;
  std::uint32_t (*duplicate_)(std::uint32_t, std::int32_t) = nullptr;
};

TEST_F(StandardModuleTest, TheModuleServesTheStandardOrder) {
  EXPECT_EQ(Cp1251ToUtf8(emu_.start_answer().kind_name), "Междугородный");
}

TEST_F(StandardModuleTest, DuplicateThroughTheWindowKeepsTheOldOrder) {
  const Handle order = Order("84951234567");
  const std::size_t blanks = emu_.model().blanks.size();
  ASSERT_EQ(window_key_(kit::keys::kInsert), 1);
  EXPECT_EQ(Requests(PT_REQ_BLANK_DUPLICATE), 1u);
  ASSERT_EQ(emu_.model().blanks.size(), blanks + 1);  // the host's copy
  const Handle copy = emu_.model().blanks.rbegin()->second.module_handle;
  EXPECT_NE(copy, 0u);
  EXPECT_EQ(State(order), blank_state::kInService);
  EXPECT_EQ(State(copy), blank_state::kInService);
  Record shown = msg::GetProperty(6, 4);  // the copy is the one shown now
  ASSERT_TRUE(emu_.Send(copy, PT_MSG_BLANK_GET_PROPERTY, shown).ok());
  EXPECT_EQ(msg::PropertyData(shown), std::string("\1\0\0\0", 4));
}

TEST_F(StandardModuleTest, DuplicateInEachMode) {
  struct Case {
    std::int32_t mode;
    bool copied;
    std::int32_t old_state;
    int host_state;  // the host's store of the old order
  };
  const Case cases[] = {
      {0, true, blank_state::kInService, -1},
      {1, true, blank_state::kArchived, 5},
      {2, true, blank_state::kAnnulled, 6},
      {-1, false, blank_state::kInService, -1},  // the dialog cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Only the order itself, open, in the host's store.
    std::erase_if(emu_.model().blanks, [](const auto& entry) { return entry.first != 1001; });
    emu_.model().blanks.at(1001).state = -1;
    emu_.model().blanks.at(1001).messages.clear();
    emu_.ClearRequests();
    // A note is set: an order without one is not annulled.
    const Handle order = Order("84951234567", Utf8ToCp1251("15=Повтор\n"));
    const std::uint32_t copy = duplicate_(order, c.mode);
    EXPECT_EQ(copy != 0, c.copied);
    EXPECT_EQ(Requests(PT_REQ_BLANK_DUPLICATE), c.copied ? 1u : 0u);
    EXPECT_EQ(State(order), c.old_state);
    EXPECT_EQ(emu_.model().blanks[1001].state, c.host_state);
    EXPECT_EQ(Requests(PT_REQ_SESSION_LOCK), Requests(PT_REQ_SESSION_UNLOCK));
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(StandardModuleTest, DuplicateSurvivesTheHostReleasingTheOrderAtAnyRequest) {
  const std::string note = Utf8ToCp1251("15=Повтор\n");
  for (std::int32_t mode : {0, 1, 2}) {
    // Undisturbed, to learn its requests.
    const Handle first = Order("84951234567", note);
    emu_.ClearRequests();
    ASSERT_NE(duplicate_(first, mode), 0u);
    std::vector<std::pair<std::uint32_t, std::optional<std::int32_t>>> seen;
    for (const auto& e : emu_.requests()) seen.emplace_back(e.number, e.query_code);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", request " + std::to_string(i));
      Fresh();
      if (HasFatalFailure()) return;
      const Handle order = Order("84951234567", note);
      const int nth = static_cast<int>(std::count(seen.begin(), seen.begin() + i + 1, seen[i]));
      host::ReentryRule rule =
          host::ReleaseInside(seen[i].first, nth, host::ReentryTarget::Handle(order));
      rule.query = seen[i].second;
      emu_.Reenter(rule);
      duplicate_(order, mode);
      emu_.reentries().Clear();
      const host::ExportAnswer gone = emu_.SendWithoutRecord(order, PT_MSG_BLANK_TIMER);
      EXPECT_FALSE(gone.ok());
      EXPECT_EQ(gone.result, 4);
    }
    Fresh();
  }
}

TEST_F(StandardModuleTest, ClosingSurvivesTheHostReleasingAtAnyRequest) {
  // An order being served: its connection and both calls, with the operator.
  auto served = [&] {
    const Handle order = Order("84951234567", Utf8ToCp1251("15=Повтор\n"), 801);
    for (Handle call : {701u, 702u}) emu_.model().calls.at(call).phase = 2;
    emu_.AttachCall(order, 'A', 701);
    emu_.AttachCall(order, 'B', 702);
    emu_.ClearRequests();
    return order;
  };
  struct Close {
    const char* name;
    std::uint32_t message;
  };
  const Close closes[] = {{"archive", PT_MSG_BLANK_ARCHIVE},
                          {"annul", PT_MSG_BLANK_ANNUL},
                          {"postpone", PT_MSG_BLANK_POSTPONE}};
  for (const Close& c : closes) {
    Fresh();
    Handle order = served();
    Record undisturbed = msg::Answer();
    ASSERT_TRUE(emu_.Send(order, c.message, undisturbed).ok());
    ASSERT_EQ(msg::AnswerInt(undisturbed), 1) << c.name;
    EXPECT_EQ(Requests(PT_REQ_CALL_HANG_UP), 2u) << c.name;
    std::vector<std::pair<std::uint32_t, std::optional<std::int32_t>>> seen;
    for (const auto& e : emu_.requests()) seen.emplace_back(e.number, e.query_code);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      for (const auto& target : {host::ReentryTarget::Handle(order),
                                 host::ReentryTarget::RequestObject()}) {
        SCOPED_TRACE(std::string(c.name) + ", request " + std::to_string(i) + ", " +
                     target.Describe());
        Fresh();
        if (HasFatalFailure()) return;
        order = served();
        const int nth = static_cast<int>(std::count(seen.begin(), seen.begin() + i + 1, seen[i]));
        host::ReentryRule rule = host::ReleaseInside(seen[i].first, nth, target);
        rule.query = seen[i].second;
        emu_.Reenter(rule);
        Record closing = msg::Answer();
        emu_.Send(order, c.message, closing);
        emu_.reentries().Clear();
        EXPECT_TRUE(emu_.CreateBlank(1002).ok());  // the module goes on serving
      }
    }
  }
}

TEST_F(StandardModuleTest, APayerWithoutMoneyForATalkIsRefusedWithTheServersText) {
  // 3.50 covers no minute to St Petersburg: the server's refusal is shown,
  // once, and nothing is executed.
  Order("84957654321");
  ASSERT_EQ(window_key_(kit::keys::kPageUp), 1);
  EXPECT_EQ(Requests(PT_REQ_BLANK_EXECUTE), 0u);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Недостаточно средств на лицевом счёте");
}

TEST_F(StandardModuleTest, APayerWithMoneyIsExecuted) {
  Order("84951234567");
  ASSERT_EQ(window_key_(kit::keys::kPageUp), 1);
  EXPECT_EQ(Requests(PT_REQ_BLANK_EXECUTE), 1u);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace roundup

#endif  // ROUNDUP_STANDARD_MODULE_PATH
