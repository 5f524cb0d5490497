// A standard blank before a scripted tariff server: a small test descendant
// whose tariff session can be put into any account state, with the server's
// answers to cost, longest talk, service and offer questions set per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/blank_class.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "standard/custom_mtf5.h"
#include "unit/tariff/tariff_fixture.h"

namespace roundup::testing {

class TestTarSession : public tBlankTarSession {
 public:
  using tBlankTarSession::tBlankTarSession;
  void ForceState(std::uint8_t state) { SetAccountState(state); }
};

// Authorising opens the account in the state the test chose.
class StandardBlank : public tCustomMTF5 {
 public:
  using tCustomMTF5::tCustomMTF5;
  const BlankClassRef& ClassRef() const override {
    return BlankClassOf<StandardBlank>::Instance();
  }
  static std::int32_t ClassGetKindCode() { return 14; }
  static const char* ClassGetKindName() { return "test"; }
  static std::string ClassDescribeStored(const char*, std::int32_t) { return {}; }

  TestTarSession& Session() { return static_cast<TestTarSession&>(*TarSession()); }
  bool AuthorizeAccount(bool view_only, std::int32_t* error) override {
    if (error) *error = authorize_error;
    if (!authorize_ok) return false;
    Session().ForceState(view_only ? account_state::kViewing : account_state::kActive);
    return true;
  }
  // Counts the archives asked for (the release rules archive on hang-up).
  bool Archive(std::int32_t keep_call_a) override {
    ++archive_calls;
    return tCustomMTF5::Archive(keep_call_a);
  }
  bool authorize_ok = true;
  std::int32_t authorize_error = 0;
  std::int32_t archive_calls = 0;

 protected:
  std::unique_ptr<tBlankTarSession> CreateTarSession() override {
    return std::make_unique<TestTarSession>(*this);
  }
};

class StandardTest : public TariffTest {
 protected:
  void SetUp() override {
    TariffTest::SetUp();
    standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
  }
  void TearDown() override {
    standard_.reset();
    TariffTest::TearDown();
  }
  static StandardBlank* MakeBlank(std::int32_t key_high, std::int32_t key_low) {
    return static_cast<StandardBlank*>(
        BlankClassOf<StandardBlank>::Instance().Create(kBlankHandle, 0, key_high, key_low));
  }

  // The server's answers.
  void LongestTalk(std::int32_t seconds, std::int32_t status = 0) {
    host_.answers[PT_QUERY_LONGEST_TWO_LEGS] = [seconds, status](RecordView& q) {
      q.SetI32(64, seconds);
      q.SetI32(PT_QRY_STATUS, status);
      return true;
    };
  }
  void LegCost(Money amount) {
    host_.answers[PT_QUERY_LEG_COST] = [amount](RecordView& q) {
      q.SetI64(1198, amount);
      return true;
    };
  }
  // Opens services with `allowed` seconds; recalculation answers `allowed_after`.
  void Services(std::int32_t allowed, std::int32_t allowed_after, Money amount = 0) {
    host_.answers[PT_QUERY_OPEN_SERVICE] = [allowed](RecordView& q) {
      q.SetI32(1166, 9);
      q.SetI32(1182, allowed);
      return true;
    };
    host_.answers[PT_QUERY_START_SERVICE] = [allowed](RecordView& q) {
      q.SetI32(1186, allowed);
      return true;
    };
    host_.answers[PT_QUERY_RECALC_SERVICE] = [allowed_after, amount](RecordView& q) {
      q.SetI32(1118, allowed_after);
      q.SetI64(1126, amount);
      return true;
    };
    host_.answers[PT_QUERY_CLOSE_SERVICE] = [amount](RecordView& q) {
      q.SetI64(1105, amount);
      return true;
    };
  }
  // The offered items: name, code and description.
  struct Offer {
    std::string name;
    std::uint16_t code;
    std::string description;
  };
  void Offered(std::vector<Offer> offers) {
    host_.answers[PT_QUERY_OFFERED] = [offers](RecordView& q) {
      q.SetI32(52, static_cast<std::int32_t>(offers.size()));
      for (std::size_t i = 0; i < offers.size(); ++i) {
        const std::size_t at = 60 + i * 76;
        q.SetU16(at + 4, offers[i].code);
        q.SetFixedText(at + 8, 12, offers[i].name);
        q.SetFixedText(at + 24, 48, offers[i].description);
      }
      return true;
    };
  }
  // Opens the account for service, with the offered list loaded.
  void Activate() { ASSERT_TRUE(standard_->OpenTarSession(true)); }

  std::unique_ptr<StandardBlank> standard_;
};

}  // namespace roundup::testing
