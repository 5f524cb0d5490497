// The host's answers to the module-wide requests (handle 0, and the two print
// requests): keys, activation, the current session, channel attributes, host
// parameters, the order window, printing and number checks.
#include <algorithm>

#include "host/emulator.h"
#include "host/message_layouts.h"
#include "host/request_layouts.h"
#include "host/tariff_server.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

// Takes the first rule in the model's order that fits the key and its shift value, so a narrow
// rule has to stand before a general one. With no fitting rule the key comes back as not handled,
// and the function still answers true.
bool SendKey(RequestContext& c) {
  namespace f = rq::send_key;
  c.NeedRecord(16);
  std::uint16_t key = c.rec.U16(f::kKey.offset);
  std::int32_t shift = c.rec.I32(f::kShift.offset);
  for (const KeyRule& rule : c.model.keys) {
    // A negative rule.shift fits every shift value: with -1 the rule takes shift 0 and shift 5
    // alike, while a rule with 0 takes shift 0 alone.
    if (rule.key != key || (rule.shift >= 0 && rule.shift != shift)) continue;
    // The replacement is written even when the rule leaves the key unhandled, so a rule can swap a
    // key and still pass it on.
    if (rule.replacement) c.rec.PutU16(f::kKey.offset, *rule.replacement);
    c.rec.PutU8(f::kHandled.offset, rule.handled ? 1 : 0);
    c.note = rule.handled ? "the host handles the key" : "the host passes the key on";
    return true;
  }
  c.rec.PutU8(f::kHandled.offset, 0);
  return true;
}

bool ActivationVeto(RequestContext& c) {
  c.NeedRecord(13);
  c.rec.PutI32(rq::kValueAnswer.offset, c.model.activation_veto);
  return true;
}

bool CurrentSession(RequestContext& c) {
  c.NeedRecord(13);
  if (c.model.current_session == 0) {
    c.note = "no current session";
    return false;
  }
  c.rec.PutU32(rq::kHandleAnswer.offset, c.model.current_session);
  return true;
}

bool AnswerChannelAttribute(RequestContext& c) {
  namespace f = rq::channel_attribute;
  c.NeedRecord(f::kText.offset + 1);
  std::int32_t channel = c.rec.I32(f::kChannel.offset);
  std::int32_t attribute = c.rec.I32(f::kAttribute.offset);
  std::int32_t capacity = c.rec.I32(f::kCapacity.offset);
  for (const auto& a : c.model.directory.channel_attributes) {
    if (a.channel == channel && a.attribute == attribute) {
      // A capacity of 0 or less counts as 1. Without the max, -1 would turn into the largest
      // size_t and lift the bound on the text.
      c.PutText(c.rec, f::kText, a.text, static_cast<std::size_t>(std::max(capacity, 1)));
      return true;
    }
  }
  c.note = "no such attribute";
  return false;
}

bool Parameter(RequestContext& c) {
  namespace f = rq::parameter;
  c.NeedRecord(f::kIntegerSize);
  std::int32_t id = c.rec.I32(f::kId.offset);
  // The record's limit picks the kind of parameter: up to kIntegerSize it is an integer, beyond
  // that a text with its own capacity field. The two sets are searched apart, so id 7 may exist as
  // a text and be missing as an integer.
  if (c.rec.limit() <= f::kIntegerSize) {
    auto it = c.model.integer_parameters.find(id);
    if (it == c.model.integer_parameters.end()) {
      c.note = "parameter " + std::to_string(id) + " not set";
      return false;
    }
    c.rec.PutI32(f::kInteger.offset, it->second);
    return true;
  }
  auto it = c.model.text_parameters.find(id);
  if (it == c.model.text_parameters.end()) {
    c.note = "text parameter " + std::to_string(id) + " not set";
    return false;
  }
  std::int32_t capacity = c.rec.I32(f::kCapacity.offset);
  c.PutText(c.rec, f::kText, it->second, static_cast<std::size_t>(std::max(capacity, 1)));
  return true;
}

bool WindowShown(RequestContext& c) {
  ++c.model.window_shown;
  return true;
}

bool WindowHidden(RequestContext& c) {
  ++c.model.window_hidden;
  return true;
}

