// The host's answers to the blank requests: the order's number and times, the
// calls and the connection of a blank, messages to show, the commands that
// archive, annul, postpone, execute or duplicate an order, the blank's tariff
// error, zone, calling number, host time and tariff key.
#include "host/emulator.h"
#include "host/request_layouts.h"

namespace roundup::host {
namespace {

template <typename Serve>
RequestHandler OnBlank(std::uint32_t size, Serve serve) {
  return [size, serve](RequestContext& c) -> bool {
    if (size) c.NeedRecord(size);
    HostBlank* blank = c.model.FindBlank(c.handle);
    if (!blank) {
      c.note = "unknown blank " + std::to_string(c.handle);
      return false;
    }
    return serve(c, *blank);
  };
}

bool ShowMessage(RequestContext& c, HostBlank& blank) {
  namespace f = rq::show_message;
  std::int32_t bytes = c.rec.I32(f::kLength.offset);
  std::string text = WireContext::GetText(c.rec, f::kText);
  if (bytes != static_cast<std::int32_t>(WireContext::Wire(text).size()) + 1 && bytes != 256)
    c.host.AddViolation("0x3000A: length field " + std::to_string(bytes) + " for a text of " +
                        std::to_string(WireContext::Wire(text).size()) + " bytes");
  blank.messages.push_back(text);
  c.note = "shown: " + text;
  return true;
}

bool PartyCall(RequestContext& c, HostBlank& blank) {
  namespace f = rq::blank_call;
  char letter = static_cast<char>(c.rec.U8(f::kLetter.offset));
  auto it = blank.calls.find(letter);
  if (it == blank.calls.end() || it->second == 0) {
    c.note = std::string("no call as party ") + letter;
    return false;
  }
  c.rec.PutU32(f::kCall.offset, it->second);
  return true;
}

// The host copies the order: the module's field text of the blank becomes a
// new blank of the same session, which the module creates (object message 2)
// before the request is answered with its handle.
bool Duplicate(RequestContext& c, HostBlank& blank) {
  ++blank.duplicate_requests;
  Handle answer = blank.duplicate_answer;
  if (answer == 0) {
    std::optional<std::string> text = c.host.ReadFieldText(blank.module_handle);
    if (!text) {
      c.note = "the module gave no field text to copy";
      return false;
    }
    Handle copy_handle = c.model.blanks.rbegin()->first + 1;
    HostBlank copy;
    copy.host_handle = copy_handle;
    copy.session = blank.session;
    copy.key_low = static_cast<std::int32_t>(copy_handle);
    copy.key_high = blank.key_high;
    copy.zone = blank.zone;
    copy.stored_text = *text;
    c.model.blanks.emplace(copy_handle, std::move(copy));
    CreatedBlank created = c.host.CreateBlank(copy_handle);
    if (!created.ok()) {
      c.note = "the module refused the copy";
      return false;
    }
    answer = created.module_handle;
    c.note = "copied as blank " + std::to_string(copy_handle);
  }
  c.rec.PutU32(rq::kHandleAnswer.offset, answer);
  return true;
}

// Archive, annul and postpone: the host's store takes the state, and a host
// that lets go of closed orders releases the blank after the message.
RequestHandler Close(std::int32_t state, int HostBlank::*counter, const char* what) {
  return OnBlank(0, [state, counter, what](RequestContext& c, HostBlank& b) {
    ++(b.*counter);
    b.state = state;
    c.note = what;
    if (b.release_when_closed) c.host.ReleaseAfterMessage(b.module_handle);
    return true;
  });
}

}  // namespace

void AddBlankRequests(RequestTable& t) {
  t[PT_REQ_BLANK_ORDER_NUMBER] = OnBlank(13, [](RequestContext& c, HostBlank& b) {
    if (b.order_number < 0) return false;
    c.rec.PutI32(rq::kValueAnswer.offset, b.order_number);
    return true;
  });
  t[PT_REQ_BLANK_ORDER_TIME] = OnBlank(17, [](RequestContext& c, HostBlank& b) {
    c.rec.PutF64(rq::kDateTimeAnswer.offset, b.order_time != 0 ? b.order_time : c.host.clock().now());
    return true;
  });
  t[PT_REQ_BLANK_SHOW_MESSAGE] = OnBlank(274, ShowMessage);
  t[PT_REQ_BLANK_CALL] = OnBlank(14, PartyCall);
  t[PT_REQ_BLANK_CONNECTION] = OnBlank(13, [](RequestContext& c, HostBlank& b) {
    if (b.connection == 0) {
      c.note = "the blank has no connection";
      return false;
    }
    c.rec.PutU32(rq::kHandleAnswer.offset, b.connection);
    return true;
  });
  t[PT_REQ_BLANK_ARCHIVE] = Close(5, &HostBlank::archive_requests, "the order is archived");
  t[PT_REQ_BLANK_ANNUL] = Close(6, &HostBlank::annul_requests, "the order is annulled");
  t[PT_REQ_BLANK_POSTPONE] = Close(1, &HostBlank::postpone_requests, "the order is postponed");
  // Executing an order gives the blank a connection of the switch; the host
  // then has it prepare the dialling, once the module is back from its message.
  t[PT_REQ_BLANK_EXECUTE] = OnBlank(0, [](RequestContext& c, HostBlank& b) {
    ++b.execute_requests;
    if (!c.model.FindConnection(b.connection)) {
      const Handle handle = c.model.NewHandle();
      c.model.connections[handle].handle = handle;
      b.connection = handle;
      c.note = "connection " + std::to_string(handle) + " given";
    }
    if (b.module_handle) c.host.QueueEvent(b.module_handle, PT_MSG_BLANK_PREPARE_DIAL);
    return true;
  });
  t[PT_REQ_BLANK_DUPLICATE] = OnBlank(13, Duplicate);
  t[PT_REQ_BLANK_TARIFF_ERROR] = OnBlank(13, [](RequestContext& c, HostBlank& b) {
    std::int32_t status = 0;
    if (b.tariff_error) {
      status = *b.tariff_error;
    } else if (auto it = c.model.tariff.last_status.find({b.key_low, b.key_high});
               it != c.model.tariff.last_status.end()) {
      status = it->second;
    }
    c.rec.PutI32(rq::kValueAnswer.offset, status);
    return true;
  });
  t[PT_REQ_BLANK_ZONE] = OnBlank(13, [](RequestContext& c, HostBlank& b) {
    c.rec.PutI32(rq::kValueAnswer.offset, b.zone);
    return true;
  });
  t[PT_REQ_BLANK_NUMBER_A] = OnBlank(82, [](RequestContext& c, HostBlank& b) {
    std::int32_t room = c.rec.I32(rq::number_a::kRoom.offset);
    c.PutText(c.rec, rq::number_a::kText, b.number_a,
              static_cast<std::size_t>(std::clamp(room, 1, 64)));
    return true;
  });
  t[PT_REQ_BLANK_HOST_TIME] = OnBlank(17, [](RequestContext& c, HostBlank& b) {
    c.rec.PutF64(rq::kDateTimeAnswer.offset, b.host_time != 0 ? b.host_time : c.host.clock().now());
    return true;
  });
  t[PT_REQ_BLANK_TARIFF_KEY] = OnBlank(25, [](RequestContext& c, HostBlank& b) {
    namespace f = rq::tariff_key;
    c.rec.PutI32(f::kLow.offset, b.key_low);
    c.rec.PutI32(f::kHigh.offset, b.key_high);
    return true;
  });
}

}  // namespace roundup::host
