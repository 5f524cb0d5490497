/*
 * Exercises a blank from two sides: through PT_ProcessMessage with hand-built byte records, and
 * through direct calls on the object that the registry finds by handle. Message tests check the
 * return value, the result code and what was written back into the record. The host is simulated:
 * handlers put into host_.answers fill reply records, and host_.requests logs what the module
 * asked. A handler or fixed clock must therefore be in place before the call that depends on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/win1251.h"
#include "blank/rmt_blank.h"
#include "conference/conference_mtf.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "platform/clock.h"
#include "support/module_fixture.h"

namespace roundup::testing {
namespace {

// Copies with memcpy because the reply fields sit at unaligned offsets such as 9 and 13. The
// constant true lets a handler chain several fields with && and return the outcome as "answered".
bool AnswerInt32(std::uint8_t* record, std::size_t offset, std::int32_t value) {
  std::memcpy(record + offset, &value, 4);
  return true;
}

class BlankBase : public StartedModule {
 protected:
  tRMTBlank* Blank(std::uint32_t handle) { return ModuleRegistry()->FindBlank(handle); }
  // Property message: id at 9, room at 13, data offset at 17.
  Record Property(std::int32_t id, std::int32_t room, std::int32_t offset, std::uint32_t size = 40) {
    // The default 40 bytes leave ten after the usual data offset of 30, enough for the eight-byte
    // double read as property 13.
    Record r(size);
    r.SetI32(9, id);
    r.SetI32(13, room);
    r.SetI32(17, offset);
    return r;
  }
};

TEST_F(BlankBase, StringPropertiesNeedRoomForTheirZero) {
  std::uint32_t blank = CreateBlank();
  // One called party: the party letters are "AB".
  static_cast<tConferenceMTF*>(Blank(blank))->ConfPhones().SetParty(0, {"111", "", "", ""});
  // Starts at -5, a code that no check expects, so a match proves that the call wrote the result.
  std::int32_t result = -5;
  // "AB" takes three bytes with its zero, so room 2 fails with code 7, while room 3 succeeds and
  // comes back as 2, the length without the zero.
  Record small = Property(7, 2, 30);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, small.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(small.I32(13), 2);
  Record fits = Property(7, 3, 30);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, fits.data(), &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(fits.Text(30, 3), std::string("AB\0", 3));
  EXPECT_EQ(fits.I32(13), 2);
}

TEST_F(BlankBase, NumericPropertiesAndUnservedIds) {
  std::uint32_t blank = CreateBlank();
  std::int32_t result = -5;
  Record amount = Property(13, 8, 30);
  // Eight 0xFF bytes read as a NaN, so comparing equal to 0.0 shows that the whole double was
  // overwritten.
  amount.SetI32(30, -1);
  amount.SetI32(34, -1);
  ASSERT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, amount.data(), &result), 1);
  EXPECT_EQ(amount.F64(30), 0.0);
  EXPECT_EQ(amount.I32(13), 8);

  // On failure the room field is raised from 3 to the 4 bytes needed, so a caller can learn the
  // size and retry.
  Record too_small = Property(15, 3, 30);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, too_small.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(too_small.I32(13), 4);

  // Offset 0 means that no data area was supplied: reading then succeeds and reports just the
  // size.
  Record no_area = Property(15, 4, 0);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, no_area.data(), &result), 1);
  EXPECT_EQ(no_area.I32(13), 4);

  // Room 8 would hold a number, so code 6 is about the id and not the space. Id 10 is refused here
  // although the setter test below writes the session handle through it.
  for (std::int32_t id : {0, 1, 10, 19, -3}) {
    Record r = Property(id, 8, 30);
    EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, r.data(), &result), 0) << id;
    EXPECT_EQ(result, 6) << id;
  }
}

TEST_F(BlankBase, SetPropertyAppliesButAnswersNotServed) {
  std::uint32_t blank = CreateBlank();
  std::int32_t result = -5;
  Record set = Property(8, 4, 30);
  set.SetI32(30, 5);
  // Return 0 with code 6 does not mean that the value was dropped: the getter already gives 5.
  // Callers cannot use this return to detect a failed set.
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_SET_PROPERTY, set.data(), &result), 0);
  EXPECT_EQ(result, 6);
  EXPECT_EQ(Blank(blank)->GetHostValue1(), 5);

  Record session = Property(10, 4, 30);
  session.SetI32(30, 0x66);
  PT_ProcessMessage(blank, PT_MSG_BLANK_SET_PROPERTY, session.data(), &result);
  EXPECT_EQ(Blank(blank)->GetSessionHandle(), 0x66u);

  // Unlike reading, setting without a data area is an error, with its own code 2.
  Record no_area = Property(8, 4, 0);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_SET_PROPERTY, no_area.data(), &result), 0);
  EXPECT_EQ(result, 2);

  // Four bytes from offset 38 would end at 42, past the 40-byte record, so nothing is applied and
  // the value stays 0.
  Record outside = Property(9, 4, 38);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_SET_PROPERTY, outside.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(Blank(blank)->GetHostValue2(), 0);
}

TEST_F(BlankBase, NewBlankOrdersItsTalkForTheWholeMinute) {
  // The clock is fixed before creation and released before the checks, so the stamp can only come
  // from the moment of creation. 10:41:59.3 becomes 10:41:00: the seconds are cut, not rounded to
  // the next minute.
  platform::SetClock([] { return *EncodeDateTime(2026, 4, 1, 10, 41, 59, 300); });
  tRMTBlank* blank = Blank(CreateBlank());
  platform::ResetClock();
  EXPECT_EQ(ToStamp14(blank->GetOrderedTime()), "20260401104100");
  EXPECT_EQ(blank->GetState(), blank_state::kInService);  // opened by the host
  EXPECT_EQ(blank->GetOrderedDuration(), -1);
  EXPECT_EQ(blank->GetFirstOperator(), -1);  // the host did not answer parameter 1
}

TEST_F(BlankBase, OrderDataComesFromTheHostOrFallsBack) {
  tRMTBlank* blank = Blank(CreateBlank());
  EXPECT_EQ(blank->GetOrderNumber(), -1);
  // Taken before the call: with no host answer the order time falls back to the current time,
  // which cannot be earlier than this.
  DateTime before = platform::Now();
  DateTime order_time = blank->GetOrderTime();
  EXPECT_GE(order_time, before);
  // Answers only for handle 0x777, so reading 1234 also proves that the request was sent to the
  // host's own handle for the blank.
  host_.answers[PT_REQ_BLANK_ORDER_NUMBER] = [](std::uintptr_t handle, std::uint8_t* r) {
    return handle == 0x777 && AnswerInt32(r, 9, 1234);
  };
  EXPECT_EQ(blank->GetOrderNumber(), 1234);

  // A detached blank answers from its own fields and asks nothing.
  std::unique_ptr<tRMTBlank> detached(Plugin().BlankClass->Create(0, 0, -1, -1));
  // Counted after Create, so that only requests made by the three getters below could change the
  // number.
  std::size_t asked = host_.requests.size();
  EXPECT_EQ(detached->GetOrderNumber(), -1);
  detached->GetOrderTime();
  detached->GetHostTime();
  EXPECT_EQ(host_.requests.size(), asked);
}

TEST_F(BlankBase, KindTextsAndAttachableParties) {
  tRMTBlank* blank = Blank(CreateBlank());
  EXPECT_EQ(blank->GetKindText(0), std::string("Конференц-связь"_cp));
  EXPECT_EQ(blank->GetKindText(1), "");
  // An unknown kind gives three zero bytes, not an empty string; the comparison covers the length
  // as well.
  EXPECT_EQ(blank->GetKindText(7), std::string(3, '\0'));
  EXPECT_FALSE(blank->CanAttachCall('C'));
  EXPECT_TRUE(blank->CanAttachCall('A'));
  // The party letter takes byte 9, which pushes the call handle to offset 10. Only 'A' gets a
  // call, so 'A' stops being attachable while 'B' stays free.
  host_.answers[PT_REQ_BLANK_CALL] = [](std::uintptr_t, std::uint8_t* r) {
    return r[9] == 'A' && AnswerInt32(r, 10, 0x501);
  };
  EXPECT_FALSE(blank->CanAttachCall('A'));
  EXPECT_TRUE(blank->CanAttachCall('B'));
  EXPECT_TRUE(blank->HasCall('A'));
}

TEST_F(BlankBase, TariffKeyGroupFifteenMeansNone) {
  tRMTBlank* blank = Blank(CreateBlank());
  EXPECT_EQ(blank->GetTarGroup(), -1);  // the host did not answer: key (-1, -1)
  // Answers only when the room field says 8, enough for the two integers at 13 and 17. The group
  // is the low four bits of the second: 0x13 gives 3, and 0x2F gives 15, reported as -1. An
  // unanswered key of -1 has those bits set too, hence the same result.
  host_.answers[PT_REQ_BLANK_TARIFF_KEY] = [](std::uintptr_t, std::uint8_t* r) {
    std::int32_t room;
    std::memcpy(&room, r + 9, 4);
    return room == 8 && AnswerInt32(r, 13, 77) && AnswerInt32(r, 17, 0x13);
  };
  EXPECT_EQ(blank->GetTarGroup(), 3);
  host_.answers[PT_REQ_BLANK_TARIFF_KEY] = [](std::uintptr_t, std::uint8_t* r) {
    return AnswerInt32(r, 13, 77) && AnswerInt32(r, 17, 0x2F);
  };
  EXPECT_EQ(blank->GetTarGroup(), -1);
}

// Replaces the two durations with fixed numbers, so that the limit check can be tried at exact
// boundaries without a running call.
class TimedBlank : public tConferenceMTF {
 public:
  TimedBlank(std::int32_t max, std::int32_t talk) : tConferenceMTF(0x900, 0, 1, 1), max_(max), talk_(talk) {}
  std::int32_t GetMaxTalkDuration() override { return max_; }
  std::int32_t GetTalkDuration() override { return talk_; }

 private:
  std::int32_t max_;
  std::int32_t talk_;
};

TEST_F(BlankBase, TimeLimitWarningLeadsTheLimit) {
  host_.answers[PT_REQ_BLANK_CONNECTION] = [](std::uintptr_t, std::uint8_t* r) {
    return AnswerInt32(r, 9, 0x3300);
  };
  host_.answers[PT_REQ_CONN_TIME_WARNING] = [](std::uintptr_t, std::uint8_t*) { return true; };
  // With a limit of 100 the flag is set at 71, when 29 remain, but not at 70, when 30 remain. A
  // limit of -1 means none, so even 5000 gives no warning, whereas 0 is a real limit and warns at
  // once.
  struct Case {
    std::int32_t max, talk, warning;
  } cases[] = {{100, 71, 1}, {100, 70, 0}, {-1, 5000, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    TimedBlank blank(c.max, c.talk);
    // Cleared on each pass so that the count of 1 belongs to this case alone. The request is sent
    // with flag 0 as well, which lets the host drop an earlier warning.
    host_.requests.clear();
    EXPECT_TRUE(blank.CheckTimeLimit());
    ASSERT_EQ(host_.Count(PT_REQ_CONN_TIME_WARNING), 1);
    const auto& sent = host_.requests.back();
    EXPECT_EQ(sent.handle, 0x3300u);
    std::int32_t flag;
    std::memcpy(&flag, sent.record.data() + 9, 4);
    EXPECT_EQ(flag, c.warning) << c.max << "/" << c.talk;
  }
}

TEST_F(BlankBase, MessagesToTheOperatorAreCutTo256Characters) {
  tRMTBlank* blank = Blank(CreateBlank());
  blank->ShowMessage("");
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_SHOW_MESSAGE), 0);
  blank->ShowMessage("abc");
  blank->ShowMessage(std::string(300, 'z'));
  ASSERT_EQ(host_.Count(PT_REQ_BLANK_SHOW_MESSAGE), 2);
  const auto& shortText = host_.requests[host_.requests.size() - 2].record;
  const auto& longText = host_.requests.back().record;
  ASSERT_EQ(shortText.size(), 274u);
  // The length counts the closing zero: three letters give 4.
  EXPECT_EQ(shortText[9], 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&shortText[13]), 4), std::string("abc\0", 4));
  // 300 characters are capped at 256, stored low byte first. Here the count leaves out the zero,
  // which still follows the text at 13 + 256.
  EXPECT_EQ(longText[9] | (longText[10] << 8), 256);
  EXPECT_EQ(longText[13 + 255], 'z');
  EXPECT_EQ(longText[13 + 256], 0);
}

TEST_F(BlankBase, PrintingLocksTheSessionAroundTheRequest) {
  std::uint32_t handle = CreateBlank();
  tRMTBlank* blank = Blank(handle);
  // Drops the requests logged during creation, so that indexes 0 to 2 are exactly what Print
  // sends: lock, print, unlock.
  host_.requests.clear();
  blank->Print();
  ASSERT_EQ(host_.requests.size(), 3u);
  EXPECT_EQ(host_.requests[0].number, PT_REQ_SESSION_LOCK);
  EXPECT_EQ(host_.requests[0].handle, 0x55u);
  EXPECT_EQ(host_.requests[1].number, PT_REQ_PRINT);
  EXPECT_EQ(host_.requests[1].handle, 0x777u);
  // The request goes to the host's handle 0x777, while the record carries the module's own handle
  // at 9 and the form number at 13.
  std::uint32_t sent_blank;
  std::int32_t form;
  std::memcpy(&sent_blank, host_.requests[1].record.data() + 9, 4);
  std::memcpy(&form, host_.requests[1].record.data() + 13, 4);
  EXPECT_EQ(sent_blank, handle);
  EXPECT_EQ(form, 2400);
  EXPECT_EQ(host_.requests[2].number, PT_REQ_SESSION_UNLOCK);
}

TEST_F(BlankBase, ClosingCommandsRecordTheOperator) {
  tRMTBlank* blank = Blank(CreateBlank());
  // Answers parameter 1 alone, with the operator at offset 17.
  host_.answers[PT_REQ_PARAMETER] = [](std::uintptr_t, std::uint8_t* r) {
    std::int32_t id;
    std::memcpy(&id, r + 9, 4);
    return id == 1 && AnswerInt32(r, 17, 42);
  };
  platform::SetClock([] { return *EncodeDateTime(2026, 5, 5, 12, 0, 0); });
  // The qualified name runs the base version even if a derived class overrides it. Operator and
  // close time are kept although the call returns false, so a refusal does not roll them back.
  EXPECT_FALSE(blank->tRMTBlank::Archive(0));  // the host refused the archive request
  platform::ResetClock();
  EXPECT_EQ(blank->GetLastOperator(), 42);
  EXPECT_EQ(ToStamp14(blank->GetCloseTime()), "20260505120000");
  EXPECT_EQ(host_.Count(PT_REQ_BLANK_ARCHIVE), 1);
}

}  // namespace
}  // namespace roundup::testing
