/*
 * Sends host messages through PT_ProcessMessage into a started module and checks how each one is
 * answered. An answer has two parts: the return value, 1 for handled and 0 for refused, and a code
 * written through the result pointer, which the tests also read back from the header of some
 * records. A refusal can still carry code 0, as when a release finds nothing. Records are flat
 * byte areas whose own fields begin at offset 9, and most tests give them sizes chosen to sit just
 * inside or just outside a limit. Plugin() is shared by the tests, so a test that replaces one of
 * its hooks puts the old one back.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/host_channel.h"
#include "frame/object_hold.h"
#include "frame/plugin_descriptor.h"
#include "support/module_fixture.h"
#include "ui/fm_custom_mtf.h"

namespace roundup::testing {
namespace {

using Dispatcher = StartedModule;

TEST_F(Dispatcher, UnknownClassWritesCodeThreeIntoTheHeader) {
  Record r(13);
  // -5 is a code that none of these tests expects, so a result that was not written at all shows
  // up as a failure.
  std::int32_t result = -5;
  EXPECT_EQ(PT_ProcessMessage(0, 0x00020001, r.data(), &result), 0);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(r.Result(), 3);
  EXPECT_EQ(r.Success(), 0);
}

TEST_F(Dispatcher, ShortHeaderIsRefusedWithoutTouchingTheRecord) {
  Record r(5);
  // The record is only 5 long, less than the 9 bytes in front of the first field, so it has no
  // complete header to take a code. The two marks must survive, and code 7 arrives through the
  // result pointer alone.
  r[4] = 0xAB;
  r[8] = 0xCD;
  std::int32_t result = -5;
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_BLANK_TIMER, r.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(r[4], 0xAB);
  EXPECT_EQ(r[8], 0xCD);
}

TEST_F(Dispatcher, ReleaseAnswersWhetherTheHandleWasRegistered) {
  std::uint32_t blank = CreateBlank();
  ASSERT_NE(blank, 0u);
  std::int32_t result = -5;
  // Releasing an unknown handle is not an error: the code stays 0 and just the return value says
  // that nothing was registered.
  EXPECT_EQ(PT_ProcessMessage(0x999, PT_MSG_RELEASE_OBJECT, nullptr, &result), 0);
  EXPECT_EQ(result, 0);
  // The blank is asked its state right before it goes, so that it is the last
  // one looked up; afterwards its handle answers "not found" like any other.
  Record state(13);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_CONFERENCE_STATE, state.data(), &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(state.Success(), 1);
  EXPECT_EQ(state.I32(9), -2);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_RELEASE_OBJECT, nullptr, &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_RELEASE_OBJECT, nullptr, &result), 0);
  // The timer message takes no record, so after the release the only thing left to refuse is the
  // handle, hence code 4.
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_TIMER, nullptr, &result), 0);
  EXPECT_EQ(result, 4);
  // 77 is planted to show that a refused message fills in the header of the record but leaves its
  // fields as the host sent them.
  state.SetI32(9, 77);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_CONFERENCE_STATE, state.data(), &result), 0);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(state.Result(), 4);
  EXPECT_EQ(state.Success(), 0);
  EXPECT_EQ(state.I32(9), 77);
}

TEST_F(Dispatcher, BlankMessagesNeedARegisteredBlank) {
  std::int32_t result = -5;
  // The window is shown first so that the hide below has something to change. Hiding with handle 0
  // answers code 4, yet the window does go away.
  dynamic_cast<TfmCustomMTF&>(*Plugin().MainWindow).Show();
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_BLANK_HIDE_WINDOW, nullptr, &result), 0);
  EXPECT_EQ(result, 4);
  EXPECT_FALSE(Plugin().MainWindow->IsVisible());

  // A call's handle names no blank, even once its proxy exists.
  std::uint32_t blank = CreateBlank();
  // Attaching tells the blank about call 0x4444. That number is then used as a message handle and
  // must still answer 4, because blank messages look for blanks and not for other kinds of object.
  Record attach(13);
  attach.SetI32(9, 0x4444);
  ASSERT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_CALL_ATTACHED, attach.data(), &result), 1);
  EXPECT_EQ(PT_ProcessMessage(0x4444, PT_MSG_BLANK_TIMER, nullptr, &result), 0);
  EXPECT_EQ(result, 4);
}

TEST_F(Dispatcher, BlankMessagesCheckTheirMinimum) {
  std::uint32_t blank = CreateBlank();
  std::int32_t result = -5;
  // Refreshing needs no record, so null is accepted here, unlike for the messages in the table
  // below.
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_REFRESH_STATE, nullptr, &result), 1);
  EXPECT_EQ(result, 0);

  // Each minimum is the smallest record size the message accepts, for example 13 for a header of 9
  // bytes and one 4-byte field.
  struct Case {
    std::uint32_t message;
    std::uint32_t minimum;
  } cases[] = {{PT_MSG_BLANK_CAN_CONNECT_PARTY, 13}, {PT_MSG_BLANK_SAVE_TEXT, 14},
               {PT_MSG_BLANK_TRANSLATE_NUMBER, 204}, {PT_MSG_BLANK_DIAL_ADDRESSES, 4425},
               {PT_MSG_BLANK_CALL_STATE, 17},       {PT_MSG_BLANK_TALK_ENDED, 14},
               {PT_MSG_BLANK_KIND_TEXT, 114},       {PT_MSG_BLANK_PARTY_TEXT, 119},
               {PT_MSG_BLANK_USER_CONFERENCE, 22},  {PT_MSG_BLANK_GET_PROPERTY, 21},
               {PT_MSG_BLANK_CONFERENCE_STATE, 13}};
  for (const auto& c : cases) {
    // One byte under the minimum gives code 7 and no record at all gives code 2, so the host can
    // tell the two apart. For the minimum 204 the record tried is 203 long.
    Record shorter(c.minimum - 1);
    EXPECT_EQ(PT_ProcessMessage(blank, c.message, shorter.data(), &result), 0) << c.message;
    EXPECT_EQ(result, 7) << std::hex << c.message;
    EXPECT_EQ(PT_ProcessMessage(blank, c.message, nullptr, &result), 0) << c.message;
    EXPECT_EQ(result, 2) << std::hex << c.message;
  }
  // The blank is registered and the record has its full header, so code 3 can only come from the
  // message number.
  Record unknown(13);
  EXPECT_EQ(PT_ProcessMessage(blank, 0x00030099, unknown.data(), &result), 0);
  EXPECT_EQ(result, 3);
}

int g_after_messages = 0;
void CountAfterMessage() { ++g_after_messages; }

// The conference state changes no window and, asked while another message runs
// (the host re-entering from inside a request), is still a message of the host:
// the answers kept for the outer message are forgotten.
TEST_F(Dispatcher, TheConferenceStateIsAQuestionOfTheHostsOwn) {
  const std::uint32_t blank = CreateBlank();
  // The hook is swapped for a counter that shows which messages run it: the conference state
  // leaves it at 0, the timer raises it to 1.
  void (*saved)() = Plugin().AfterMessage;
  Plugin().AfterMessage = &CountAfterMessage;
  g_after_messages = 0;
  Record state(13);
  std::int32_t result = -5;
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_CONFERENCE_STATE, state.data(), &result), 1);
  EXPECT_EQ(g_after_messages, 0);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_TIMER, nullptr, &result), 1);
  EXPECT_EQ(g_after_messages, 1);
  Plugin().AfterMessage = saved;

  host_.answers[PT_REQ_CALL_CHANNEL] = [](std::uintptr_t, std::uint8_t*) { return true; };
  auto ask_channel = [] {
    Record channel(13);
    CallHost(0x901, PT_REQ_CALL_CHANNEL, channel.data(), nullptr);
  };
  // The scope stands for a host message still being worked on. Inside it the first ask_channel
  // reaches the host and the second is answered from what was kept, so the count stays 1. The
  // nested conference state drops the kept answer, and the third ask brings the count to 2.
  tMessageScope outer;
  ask_channel();
  ask_channel();
  EXPECT_EQ(host_.Count(PT_REQ_CALL_CHANNEL), 1);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_CONFERENCE_STATE, state.data(), &result), 1);
  EXPECT_EQ(state.I32(9), -2);
  ask_channel();
  EXPECT_EQ(host_.Count(PT_REQ_CALL_CHANNEL), 2);
}

TEST_F(Dispatcher, PrintFormsReportTheRoomTheyNeed) {
  Record r(40);
  std::int32_t result = -5;
  // Field 9 is the room in bytes on the way in and the bytes needed on the way out. Room 3 is too
  // small for one 4-byte number, so the answer is code 2 with 4 written back; room 8 is enough,
  // and the form 2400 lands at 13.
  r.SetI32(9, 3);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_PRINT_FORMS, r.data(), &result), 0);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(r.I32(9), 4);
  r.SetI32(9, 8);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_PRINT_FORMS, r.data(), &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r.I32(9), 4);
  EXPECT_EQ(r.I32(13), 2400);
}

TEST_F(Dispatcher, MacroListIsCutToTheRoom) {
  Record r(80);
  r.SetI32(9, 2400);
  // Field 13 is the room for text and field 17 the offset where it goes. With room 10 the list is
  // cut to "%NORDER" and three spaces, and a zero follows at offset 50, so the area takes 11
  // bytes, one more than the room stated.
  r.SetI32(13, 10);
  r.SetI32(17, 40);
  std::int32_t result = -5;
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_LIST, r.data(), &result), 1);
  EXPECT_EQ(r.Text(40, 11), std::string("%NORDER   ") + '\0');
  EXPECT_EQ(r.I32(13), 10);

  // With room to spare, field 13 comes back as the true length instead of the room, and the
  // closing zero stands right after that many bytes.
  Record whole(4200);
  whole.SetI32(13, 4000);
  whole.SetI32(17, 100);
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_LIST, whole.data(), &result), 1);
  std::int32_t length = whole.I32(13);
  EXPECT_LT(length, 4000);
  EXPECT_EQ(whole[100 + length], 0);
}

TEST_F(Dispatcher, DialAddressListOfAnEmptyPartyIsZero) {
  std::uint32_t blank = CreateBlank();
  Record r(4425);
  r[9] = 'B';
  // 77 is a leftover that the module must overwrite: an empty party is a successful answer with
  // count 0, not a refusal.
  r.SetI32(10, 77);
  std::int32_t result = -5;
  ASSERT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_DIAL_ADDRESSES, r.data(), &result), 1);
  EXPECT_EQ(r.I32(10), 0);
}

TEST_F(Dispatcher, KindAndPartyTextsAreCountedTexts) {
  std::uint32_t blank = CreateBlank();
  Record r(114);
  std::int32_t result = -5;
  // Byte 13 holds the length and the text starts at 14. Kind 7 answers length 3 followed by three
  // zero bytes, so a reader has to go by the length and not stop at a zero.
  r.SetI32(9, 0);
  ASSERT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_KIND_TEXT, r.data(), &result), 1);
  EXPECT_EQ(r[13], 15);
  r.SetI32(9, 7);
  ASSERT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_KIND_TEXT, r.data(), &result), 1);
  EXPECT_EQ(r.Text(13, 4), std::string("\x03\0\0\0", 4));
}

// Areas that the host describes by offset and length must lie inside the record.
TEST_F(Dispatcher, AreasOutsideTheRecordAreRefusedWithCodeSeven) {
  std::uint32_t blank = CreateBlank();
  std::int32_t result = -5;

  // 100 bytes from offset 20 would end at 120, far past 37. No blank may come out of it, so the
  // handle field at 33 stays 0.
  Record create(37);
  create.SetI32(17, 1);
  create.SetI32(25, 100);  // data length beyond the record
  create.SetI32(29, 20);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, create.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(create.I32(33), 0);

  Record save(20);
  save.SetI32(9, 100);  // room beyond the record
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_SAVE_TEXT, save.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(save.I32(9), 100);

  Record conf(26);
  // The values start at 18, so 26 bytes hold (26 - 18) / 4 = 2 of them, while three would need 30.
  conf.SetI32(14, 3);  // three values but room for two
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_USER_CONFERENCE, conf.data(), &result), 0);
  EXPECT_EQ(result, 7);

  Record list(30);
  list.SetI32(13, 10);
  list.SetI32(17, 25);  // 11 bytes from 25 overrun a 30-byte record
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_LIST, list.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(list[25], 0);

  Record forms(20);
  // The room counts from offset 13, so 16 bytes would end at 29 in a record of 20.
  forms.SetI32(9, 16);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_PRINT_FORMS, forms.data(), &result), 0);
  EXPECT_EQ(result, 7);

  Record value(70);
  // A valid blank is named so that the refusal is about the area: 66 + 10 = 76 is more than 70.
  // Without the blank the code would be 4.
  value.SetI32(9, static_cast<std::int32_t>(blank));
  value.SetI32(54, 10);
  value.SetI32(58, 66);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_VALUE, value.data(), &result), 0);
  EXPECT_EQ(result, 7);

  Record show(21);
  show.SetI32(13, 10);
  // A negative offset has to be refused in its own right: -4 + 10 = 6 lies within 21, so a check
  // of the end alone would let it through.
  show.SetI32(17, -4);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_SHOW_STORED, show.data(), &result), 0);
  EXPECT_EQ(result, 7);

  Record property(25);
  property.SetI32(9, 3);
  property.SetI32(13, 4);
  // 4 bytes from 23 end at 27, two past the record.
  property.SetI32(17, 23);
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_BLANK_GET_PROPERTY, property.data(), &result), 0);
  EXPECT_EQ(result, 7);
}

TEST_F(Dispatcher, MacroValueNeedsABlankAndAnArea) {
  std::int32_t result = -5;
  Record r(80);
  // The area fits, 66 + 10 = 76 of 80, so the missing blank is the only reason to refuse. This
  // message names its blank in field 9, not by the handle argument. Once a blank is given, an area
  // of length 0 is refused with 7.
  r.SetI32(54, 10);
  r.SetI32(58, 66);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_VALUE, r.data(), &result), 0);
  EXPECT_EQ(result, 4);
  r.SetI32(9, static_cast<std::int32_t>(CreateBlank()));
  r.SetI32(54, 0);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_VALUE, r.data(), &result), 0);
  EXPECT_EQ(result, 7);
}

TEST_F(Dispatcher, WindowMessagesActOnTheOrderWindow) {
  std::int32_t result = -5;
  std::string text = "0=0\r\n";
  Record show(40);
  show.SetI32(13, static_cast<std::int32_t>(text.size()));
  // The stored text follows the fixed fields directly: field 17 ends at 21, and the 5 bytes of
  // text end at 26, inside the 40. Field 9 is filled by the module with the window's handle.
  show.SetI32(17, 21);
  std::memcpy(static_cast<char*>(show.data()) + 21, text.data(), text.size());
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_SHOW_STORED, show.data(), &result), 1);
  EXPECT_EQ(static_cast<std::uint32_t>(show.I32(9)), Plugin().MainWindow->Handle());
  EXPECT_TRUE(Plugin().MainWindow->IsVisible());
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_HIDE, nullptr, &result), 1);
  EXPECT_FALSE(Plugin().MainWindow->IsVisible());

  Record anchor(16);
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_ANCHOR, anchor.data(), &result), 0);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(PT_ProcessMessage(0, 0x00050005, nullptr, &result), 0);
  EXPECT_EQ(result, 3);
}

TEST_F(Dispatcher, HandlerThatRaisesLeavesTheModuleUsable) {
  MessageHandlerFn saved = Plugin().MessageHandler;
  // The export has to catch what a handler throws, since the host cannot take a C++ exception, and
  // turns it into return 0 with code 1. The saved handler goes back before the blank is created,
  // so that the last check runs the normal path.
  Plugin().MessageHandler = [](std::uintptr_t, std::uint32_t, void*, ResultCode*) -> bool {
    throw std::runtime_error("boom");
  };
  std::int32_t result = -5;
  EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_BLANK_TIMER, nullptr, &result), 0);
  EXPECT_EQ(result, 1);
  Plugin().MessageHandler = saved;
  EXPECT_NE(CreateBlank(), 0u);
}

}  // namespace
}  // namespace roundup::testing
