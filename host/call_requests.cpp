// The host's answers to the call requests: every attribute of a call of the
// switch, its dial address and tariff counters, and the commands the module
// gives a call (state, autodial value, dialling, hanging up, releasing).
#include <algorithm>

#include "host/emulator.h"
#include "host/request_layouts.h"

namespace roundup::host {
namespace {

// The number in a dial address entry: a counted text of at most 32 characters.
constexpr std::size_t kEntryNumber = 12;
constexpr std::size_t kEntryNumberWidth = 32;

// Leaves the note before returning null, so a caller only has to return false for the request to
// go unanswered with its reason told.
Call* Find(RequestContext& c) {
  Call* call = c.model.FindCall(c.handle);
  if (!call) c.note = "unknown call " + std::to_string(c.handle);
  return call;
}

// The record size is demanded before the call is looked up, and write runs only for a known call.
// The handler then answers true whatever write did, so a getter with nothing to give must say so
// inside the record, as the dial address does with its flag.
template <typename Write>
RequestHandler Getter(std::uint32_t size, Write write) {
  return [size, write](RequestContext& c) {
    c.NeedRecord(size);
    Call* call = Find(c);
    if (!call) return false;
    write(c, *call);
    return true;
  };
}

// Takes a plain function pointer, so the lambdas passed in must capture nothing.
RequestHandler IntGetter(std::int32_t (*value)(const Call&)) {
  return Getter(13, [value](RequestContext& c, Call& call) {
    c.rec.PutI32(rq::kValueAnswer.offset, value(call));
  });
}

RequestHandler TextGetter(const std::string Call::*text) {
  return Getter(146, [text](RequestContext& c, Call& call) {
    // The module states its own room here. The clamp turns 0 or a negative value into 1 and 500
    // into 128, which also keeps the cast to size_t from wrapping.
    std::int32_t capacity = c.rec.I32(rq::call_text::kCapacity.offset);
    c.PutText(c.rec, rq::call_text::kText, call.*text,
              static_cast<std::size_t>(std::clamp(capacity, 1, 128)));
  });
}

// Unlike Getter, a size of 0 skips the record check. Hanging up and releasing the line use that,
// since they read nothing from a record.
template <typename Apply>
RequestHandler Command(std::uint32_t size, Apply apply) {
  return [size, apply](RequestContext& c) {
    if (size) c.NeedRecord(size);
    Call* call = Find(c);
    if (!call) return false;
    apply(c, *call);
    return true;
  };
}

// The record has no fixed size, so only the part before the text is demanded. The length field
// serves twice: the module's capacity on the way in, the bytes written on the way out.
bool InfoText(RequestContext& c) {
  namespace f = rq::info_text;
  c.NeedRecord(f::kTextOffset);
  Call* call = Find(c);
  if (!call) return false;
  std::int32_t capacity = c.rec.I32(f::kLength.offset);
  std::string wire = WireContext::Wire(call->info);
  // An unsigned subtraction: it relies on the record reaching at least kTextOffset, which the
  // check at the top asks for.
  std::size_t room = c.rec.limit() - f::kTextOffset;
  // The smaller of the stated capacity and the real room wins: capacity 200 with 100 bytes left
  // gives 100. A negative capacity counts as 0, and then no text is written.
  std::size_t limit = std::min(static_cast<std::size_t>(std::max(capacity, 0)), room);
  // With this fault switched on, a 5-byte text with a limit of 20 is filled up with '#' to 20
  // bytes, leaving no spare byte. The max keeps a longer text from being shortened here; the next
  // line cuts it.
  if (c.host.faults().unterminated_texts) wire.resize(std::max(wire.size(), limit), '#');
  std::size_t n = std::min(wire.size(), limit);
  c.rec.PutBytes(f::kTextOffset, wire.data(), n);
  // Overwrites the capacity, so it must come after the capacity has been read.
  c.rec.PutI32(f::kLength.offset, static_cast<std::int32_t>(n));
  return true;
}

}  // namespace

void AddCallRequests(RequestTable& t) {
  t[PT_REQ_CALL_STATE] = IntGetter([](const Call& c) { return c.state; });
  t[PT_REQ_CALL_PHASE] = Getter(13, [](RequestContext& c, Call& call) {
    c.rec.PutU8(rq::kByteAnswer.offset, call.phase);
  });
  t[PT_REQ_CALL_INDICATOR] = Getter(13, [](RequestContext& c, Call& call) {
    c.rec.PutU8(rq::kByteAnswer.offset, call.report_indicator);
  });
  t[PT_REQ_CALL_PARTY] = Getter(13, [](RequestContext& c, Call& call) {
    c.rec.PutU8(rq::kLetterAnswer.offset, static_cast<std::uint8_t>(call.party));
  });
  t[PT_REQ_CALL_VALUE_C] = IntGetter([](const Call& c) { return c.value_c; });
  // A time of 0 means none was set, and the host clock's present time is given instead.
  t[PT_REQ_CALL_TIME] = Getter(17, [](RequestContext& c, Call& call) {
    c.rec.PutF64(rq::kDateTimeAnswer.offset, call.time != 0 ? call.time : c.host.clock().now());
  });
  t[PT_REQ_CALL_CHANNEL] = IntGetter([](const Call& c) { return c.channel; });
  t[PT_REQ_CALL_NUMBER] = TextGetter(&Call::number);
  t[PT_REQ_CALL_VALUE_F] = IntGetter([](const Call& c) { return c.value_0f; });
  t[PT_REQ_CALL_VALUE_10] = IntGetter([](const Call& c) { return c.value_10; });
  t[PT_REQ_CALL_AUTODIAL] = IntGetter([](const Call& c) { return c.autodial; });
  t[PT_REQ_CALL_SET_AUTODIAL] = Command(13, [](RequestContext& c, Call& call) {
    call.autodial = c.rec.I32(rq::kValueAsk.offset);
  });
  t[PT_REQ_CALL_DIAL_ADDRESS] = Getter(411, [](RequestContext& c, Call& call) {
    namespace f = rq::dial_address;
    // Having no address is still an answered request: flag 1 tells the module so, and the entry
    // bytes are left as they were.
    if (!call.dial_address) {
      c.rec.PutU8(f::kFlag.offset, 1);
      c.note = "the call has no dial address";
      return;
    }
    c.rec.PutU8(f::kFlag.offset, 0);
    std::vector<std::uint8_t> entry = *call.dial_address;
    // Works on a copy, so the stored address keeps its length. A shorter one is filled with zeros,
    // a longer one cut, and PutBytes has exactly kEntrySize bytes to read.
    entry.resize(f::kEntrySize, 0);
    c.rec.PutBytes(f::kEntry.offset, entry.data(), f::kEntrySize);
  });
  t[PT_REQ_CALL_SET_DIAL_ADDR] = Command(411, [](RequestContext& c, Call& call) {
    namespace f = rq::dial_address;
    // A set flag clears the address only; call.number keeps the last number.
    if (c.rec.U8(f::kFlag.offset) != 0) {
      call.dial_address.reset();
      c.note = "dial address cleared";
      return;
    }
    // Stored before the channel is checked, so a wrong channel is recorded as a violation but the
    // address still takes effect.
    call.dial_address = c.rec.Copy(f::kEntry.offset, f::kEntrySize);
    // An idle or released call is dialled on any channel (-1), a live one on
    // its own.
    const std::int32_t channel = c.rec.I32(f::kEntry.offset);
    const bool ended = call.state == kCallStateIdle || call.state == kCallStateReleased ||
                       call.state == kCallStateCleared;
    // A ringing call on channel 4 must name 4; once released it must name -1, although hanging up
    // leaves call.channel at 4.
    const std::int32_t expected = ended ? -1 : call.channel;
    if (channel != expected)
      c.host.AddViolation("0x20016: entry channel " + std::to_string(channel) + " for a call in state " +
                          std::to_string(call.state) + ", expected " + std::to_string(expected));
    call.number = WireContext::Utf8(c.rec.Counted(f::kEntry.offset + kEntryNumber, kEntryNumberWidth));
    c.note = "the call's number is now " + call.number;
  });
  t[PT_REQ_CALL_COMMAND_18] = Command(13, [](RequestContext& c, Call& call) {
    call.commands.push_back(c.rec.I32(rq::kValueAsk.offset));
  });
  t[PT_REQ_CALL_INCOMING] = IntGetter([](const Call& c) { return c.incoming ? 1 : 0; });
  // The value is taken as it comes; phase and channel do not follow it.
  t[PT_REQ_CALL_SET_STATE] = Command(13, [](RequestContext& c, Call& call) {
    call.state = c.rec.I32(rq::kValueAsk.offset);
  });
  // Dialling seizes a channel for a call that has none, and it rings.
  t[PT_REQ_CALL_DIAL] = Command(13, [](RequestContext& c, Call& call) {
    call.dials.push_back(c.rec.I32(rq::kValueAsk.offset));
    // With next_channel at 7, a call on -1 gets 7 and the next such call 8. Dialling again keeps
    // the channel already held.
    if (call.channel < 0) call.channel = c.model.next_channel++;
    call.state = kCallStateRinging;
    call.phase = 0;
    c.note = "dialled on channel " + std::to_string(call.channel) + ", ringing";
  });
  // The switch releases a call that is hung up and tells its blank, once the
  // module is back from the message it is working on.
  t[PT_REQ_CALL_HANG_UP] = Command(0, [](RequestContext& c, Call& call) {
    call.hung_up = true;
    call.state = kCallStateReleased;
    call.phase = 0;
    // This end time is what the tariff counters request reports afterwards.
    call.counters.end = c.host.clock().now();
    LeaveUserConferences(c.host, c.model, call.channel);
    // A call without a blank, or whose blank has no module handle yet, is released without any
    // event.
    if (HostBlank* blank = c.model.FindBlankOfCall(call.handle); blank && blank->module_handle) {
      c.host.QueueEvent(blank->module_handle, PT_MSG_BLANK_CALL_RELEASED, call.handle);
      c.note = "released; the blank is told afterwards";
    }
  });
  t[PT_REQ_CALL_RELEASE_LINE] = Command(0, [](RequestContext& c, Call& call) {
    call.line_released = true;
    ++call.line_releases;
    c.note = "line of channel " + std::to_string(call.channel) + " released";
    // Must run while the channel is still known: the next line sets it to -1, after which the
    // conferences could not be searched for it.
    LeaveUserConferences(c.host, c.model, call.channel);
    call.channel = -1;
    call.state = kCallStateIdle;
    call.phase = 0;
  });
  t[PT_REQ_CALL_TEXT] = TextGetter(&Call::text);
  t[PT_REQ_CALL_VALUE_A] = IntGetter([](const Call& c) { return c.value_a; });
  t[PT_REQ_CALL_CLI] = TextGetter(&Call::caller_number);
  t[PT_REQ_CALL_TARIFF_COUNTERS] = Getter(33, [](RequestContext& c, Call& call) {
    namespace f = rq::tariff_counters;
    c.rec.PutI32(f::kUnused.offset, call.counters.unused);
    c.rec.PutI32(f::kCallValue.offset, call.counters.value);
    c.rec.PutF64(f::kCallEnd.offset, call.counters.end);
    c.rec.PutF64(f::kCallStart.offset, call.counters.start);
  });
  // Entered directly because its size check and its length answer do not fit Getter's fixed record
  // size.
  t[PT_REQ_CALL_INFO_TEXT] = InfoText;
}

}  // namespace roundup::host
