/*
 * Builds the records the host sends to the module and reads the answers back out of them. A
 * builder sizes the record for the fields and for any room the module needs to answer, fills in
 * the asking fields and returns it by value. The module answers into the same record, so the
 * readers in the second half are meant for a record that has been through the call. Offsets come
 * mostly from the layout tables, while a few short records have their size written out here.
 */
#include "host/messages.h"

#include <algorithm>

#include "host/message_layouts.h"
#include "host/wire_format.h"

namespace roundup::host::msg {

// The value takes bytes 9 to 12, so `size` must be at least 13.
Record Int32(std::int32_t value, std::size_t size) {
  Record r(size);
  r.SetI32(ms::kValueIn.offset, value);
  return r;
}

// Nine leading bytes and the int32 answer at 9 make 13.
Record Answer() { return Record(13); }

Record Letter(char letter) {
  // The letter needs one byte, but the int32 answer comes back at the same offset 9, so the record
  // has to reach 13.
  Record r(13);
  r.view().PutU8(ms::kLetterIn.offset, static_cast<std::uint8_t>(letter));
  return r;
}

Record Call(std::uint32_t call) {
  Record r(13);
  r.view().PutU32(ms::kCallIn.offset, call);
  return r;
}

Record CallState(std::uint32_t call, std::int32_t state) {
  Record r(17);
  r.view().PutU32(ms::kCallIn.offset, call);
  r.SetI32(ms::call_state::kValue.offset, state);
  return r;
}

Record GetProperty(std::int32_t id, std::int32_t room) {
  namespace p = ms::property;
  // A negative room adds no bytes, though the field still carries it as given. With room 100 the
  // record has 121 bytes and the data area starts at 21.
  Record r(p::kMinimum + static_cast<std::size_t>(std::max(room, 0)));
  r.SetI32(p::kId.offset, id).SetI32(p::kRoom.offset, room);
  r.SetI32(p::kDataOffset.offset, static_cast<std::int32_t>(p::kMinimum));
  return r;
}

Record SetProperty(std::int32_t id, std::string_view data) {
  namespace p = ms::property;
  Record r(p::kMinimum + data.size());
  // On a set, the room field holds the exact length of the data: four bytes make a record of 25
  // with length 4 and offset 21.
  r.SetI32(p::kId.offset, id).SetI32(p::kRoom.offset, static_cast<std::int32_t>(data.size()));
  r.SetI32(p::kDataOffset.offset, static_cast<std::int32_t>(p::kMinimum));
  r.view().PutBytes(p::kMinimum, data.data(), data.size());
  return r;
}

Record TranslateNumber(std::string_view number) {
  namespace t = ms::translate;
  Record r(t::kMinimum);
  // The length byte at 9 and 64 characters fill bytes 9 to 73, right up to the first answer at 74.
  r.view().PutCounted(t::kNumber.offset, t::kNumber.width, number);
  return r;
}

Record KindText(std::int32_t kind) {
  Record r(ms::kind_text::kMinimum);
  r.SetI32(ms::kind_text::kKind.offset, kind);
  return r;
}

Record PartyText(std::int32_t kind, char letter) {
  namespace p = ms::party_text;
  Record r(p::kMinimum);
  r.SetI32(p::kKind.offset, kind);
  r.view().PutU8(p::kLetter.offset, static_cast<std::uint8_t>(letter));
  return r;
}

Record DialAddresses(char letter) {
  // The size is fixed at room for 11 entries: 14 + 11 * 401 = 4425. The letter at 9 lies just
  // before the entry count at 10.
  Record r(ms::dial_list::kMinimum);
  r.view().PutU8(ms::dial_list::kLetter.offset, static_cast<std::uint8_t>(letter));
  return r;
}

Record TalkEnded(std::int32_t kind, std::uint8_t value) {
  Record r(14);
  r.SetI32(ms::talk_ended::kKind.offset, kind);
  r.view().PutU8(ms::talk_ended::kValue.offset, value);
  return r;
}

Record UserConference(std::int32_t conference, std::uint8_t flag,
                      const std::vector<std::int32_t>& channels) {
  namespace u = ms::user_conference;
  // No channels still give the minimum of 22 bytes; three give 18 + 4 * 3 = 30.
  Record r(std::max<std::size_t>(u::kMinimum, u::kValues.offset + 4 * channels.size()));
  r.SetI32(u::kValue.offset, conference);
  r.view().PutU8(u::kFlag.offset, flag);
  r.SetI32(u::kCount.offset, static_cast<std::int32_t>(channels.size()));
  for (std::size_t i = 0; i < channels.size(); ++i) r.SetI32(u::kValues.offset + 4 * i, channels[i]);
  return r;
}

Record MacroValue(std::uint32_t blank, std::string_view name, std::int32_t form_id,
                  std::uint16_t room) {
  namespace m = ms::macro_value;
  // The value area follows the fixed part and opens with a kind byte and a 16-bit length. Room 255
  // gives an area of 258 bytes and a record of 324.
  Record r(m::kMinimum + m::kValueData + room);
  RecordBytes v = r.view();
  v.PutU32(m::kBlank.offset, blank);
  v.PutText(m::kName.offset, m::kName.width, name);
  v.PutI32(m::kAreaLength.offset, static_cast<std::int32_t>(m::kValueData + room));
  v.PutI32(m::kAreaOffset.offset, static_cast<std::int32_t>(m::kMinimum));
  v.PutI32(m::kFormId.offset, form_id);
  // The room is stated a second time inside the area, in its length field at 67, and there it
  // leaves out the three leading bytes.
  v.PutU16(m::kMinimum + m::kValueLength, room);
  return r;
}

Record PrintForms(std::int32_t room_bytes) {
  namespace p = ms::print_forms;
  // The minimum of 14 already includes the first byte of the ids at 13, hence the minus one: room
  // 40 gives 53 bytes and room 0 gives 14.
  Record r(p::kMinimum - 1 + static_cast<std::size_t>(std::max(room_bytes, 1)));
  r.SetI32(p::kBytes.offset, room_bytes);
  return r;
}

Record MacroList(std::int32_t form_id, std::int32_t capacity) {
  namespace m = ms::macro_list;
  // The extra byte leaves place for a closing zero after a text that fills the capacity.
  Record r(m::kMinimum + static_cast<std::size_t>(std::max(capacity, 0)) + 1);
  r.SetI32(m::kFormId.offset, form_id).SetI32(m::kCapacity.offset, capacity);
  r.SetI32(m::kAreaOffset.offset, static_cast<std::int32_t>(m::kMinimum));
  return r;
}

namespace {
// Puts `text` behind the fixed part and points the length and offset fields at it. "abc" with a
// minimum of 21 gives 25 bytes, length 3 and offset 21; the spare last byte is not counted in the
// length. For an empty text neither field is written.
Record WithData(std::size_t minimum, const Field& length, std::uint32_t offset_field,
                std::string_view text) {
  Record r(minimum + text.size() + 1);
  if (!text.empty()) {
    r.SetI32(length.offset, static_cast<std::int32_t>(text.size()));
    r.SetI32(offset_field, static_cast<std::int32_t>(minimum));
    r.view().PutBytes(minimum, text.data(), text.size());
  }
  return r;
}
}  // namespace

Record ShowStored(std::string_view text) {
  namespace s = ms::stored_blank;
  return WithData(s::kShowMinimum, s::kShowData, s::kShowData.aux, text);
}

Record DescribeStored(std::string_view text) {
  namespace s = ms::stored_blank;
  return WithData(s::kDescribeMinimum, s::kDescribeData, s::kDescribeData.aux, text);
}

std::int32_t AnswerInt(const Record& r) {
  // The view is taken on a copy because `r` is const; the temporary lasts until the value has been
  // read.
  return Record(r).view().I32(ms::kValueOut.offset);
}

std::string PropertyData(const Record& r) {
  namespace p = ms::property;
  // `v` looks into `copy`, so the copy needs a name and must outlive it.
  Record copy = r;
  RecordBytes v = copy.view();
  std::int32_t n = v.I32(p::kRoom.offset);
  std::int32_t at = v.I32(p::kDataOffset.offset);
  // Length and offset may have been changed by the module, so they are checked against the record
  // before the copy. An empty string can thus mean either no data or an area that does not fit.
  if (n < 0 || at <= 0 || !v.Fits(static_cast<std::size_t>(at), static_cast<std::size_t>(n)))
    return {};
  auto bytes = v.Copy(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
  return std::string(bytes.begin(), bytes.end());
}

// `offset` is that of the length byte, so an answer of TranslateNumber is read with 74 or 139 and
// 64 characters.
std::string CountedAt(const Record& r, std::size_t offset, std::size_t chars) {
  return Record(r).view().Counted(offset, chars);
}

std::optional<std::string> TypedValue(const Record& r) {
  namespace m = ms::macro_value;
  Record copy = r;
  RecordBytes v = copy.view();
  std::int32_t n = v.I32(m::kAreaLength.offset);
  std::int32_t at = v.I32(m::kAreaOffset.offset);
  // Three bytes are the least an area can have: the kind byte and the 16-bit length.
  if (n < 3 || at <= 0 || !v.Fits(static_cast<std::size_t>(at), static_cast<std::size_t>(n)))
    return std::nullopt;
  // The new view begins at the area, so offsets inside it count from 0.
  return FormatTypedValue(RecordBytes(v.data() + at, static_cast<std::size_t>(n)));
}

std::string MacroListText(const Record& r) {
  namespace m = ms::macro_list;
  Record copy = r;
  RecordBytes v = copy.view();
  std::int32_t at = v.I32(m::kAreaOffset.offset);
  if (at <= 0 || static_cast<std::size_t>(at) >= v.limit()) return {};
  // The capacity field is not consulted; the end of the record is what bounds the text.
  return v.Text(static_cast<std::size_t>(at), v.limit() - static_cast<std::size_t>(at));
}

std::string Description(const Record& r) {
  namespace s = ms::stored_blank;
  // The width leaves out the closing zero, so 1029 bytes are allowed, from 9 up to the length
  // field at 1038.
  return Record(r).view().Text(s::kDescription.offset, s::kDescription.width + 1);
}

}  // namespace roundup::host::msg