// The host's print engine: it asks the module for the form's macro list and
// then for the value of every macro, while the print request is outstanding.
bool Print(RequestContext& c) {
  namespace f = rq::print;
  c.NeedRecord(17);
  PrintJob job;
  job.blank = c.rec.U32(f::kBlank.offset);
  job.form_id = c.rec.I32(f::kFormId.offset);

  namespace ml = ms::macro_list;
  constexpr std::int32_t kCapacity = 8192;
  Record list(ml::kMinimum + kCapacity + 1);
  list.SetI32(ml::kFormId.offset, job.form_id)
      .SetI32(ml::kCapacity.offset, kCapacity)
      .SetI32(ml::kAreaOffset.offset, static_cast<std::int32_t>(ml::kMinimum));
  std::vector<std::string> names;
  // If the module refuses the list, `names` stays empty and the job is still recorded, without
  // macros.
  if (c.host.Send(0, PT_MSG_MACRO_LIST, list).ok()) {
    // kCapacity goes out as the room and is read back as the length of the list. The clamp turns
    // an answer of -1 into 0 and 9000 into 8192, which keeps the read inside the area.
    std::int32_t length = std::clamp(list.I32(ml::kCapacity.offset), 0, kCapacity);
    std::string text = list.view().Text(ml::kMinimum, static_cast<std::size_t>(length) + 1);
    std::size_t pos = 0;
    // Keeps the first word of each line that begins with a percent sign. From "%SUM
    // total\r\nnote\n%NAME" the first line gives SUM, as the space at 4 makes it substr(1, 3); the
    // second is dropped, and the last gives NAME although no line end follows.
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? text.size() : end + 1;
      if (line.empty() || line[0] != '%') continue;
      std::size_t stop = line.find_first_of(" \t\r", 1);
      names.push_back(line.substr(1, stop == std::string::npos ? std::string::npos : stop - 1));
    }
  }
  namespace mv = ms::macro_value;
  constexpr std::uint32_t kRoom = 256;
  for (const std::string& name : names) {
    Record value(mv::kMinimum + mv::kValueData + kRoom);
    RecordBytes r = value.view();
    r.PutU32(mv::kBlank.offset, job.blank);
    r.PutText(mv::kName.offset, mv::kName.width, name);
    // The area length covers the value's own header and its data, kValueData + 256; the length
    // written inside that header below counts the 256 data bytes alone.
    r.PutI32(mv::kAreaLength.offset, static_cast<std::int32_t>(mv::kValueData + kRoom));
    r.PutI32(mv::kAreaOffset.offset, static_cast<std::int32_t>(mv::kMinimum));
    r.PutI32(mv::kFormId.offset, job.form_id);
    r.PutU16(mv::kMinimum + mv::kValueLength, kRoom);
    PrintedMacro macro{WireContext::Utf8(name), {}};
    // A macro that the module refuses, or whose value cannot be formatted, stays in the job with
    // an empty value.
    if (c.host.Send(0, PT_MSG_MACRO_VALUE, value).ok()) {
      RecordBytes area(value.view().data() + mv::kMinimum, mv::kValueData + kRoom);
      macro.value = FormatTypedValue(area).value_or("");
    }
    job.macros.push_back(std::move(macro));
  }
  c.note = "printed form " + std::to_string(job.form_id) + " with " +
           std::to_string(job.macros.size()) + " macros";
  // The move has to come after the note, which still counts job.macros.
  c.model.prints.push_back(std::move(job));
  return true;
}

// Records the job without asking the module for macros; form_only tells it from a job of Print
// that found none.
bool PrintForm(RequestContext& c) {
  c.NeedRecord(17);
  PrintJob job;
  job.blank = c.rec.U32(rq::print::kBlank.offset);
  job.form_id = c.rec.I32(rq::print::kFormId.offset);
  job.form_only = true;
  c.model.prints.push_back(job);
  return true;
}

// -1 for a number that is complete already (it begins with a dialling code of
// the directory, trunk prefix included) or is a special number of a code; the
// default (0) for a bare number. The description's own checks come first.
std::int32_t NumberCheckOf(const ExchangeModel& model, const std::string& number) {
  const Directory& d = model.directory;
  if (auto it = d.number_checks.find(number); it != d.number_checks.end()) return it->second;
  for (const DiallingCode& code : d.codes) {
    // An empty code would be a prefix of every number, hence the first test. With code 8495 the
    // number 84951234567 gives -1.
    if (!code.code.empty() && number.compare(0, code.code.size(), code.code) == 0) return -1;
    // Special numbers have to match in whole, unlike the codes: a list 01,02 gives -1 for 02 but
    // not for 021.
    for (const std::string& list : code.special)
      for (const std::string& special : SplitCommaList(list))
        if (!special.empty() && special == number) return -1;
  }
  return d.number_check_default;
}

bool CheckNumber(RequestContext& c) {
  namespace f = rq::check_number;
  c.NeedRecord(78);
  std::string number = WireContext::GetText(c.rec, f::kText);
  c.rec.PutI32(f::kValue.offset, NumberCheckOf(c.model, number));
  return true;
}

}  // namespace

void AddModuleRequests(RequestTable& t) {
  t[PT_REQ_SEND_KEY] = SendKey;
  t[PT_REQ_ACTIVATION_VETO] = ActivationVeto;
  t[PT_REQ_CURRENT_SESSION] = CurrentSession;
  // Request and function names part ways here and at PT_REQ_NAME_QUERY: the text query reads a
  // channel attribute, and the name query checks a number.
  t[PT_REQ_TEXT_QUERY] = AnswerChannelAttribute;
  t[PT_REQ_PARAMETER] = Parameter;
  t[PT_REQ_WINDOW_SHOWN] = WindowShown;
  t[PT_REQ_WINDOW_HIDDEN] = WindowHidden;
  t[PT_REQ_PRINT] = Print;
  t[PT_REQ_PRINT_FORM] = PrintForm;
  t[PT_REQ_NAME_QUERY] = CheckNumber;
}

}  // namespace roundup::host
