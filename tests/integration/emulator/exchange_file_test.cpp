// Exchange descriptions: the shipped default loads with what the scenarios
// rely on, and a bad file is reported with the place of the fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/exchange_file.h"

namespace roundup::host {
namespace {

TEST(ExchangeFile, TheShippedDefaultIsTheBuiltInOne) {
  ExchangeLoad file = LoadExchangeFile(ROUNDUP_SOURCE_DIR "/host/data/default_exchange.json");
  // Stops the test here on a failed load, because the next check dereferences `file.model`; the
  // loader's own error is printed instead.
  ASSERT_TRUE(file.model) << file.error;
  ExchangeModel m = DefaultExchange();
  EXPECT_EQ(file.model->name, m.name);
  EXPECT_GE(m.directory.codes.size(), 5u);
  EXPECT_EQ(m.integer_parameters.at(1), 17) << "the operator's id is host parameter 1";
  EXPECT_EQ(m.text_parameters.at(111), "8");
  // Type and lock state must match on the same account, so the two debit checks below need two
  // separate accounts, one open and one locked.
  auto has = [&](PaymentType t, bool locked) {
    return std::any_of(m.tariff.accounts.begin(), m.tariff.accounts.end(),
                       [&](const Account& a) { return a.type == t && a.locked == locked; });
  };
  EXPECT_TRUE(has(PaymentType::kDebit, false));
  EXPECT_TRUE(has(PaymentType::kCredit, false));
  EXPECT_TRUE(has(PaymentType::kUnlimited, false));
  EXPECT_TRUE(has(PaymentType::kDebit, true));
  // `FindRate` answers with a pointer, and null means that no rate covers the number.
  EXPECT_EQ(m.tariff.FindRate("89161234567", 0), nullptr) << "a number without a tariff";
  EXPECT_NE(m.tariff.FindRate("88122345678", 0), nullptr);
  EXPECT_EQ(m.calls.at(701).caller_number, "4951234567");
  EXPECT_EQ(m.blanks.at(1002).key_high, 1);
}

// One faulty description and a fragment of the message it must produce; the fragment may stand
// anywhere in the error text.
struct BadFile {
  const char* json;
  const char* error;
};

class ExchangeFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(ExchangeFileErrors, AreReportedWithTheirPlace) {
  ExchangeLoad load = ParseExchange(GetParam().json, "test.json");
  ASSERT_FALSE(load.model);
  EXPECT_NE(load.error.find(GetParam().error), std::string::npos) << load.error;
  // `rfind` with position 0 can only match at the very start, so this requires the source name
  // given to `ParseExchange` to open the message.
  EXPECT_EQ(load.error.rfind("test.json: ", 0), 0u) << load.error;
}

// The first row breaks the JSON syntax, while the second is valid JSON of the wrong shape. Indexes
// in the messages count from zero, so the second of two calls with handle 701 is reported as
// `calls[1]`. The session handle 4294967296 is 2^32, one more than an unsigned 32-bit value can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeFileErrors,
    ::testing::Values(
        BadFile{"{ \"calls\": [ ", "not JSON"},
        BadFile{"[1, 2]", "exchange: expected an object"},
        BadFile{R"({"calls": [{"handle": "701"}]})", "exchange.calls[0].handle: expected a whole number"},
        BadFile{R"({"calls": [{"handle": 701}, {"handle": 701}]})", "exchange.calls[1]: handle 701 given twice"},
        BadFile{R"({"calls": [{"handle": 5, "party": "AB"}]})", "exchange.calls[0].party: expected one Latin letter"},
        BadFile{R"({"clock": "15.03.2024"})", "exchange.clock: expected a date-time"},
        BadFile{R"({"sessions": [{"handle": 4294967296}]})", "out of range"},
        BadFile{R"({"blanks": [{"host_handle": 1, "tariff_key": [1]}]})", "tariff_key: expected [low, high]"},
        BadFile{R"({"parameters": {"integer": {"x1": 5}}})", "parameters.integer.x1: a parameter id must be a number"},
        BadFile{R"({"tariff": {"accounts": [{"number": 1, "type": "barter"}]}})", "accounts[0].type: expected"},
        BadFile{R"({"tariff": {"accounts": [{"number": 1, "balance": "lots"}]}})", "accounts[0].balance: expected an amount"},
        BadFile{R"({"tariff": {"rates": [{"prefix": "8", "increment": 0}]}})", "rates[0]: a billing increment must be positive"},
        BadFile{R"({"directory": {"codes": [{"code": "8", "special": ["1","2","3","4","5"]}]}})", "at most four"}));

TEST(ExchangeFile, AMissingFileIsReported) {
  ExchangeLoad load = LoadExchangeFile("/nonexistent/exchange.json");
  EXPECT_FALSE(load.model);
  // The whole message is compared here, so the path must be the same in the call and in the
  // expected text.
  EXPECT_EQ(load.error, "/nonexistent/exchange.json: cannot be read");
}

}  // namespace
}  // namespace roundup::host
