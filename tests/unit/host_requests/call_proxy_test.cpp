// The call proxy: every request's record, its answer and its default when the
// host does not serve it; the dial address cache and the state-dependent first
// field of a dial address sent to the host.
#include <gtest/gtest.h>

#include <functional>

#include "frame/rmt_call.h"
#include "scripted_host.h"

namespace roundup {
namespace {

using testing::Reply;
using testing::ScriptedHost;

class CallProxy : public ScriptedHost {
 protected:
  static constexpr HostHandle kCall = 0x2C;
  // A new proxy for each test, so no dial address cached by one test is seen by another.
  tRMTCall call{kCall};
};

TEST_F(CallProxy, IntegerGettersAnswerOrFallBack) {
  // One row for each getter: the request it must send, whether it reads a single byte or four, and
  // the value it returns when the host gives no answer.
  struct Case {
    std::uint32_t request;
    std::function<std::int32_t(tRMTCall&)> get;
    bool byte_answer;
    std::int32_t fallback;
  };
  const Case cases[] = {
      {0x20003, [](tRMTCall& c) { return c.GetState(); }, false, 0},
      {0x20004, [](tRMTCall& c) { return c.GetPhase(); }, true, 0},
      {0x20005, [](tRMTCall& c) { return c.GetIndicator(); }, true, 0},
      {0x20006, [](tRMTCall& c) { return c.GetPartyLetter(); }, true, ' '},
      {0x2000B, [](tRMTCall& c) { return c.GetValueC(); }, false, -1},
      {0x2000D, [](tRMTCall& c) { return c.GetChannel(); }, false, -1},
      {0x2000F, [](tRMTCall& c) { return c.GetDialValue1(); }, false, -1},
      {0x20010, [](tRMTCall& c) { return c.GetDialValue2(); }, false, -1},
      {0x20013, [](tRMTCall& c) { return c.GetAutodial(); }, false, -1},
      {0x20019, [](tRMTCall& c) { return c.GetIncoming(); }, false, 0},
      {0x20023, [](tRMTCall& c) { return c.GetValueA(); }, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "request 0x" << std::hex << c.request);
    // Only() expects a single request, so what earlier rows sent has to go first.
    sent.clear();
    // A byte answer is read alone: the bytes after it are the host's noise.
    On(c.request, [](RecordView& r) { r.SetI32(9, 0x7F7F7F42); });
    // The low byte 0x42 is stored first, at offset 9, so a byte getter returns 0x42 and a
    // four-byte getter the whole 0x7F7F7F42.
    EXPECT_EQ(c.get(call), c.byte_answer ? 0x42 : 0x7F7F7F42);
    auto& s = Only(c.request);
    EXPECT_EQ(s.handle, kCall);
    EXPECT_EQ(s.bytes.size(), 13u);
    // A host that refuses and one that throws must look the same to the caller: both give the
    // default, and the exception does not pass through the getter.
    for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
      Fail(c.request, reply);
      EXPECT_EQ(c.get(call), c.fallback);
    }
  }
}

TEST_F(CallProxy, CallTimeAndTariffCounters) {
  On(0x2000C, [](RecordView& r) { r.SetF64(9, 45000.5); });
  EXPECT_EQ(call.GetCallTime(), 45000.5);
  // 9 bytes of header and one 8-byte double make 17.
  EXPECT_EQ(Only(0x2000C).bytes.size(), 17u);
  Fail(0x2000C, Reply::kRefuse);
  EXPECT_EQ(call.GetCallTime(), -1.0);

  On(0x20025, [](RecordView& r) {
    r.SetI32(9, 3);
    r.SetI32(13, -4);
    r.SetF64(17, 1.25);
    r.SetF64(25, 2.5);
  });
  CallTariffCounters t = call.GetTariffCounters();
  // 9 + 4 + 4 + 8 + 8 = 33: two integers, then two doubles, without padding between them.
  EXPECT_EQ(Only(0x20025).bytes.size(), 33u);
  EXPECT_EQ(t.value1, 3);
  EXPECT_EQ(t.value2, -4);
  EXPECT_EQ(t.time1, 1.25);
  EXPECT_EQ(t.time2, 2.5);
  Fail(0x20025, Reply::kRaise);
  // t still holds the earlier answer, so the zeros show that a failed request returns fresh
  // counters and no leftovers.
  t = call.GetTariffCounters();
  EXPECT_EQ(t.value1, 0);
  EXPECT_EQ(t.value2, 0);
  EXPECT_EQ(t.time1, 0.0);
  EXPECT_EQ(t.time2, 0.0);
}

TEST_F(CallProxy, TextsAreBoundedByTheirCapacity) {
  struct Case {
    std::uint32_t request;
    std::function<std::string(tRMTCall&)> get;
  };
  const Case cases[] = {
      {0x2000E, [](tRMTCall& c) { return c.GetNumber(); }},
      {0x20022, [](tRMTCall& c) { return c.GetCallText(); }},
      {0x20024, [](tRMTCall& c) { return c.GetCallerNumber(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "request 0x" << std::hex << c.request);
    sent.clear();
    On(c.request, [](RecordView& r) { r.SetZText(13, 129, "Иванов 8495"_cp); });
    EXPECT_EQ(c.get(call), "Иванов 8495"_cp);
    RecordView r = Only(c.request).View();
    // The record is 13 + 129 + 4 = 146 long: room for 128 characters and a closing zero, then an
    // integer at 142 that is sent as 0. Field 9 states 128, without the zero.
    EXPECT_EQ(r.size(), 146u);
    EXPECT_EQ(r.I32(9), 128);
    EXPECT_EQ(r.I32(142), 0);

    // Every byte from the text to the end of the record filled, no terminator.
    On(c.request, [](RecordView& rec) { rec.Fill(13, 146 - 13, 'z'); });
    // The fill also covers the place of the closing zero and the integer after it, so a search for
    // the end alone would run on to 133 characters. The capacity has to stop it at 128.
    EXPECT_EQ(c.get(call), std::string(128, 'z'));

    for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
      Fail(c.request, reply);
      EXPECT_EQ(c.get(call), "");
    }
  }
}

TEST_F(CallProxy, InformationText) {
  // The buffer is much larger than the 14 bytes the record states as its size, so the real size is
  // passed to On to let the scripted host write the whole text.
  constexpr std::size_t kBuffer = 13 + 32782;
  struct Case {
    const char* name;
    std::int32_t length;
    std::string written;
    std::string expected;
  };
  // The text ends at the stated length, at the first zero or at the capacity, whichever comes
  // first: length 11 with a zero after "abc" gives "abc", and 40000 is held to 32782. A length of
  // zero or less gives an empty text. The embedded zero needs the explicit 7, or the string would
  // be built as "abc".
  const Case cases[] = {
      {"length counts", 5, "hello world", "hello"},
      {"cut at a zero", 11, std::string("abc\0def", 7), "abc"},
      {"no length", 0, "abc", ""},
      {"negative length", -3, "abc", ""},
      {"length past the capacity", 40000, std::string(32782, 'q'), std::string(32782, 'q')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    On(0x20026, [&](RecordView& r) {
      r.SetBytes(13, c.written);
      r.SetI32(9, c.length);
    }, kBuffer);
    EXPECT_EQ(call.GetInfoText(), c.expected);
    RecordView r = Only(0x20026).View();
    EXPECT_EQ(r.U32(0), 14u);  // the size it states, not the buffer's
    EXPECT_EQ(r.I32(9), 32782);
  }
  Fail(0x20026, Reply::kRefuse);
  EXPECT_EQ(call.GetInfoText(), "");
}

TEST_F(CallProxy, Commands) {
  struct Case {
    std::uint32_t request;
    std::function<bool(tRMTCall&)> send;
    bool has_record;
    std::int32_t value;
  };
  // Hanging up and releasing the line send no record at all; the other commands carry one integer
  // at 9. The values 0 and -7 must be passed on like any other.
  const Case cases[] = {
      {0x20014, [](tRMTCall& c) { return c.SetAutodial(-7); }, true, -7},
      {0x20018, [](tRMTCall& c) { return c.SendCommand18(0); }, true, 0},
      {0x2001C, [](tRMTCall& c) { return c.SetState(11); }, true, 11},
      {0x2001D, [](tRMTCall& c) { return c.Dial(200); }, true, 200},
      {0x2001E, [](tRMTCall& c) { return c.HangUp(); }, false, 0},
      {0x2001F, [](tRMTCall& c) { return c.ReleaseLine(); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "request 0x" << std::hex << c.request);
    sent.clear();
    On(c.request);
    EXPECT_TRUE(c.send(call));
    auto& s = Only(c.request);
    EXPECT_EQ(s.handle, kCall);
    ASSERT_EQ(s.has_record, c.has_record);
    if (c.has_record) {
      EXPECT_EQ(s.bytes.size(), 13u);
      EXPECT_EQ(s.View().I32(9), c.value);
    }
    // A command has no default to fall back on, so a host that throws is reported as false.
    Fail(c.request, Reply::kRaise);
    EXPECT_FALSE(c.send(call));
  }
}

DialAddressEntry Entry(std::uint8_t fill) {
  DialAddressEntry e;
  e.fill(fill);
  return e;
}

TEST_F(CallProxy, DialAddressFromTheHost) {
  const DialAddressEntry answered = Entry(0x31);
  On(0x20015, [&](RecordView& r) {
    r.SetU8(9, 0);
    r.SetBytes(10, std::string(answered.begin(), answered.end()));
  });
  const DialAddressEntry* got = call.GetDialAddress();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*got, answered);
  EXPECT_EQ(call.CachedDialAddress(), answered);
  // 9 bytes of header, one flag byte and the 401 bytes of the entry make 411. Flag 0 means that an
  // address follows.
  EXPECT_EQ(Only(0x20015).bytes.size(), 411u);

  // No dial address (non-zero byte at 9) or no answer: none, the cache kept.
  On(0x20015, [](RecordView& r) {
    r.SetU8(9, 1);
    r.Fill(10, 401, 0x99);
  });
  // The refused answer is filled with 0x99, so copying it before looking at the flag would spoil
  // the cache, which the last check would notice.
  EXPECT_EQ(call.GetDialAddress(), nullptr);
  Fail(0x20015, Reply::kRefuse);
  EXPECT_EQ(call.GetDialAddress(), nullptr);
  EXPECT_EQ(call.CachedDialAddress(), answered);
}

TEST_F(CallProxy, DialAddressToTheHostCarriesLineOrChannel) {
  struct Case {
    const char* name;
    bool state_answered;
    std::int32_t state;
    std::int32_t first;
  };
  // In states 0, 11 and 12 the first field is -1, in state 5 it is the channel. An unanswered
  // state reads as the default 0 and so counts as idle.
  const Case cases[] = {
      {"idle", true, 0, -1},         {"state 11", true, 11, -1},
      {"state 12", true, 12, -1},    {"state 5", true, 5, 42},
      {"state unknown", false, 0, -1},
  };
  // The channel answers 42 in every case, so a -1 below comes from the state and not from a
  // missing channel.
  On(0x2000D, [](RecordView& r) { r.SetI32(9, 42); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    if (c.state_answered)
      On(0x20003, [&](RecordView& r) { r.SetI32(9, c.state); });
    else
      Fail(0x20003, Reply::kRefuse);
    On(0x20016);
    DialAddressEntry entry = Entry(0x44);
    EXPECT_TRUE(call.SetDialAddress(&entry));

    DialAddressEntry expected = Entry(0x44);
    // Only the first four bytes of the entry are replaced; the rest stays 0x44. The caller's
    // entry, the cache and the record sent must all carry the same changed bytes.
    RecordView(expected.data(), expected.size()).SetI32(0, c.first);
    EXPECT_EQ(entry, expected);  // the caller's entry changed too
    EXPECT_EQ(call.CachedDialAddress(), expected);
    RecordView r = Only(0x20016).View();
    EXPECT_EQ(r.size(), 411u);
    EXPECT_EQ(r.U8(9), 0);
    EXPECT_EQ(r.Bytes(10, 401), std::string(expected.begin(), expected.end()));
  }

  // Without an entry the host is told so, and nothing else is asked.
  sent.clear();
  EXPECT_TRUE(call.SetDialAddress(nullptr));
  // One request in all: with no entry there is no first field to fill, so neither state nor
  // channel is asked. The flag byte at 9 is 1, as in the host's own answer for no address.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request, 0x20016u);
  EXPECT_EQ(sent[0].View().U8(9), 1);
  Fail(0x20016, Reply::kRefuse);
  EXPECT_FALSE(call.SetDialAddress(nullptr));
}

}  // namespace
}  // namespace roundup
