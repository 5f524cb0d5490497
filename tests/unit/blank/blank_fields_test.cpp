/*
 * Pins down the text form in which a blank is stored: key=value lines written by SaveFields and
 * read by LoadFields. The first tests use a detached blank and check exact output, defaults and a
 * full round trip. The later ones go through PT_ProcessMessage with a started module, where a
 * blank is created from stored text, read back, and given calls that end up in its history.
 * Changing a key, a default or the history line format changes what these tests accept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/key_value_lines.h"
#include "base/win1251.h"
#include "blank/blank_history.h"
#include "blank/rmt_blank.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "platform/clock.h"
#include "support/module_fixture.h"

namespace roundup::testing {
namespace {

// The base blank alone: these tests are about the keys every blank shares, which
// the registered class extends with its own.
class BaseBlank : public tRMTBlank {
 public:
  using tRMTBlank::tRMTBlank;
  // Borrows the registered class's reference, although the object is built directly and not by
  // that class.
  const BlankClassRef& ClassRef() const override { return *Plugin().BlankClass; }
};

// Tests using this run without the StartedModule fixture, so they must not rely on host answers.
std::unique_ptr<tRMTBlank> Detached() { return std::make_unique<BaseBlank>(0, 0, -1, -1); }

TEST(BlankFields, NewBlankSavesExactlyTheTenBaseKeys) {
  // The odd seconds tell two keys apart: key 2 keeps 03:04:05, while key 3 is cut to the minute,
  // 03:04:00.
  platform::SetClock([] { return *EncodeDateTime(2026, 1, 2, 3, 4, 5, 600); });
  auto blank = Detached();
  std::string text = blank->SaveFields();
  platform::ResetClock();
  // Compares the whole string, so key order and the CR LF endings count too. 18991230000000 is how
  // a zero date is written, here for times not yet set.
  EXPECT_EQ(text,
            "0=0\r\n1=-1\r\n2=20260102030405\r\n3=20260102030400\r\n50=18991230000000\r\n"
            "99.-1=-1\r\n99.-10=-1\r\n99.-11=-1\r\n99.-12=18991230000000\r\n14=-1\r\n");
}

TEST(BlankFields, EmptyTextLoadsEveryDefault) {
  DateTime moment = *EncodeDateTime(2026, 6, 1, 8, 0, 0);
  platform::SetClock([moment] { return moment; });
  auto blank = Detached();
  // Loading must replace the history, not add to it; without this entry the final count of 0 would
  // prove nothing.
  blank->History().Add("old", moment);
  blank->LoadFields("");
  platform::ResetClock();
  EXPECT_EQ(blank->GetOrderNumber(), -1);
  EXPECT_EQ(blank->GetOrderTime(), moment);
  EXPECT_EQ(blank->GetOrderedTime(), moment);
  // The default on loading is 2, whereas a newly made blank saves its state as -1.
  EXPECT_EQ(blank->GetState(), 2);
  EXPECT_EQ(blank->GetFirstOperator(), -1);
  EXPECT_EQ(blank->GetCloseTime(), 0.0);
  EXPECT_EQ(blank->GetOrderedDuration(), -1);
  EXPECT_EQ(blank->History().Count(), 0);
}

TEST(BlankFields, UnreadableValuesTakeTheirDefaults) {
  // Text that is no number gives state 2. Key 50 wins over ExecTime whenever it is present, even
  // when empty, as the second case shows; ExecTime is used only without it and in any letter case.
  // The last two cases also show that a lone LF or a lone CR ends a line.
  struct Case {
    const char* text;
    std::int32_t state;
    const char* exec_time;
  } cases[] = {
      {"99.-1=abc\r\n", 2, ""},
      {"99.-1=5\r\n50=\r\nExecTime=20050101000000\r\n", 5, ""},
      {"exectime=20050101000000\n", 2, "20050101000000"},
      {"50=20050101120000\rEXECTIME=20060101000000", 2, "20050101120000"},
  };
  for (const auto& c : cases) {
    auto blank = Detached();
    blank->LoadFields(c.text);
    EXPECT_EQ(blank->GetState(), c.state) << c.text;
    EXPECT_EQ(ToStamp14(blank->GetExecTime()), c.exec_time) << c.text;
  }
}

TEST(BlankFields, ClosedBlankRoundTripsToTheSecond) {
  auto blank = Detached();
  blank->LoadFields(
      "0=7\r\n1=1234\r\n2=20051008143005\r\n99.-1=5\r\n99.-10=3\r\n99.-11=4\r\n"
      "99.-12=20051008150000\r\n14=3725\r\nH.Count=2\r\nH.0=H2005100814\r\nH.1=I3005a=b|c\r\n");
  std::string saved = blank->SaveFields();
  auto again = Detached();
  again->LoadFields(saved);
  // Compares saved text with saved text, because saving adds keys that the input above leaves out.
  EXPECT_EQ(again->SaveFields(), saved);
  EXPECT_EQ(again->GetBlankCode(), 7);
  EXPECT_EQ(again->GetOrderNumber(), 1234);
  EXPECT_EQ(ToStamp14(again->GetCloseTime()), "20051008150000");
  EXPECT_EQ(again->GetOrderedDuration(), 3725);
  ASSERT_EQ(again->History().Count(), 1);
  DateTime t;
  std::string entry;
  again->History().GetEntry(0, t, entry);
  EXPECT_EQ(entry, "a=b|c");
  EXPECT_EQ(ToStamp14(t), "20051008143005");
}

using BlankTransfer = StartedModule;

// The host creates a blank from its stored text and reads it back, retrying with
// the length the module reports.
TEST_F(BlankTransfer, StoredTextRoundTripsThroughTheExports) {
  // The registered blank packs its blank code from category and priority ("62").
  const std::string stored = "0=3\r\n1=55\r\n99.-1=1\r\n14=60\r\n62=3\r\n";
  // The text follows a 37-byte head; its length goes at 25 and its offset at 29. The module
  // returns the new handle at 33, just before the text.
  Record create(37 + static_cast<std::uint32_t>(stored.size()));
  create.SetI32(9, 0x777);
  create.SetI32(17, 1);
  create.SetI32(21, 2);
  create.SetI32(25, static_cast<std::int32_t>(stored.size()));
  create.SetI32(29, 37);
  // Copied without a closing zero, so the length field alone marks the end.
  std::memcpy(static_cast<char*>(create.data()) + 37, stored.data(), stored.size());
  std::int32_t result = -5;
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, create.data(), &result), 1);
  auto handle = static_cast<std::uint32_t>(create.I32(33));

  // Room for 7 bytes after the 13-byte head is too little: the call returns 0 and replaces the 7
  // with the length needed.
  Record small(20);
  small.SetI32(9, 7);
  EXPECT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_SAVE_TEXT, small.data(), &result), 0);
  std::int32_t needed = small.I32(9);
  EXPECT_GT(needed, 7);
  EXPECT_EQ(small[13], 0);  // the host's buffer stays untouched

  // Sized to exactly the reported length, which must therefore be enough for the second try.
  Record big(13 + static_cast<std::uint32_t>(needed));
  big.SetI32(9, needed);
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_SAVE_TEXT, big.data(), &result), 1);
  EXPECT_EQ(result, 0);
  // Looked up key by key because the registered class adds keys of its own to the shared ones.
  KeyValueLines back(big.Text(13, static_cast<std::size_t>(needed)));
  EXPECT_EQ(back.Get("0"), "3");
  EXPECT_EQ(back.Get("99.-1"), "2");  // stored postponed, opened in service
  EXPECT_EQ(back.Get("14"), "60");
  // The host did not answer the order number request, so the blank reports -1.
  EXPECT_EQ(back.Get("1"), "-1");
}

TEST_F(BlankTransfer, AttachedAndDetachedCallsAreWrittenToTheHistory) {
  std::uint32_t handle = CreateBlank();
  // Builds a handler that writes a zero-terminated text at offset 13. It keeps only the pointer,
  // so the text must outlive the handler, as string literals do.
  auto text_answer = [](const char* text) {
    return [text](std::uintptr_t, std::uint8_t* r) {
      std::strcpy(reinterpret_cast<char*>(r + 13), text);
      return true;
    };
  };
  host_.answers[PT_REQ_CALL_CHANNEL] = [](std::uintptr_t, std::uint8_t* r) {
    std::int32_t channel = 12;
    std::memcpy(r + 9, &channel, 4);
    return true;
  };
  host_.answers[PT_REQ_CALL_CLI] = text_answer("4951234567");
  Record call(13);
  call.SetI32(9, 0x4001);
  std::int32_t result = -5;
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_CALL_ATTACHED, call.data(), &result), 1);
  // Installed after the first attachment, so only the second one shows the extra text. The length
  // of 5 covers "VIP", a zero and an 'x'; the text must stop at the zero.
  host_.answers[PT_REQ_CALL_INFO_TEXT] = [](std::uintptr_t, std::uint8_t* r) {
    std::int32_t length = 5;
    std::memcpy(r + 9, &length, 4);
    std::memcpy(r + 13, "VIP\0x", 5);
    return true;
  };
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_CALL_ATTACHED, call.data(), &result), 1);
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_CALL_DETACHED, call.data(), &result), 1);

  // After the line the new order began with.
  const tBlankHistory& history = ModuleRegistry()->FindBlank(handle)->History();
  ASSERT_EQ(history.Count(), 4);
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i) {
    DateTime t;
    std::string text;
    history.GetEntry(i, t, text);
    texts.push_back(Cp1251ToUtf8(text));
  }
  // Sorting makes the checks independent of the stored order. The line with "VIP" precedes the
  // shorter one because ',' sorts before ']'.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts[0], "Отсоединен вызов [Канал=12,АОН=4951234567]");
  EXPECT_EQ(texts[1], "Присоединен вызов [Канал=12,АОН=4951234567,Инф.=VIP]");
  EXPECT_EQ(texts[2], "Присоединен вызов [Канал=12,АОН=4951234567]");
  EXPECT_EQ(texts[3], "Создан оператором -1");
}

}  // namespace
}  // namespace roundup::testing
