// A conference blank before a scripted host: the tariff server's account
// answers, the directory's number forms and phone information set per test.
// The blank is the registered class itself, so its credit session sends the
// real query records.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "conference/conference_mtf.h"
#include "frame/blank_class.h"
#include "services/credit_tar_session.h"
#include "unit/tariff/tariff_fixture.h"

namespace roundup::testing {

// On `Base`, the scripted host of the tariff tests or one that adds a switch.
template <class Base>
class ConferenceOn : public Base {
 protected:
  using Base::host_;
  static constexpr std::int32_t kKeyHigh = Base::kKeyHigh;
  static constexpr std::int32_t kKeyLow = Base::kKeyLow;
  static constexpr std::uintptr_t kBlankHandle = Base::kBlankHandle;

  void SetUp() override {
    Base::SetUp();
    AnswerDirectory();
    conference_ = NewConference();
  }
  void TearDown() override {
    conference_.reset();
    Base::TearDown();
  }

  static std::unique_ptr<tConferenceMTF> NewConference(std::int32_t key_high = kKeyHigh,
                                                       std::int32_t key_low = kKeyLow) {
    return std::unique_ptr<tConferenceMTF>(static_cast<tConferenceMTF*>(
        BlankClassOf<tConferenceMTF>::Instance().Create(kBlankHandle, 0, key_high, key_low)));
  }

  // Number forms: a number listed in `second_forms` translates to that second
  // form (empty included); any other number stays itself. Phone information by
  // the phone asked.
  void AnswerDirectory() {
    host_.answers[PT_QUERY_TRANSLATE_NUMBER] = [this](RecordView& q) {
      const std::string number = q.FixedText(PT_NUMBER_FORMS_NUMBER, 64);
      auto it = second_forms_.find(number);
      if (it == second_forms_.end()) return true;  // no prefix: the number as it is
      q.SetFixedText(PT_NUMBER_FORMS_PREFIX, 64, number);
      q.SetFixedText(PT_NUMBER_FORMS_FIRST, 64, number);
      q.SetFixedText(PT_NUMBER_FORMS_SECOND, 64, it->second);
      q.SetFixedText(PT_NUMBER_FORMS_THIRD, 64, number);
      return true;
    };
    host_.answers[PT_QUERY_PHONE_INFO] = [this](RecordView& q) {
      const std::string phone = q.FixedText(PT_PHONE_INFO_PHONE, 64);
      auto it = phone_infos_.find(phone);
      if (it == phone_infos_.end()) return false;
      q.SetI32(PT_PHONE_INFO_VALUE, it->second.first);
      q.SetFixedText(PT_PHONE_INFO_TEXT, 100, it->second.second);
      return true;
    };
  }

  // The server knows the account of `phone` (as the module sends it).
  void KnownAccount(const std::string& phone, const std::string& holder = "Петров И.С.") {
    host_.answers[PT_QUERY_AUTHORISE] = [phone, holder](RecordView& q) {
      if (q.FixedText(PT_AUTHORISE_NUMBER, 64) != phone) {
        q.SetI32(PT_QRY_STATUS, 0x104);
        q.SetI32(PT_QRY_RESULT, 5);
        return true;
      }
      q.SetFixedText(PT_AUTHORISE_HOLDER, 65, holder);
      q.SetFixedText(PT_AUTHORISE_INFO, 101, "Квартирный");
      q.SetFixedText(PT_AUTHORISE_CITY, 129, "Москва");
      q.SetFixedText(PT_AUTHORISE_STREET, 129, "ул. Тверская");
      q.SetFixedText(PT_AUTHORISE_HOUSE, 11, "12");
      q.SetFixedText(PT_AUTHORISE_FLAT, 11, "5");
      q.SetFixedText(PT_AUTHORISE_PLACE_INFO, 101, "с 1998 г.");
      q.SetI32(PT_AUTHORISE_ACCOUNT_NUMBER, 40001);
      q.SetFixedText(PT_AUTHORISE_ACCOUNT_TEXT, 33, "40001-П");
      return true;
    };
  }

  std::map<std::string, std::string> second_forms_;
  std::map<std::string, std::pair<std::int32_t, std::string>> phone_infos_;
  std::unique_ptr<tConferenceMTF> conference_;
};

using ConferenceTest = ConferenceOn<TariffTest>;

}  // namespace roundup::testing
