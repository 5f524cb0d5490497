/*
 * Turns a record's bytes into transcript lines of the form "name = value", guided by a Layout.
 * DecodeFields hands a copy of the bytes to Decode, which walks the fields for one direction and
 * has Value format each. Value calls Decode again for entry tables and embedded queries, passing
 * nested lines back through extra, so they land below their parent's line. A range error is caught
 * per field, so one bad field does not stop the rest.
 */
#include "host/record_decoder.h"

#include <algorithm>
#include <cstdio>

#include "host/catalog.h"
#include "host/field_text_notes.h"
#include "host/query_layouts.h"
#include "host/record_bytes.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

constexpr std::size_t kShownText = 160;  // longer texts are shortened in transcripts

std::string Shorten(std::string cp1251) {
  // The limit counts bytes before quoting. A 200-byte text shows its first 160 and then "... (200
  // bytes)", which is why the total is saved before the resize.
  if (cp1251.size() <= kShownText) return Quote(cp1251);
  std::size_t total = cp1251.size();
  cp1251.resize(kShownText);
  return Quote(cp1251) + "... (" + std::to_string(total) + " bytes)";
}

bool Shown(Dir field, Dir side) { return field == Dir::kBoth || field == side; }

// Value reads the property id here for every kPropertyData field, so a layout using that kind must
// keep a 4-byte id at this offset.
constexpr std::size_t property_id_offset = 9;

// An area's bytes up to its first zero.
std::string ZeroEnded(const RecordBytes& area) {
  auto bytes = area.Copy(0, area.limit());
  std::string text(bytes.begin(), bytes.end());
  if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

// A property's value by its type: date-times (2, 16), an amount as a double (13),
// texts (7, 11, 12), a duration with its party letter (17, 18), else an integer.
std::string FormatPropertyValue(std::int32_t id, const RecordBytes& v) {
  // Testing the length before each read gives a note naming the short value; a throw would reach
  // Decode and show only "(outside the record)".
  const std::size_t n = v.limit();
  switch (id) {
    case 2:
    case 16:
      return n >= 8 ? FormatDateTime(v.F64(0)) : "(short date-time)";
    case 13: {
      if (n < 8) return "(short amount)";
      char text[64];
      // A very large double, such as 1e100, needs more than 64 characters; snprintf cuts it off
      // and still terminates it.
      std::snprintf(text, sizeof text, "%.4f", v.F64(0));
      return text;
    }
    case 7:
    case 11:
    case 12:
      return Shorten(ZeroEnded(v));
    case 17:
    case 18: {
      if (n < 5) return "(short party duration)";
      // The letter follows the 4-byte seconds, hence the minimum of 5. Seconds 90 and letter byte
      // 0x41 give "90 s, party A".
      std::uint8_t letter = v.U8(4);
      return std::to_string(v.I32(0)) + " s, party " +
             (letter >= 0x20 && letter < 0x7F ? std::string(1, static_cast<char>(letter))
                                              : "byte " + std::to_string(letter));
    }
    case 14:
      return n >= 4 ? BlankStateText(v.I32(0)) : "(short integer)";
    default:
      return n >= 4 ? std::to_string(v.I32(0)) : "(short integer)";
  }
}

// Declared ahead because Value and Decode call each other.
std::string Value(const RecordBytes& r, const Field& f, Dir side, int indent,
                  std::vector<std::string>& extra);

void Decode(const Layout& layout, const RecordBytes& r, Dir side, int indent,
            std::vector<std::string>& out) {
  std::string pad(static_cast<std::size_t>(indent), ' ');
  for (const Field& f : layout.fields) {
    if (!Shown(f.dir, side)) continue;
    std::vector<std::string> extra;
    std::string v;
    try {
      v = Value(r, f, side, indent + 2, extra);
    } catch (const RecordRangeError&) {
      v = "(outside the record)";
    }
    // Nested lines already exist by now but go after their parent. Those gathered before a throw
    // are kept too.
    out.push_back(pad + f.name + " = " + v);
    out.insert(out.end(), extra.begin(), extra.end());
  }
}

std::string Value(const RecordBytes& r, const Field& f, Dir side, int indent,
                  std::vector<std::string>& extra) {
  switch (f.kind) {
    case FieldKind::kByte:
      return std::to_string(r.U8(f.offset));
    case FieldKind::kLetter: {
      std::uint8_t b = r.U8(f.offset);
      if (b >= 0x20 && b < 0x7F) return std::string("'") + static_cast<char>(b) + "'";
      return "byte " + std::to_string(b);
    }
    case FieldKind::kU16:
      return std::to_string(r.U16(f.offset));
    case FieldKind::kI32:
      return std::to_string(r.I32(f.offset));
    case FieldKind::kHandle:
      return std::to_string(r.U32(f.offset));
    case FieldKind::kMoney:
      return FormatMoney(r.I64(f.offset));
    case FieldKind::kDateTime:
      return FormatDateTime(r.F64(f.offset));
    case FieldKind::kText: {
      // One byte is added for the terminator, then the width is cut to what the record has left:
      // offset 20, width 15 and limit 30 give min(16, 10) = 10. An offset beyond the limit gives
      // width 0, and Text still throws.
      std::size_t width = std::min<std::size_t>(f.width + 1, r.limit() - std::min(r.limit(), std::size_t{f.offset}));
      return Shorten(r.Text(f.offset, width));
    }
    case FieldKind::kCounted:
      return Shorten(r.Counted(f.offset, f.width));
    case FieldKind::kBytes: {
      auto bytes = r.Copy(f.offset, f.width);
      std::size_t nonzero = static_cast<std::size_t>(
          std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; }));
      return std::to_string(f.width) + " bytes, " + std::to_string(nonzero) + " not zero";
    }
    case FieldKind::kLengthText: {
      std::int32_t n = r.I32(f.aux);
      if (n < 0 || !r.Fits(f.offset, static_cast<std::size_t>(n)))
        return "(length " + std::to_string(n) + " beyond the record)";
      // Exactly n bytes are taken, embedded zeros included, unlike area text, which stops at the
      // first zero.
      auto bytes = r.Copy(f.offset, static_cast<std::size_t>(n));
      return Shorten(std::string(bytes.begin(), bytes.end()));
    }
    case FieldKind::kAreaText:
    case FieldKind::kPropertyData: {
      std::int32_t n = r.I32(f.offset);
      std::int32_t at = r.I32(f.aux);
      // Ruling out negative values here keeps the casts to size_t below from turning them into
      // huge numbers.
      if (n <= 0 || at <= 0) return "(none)";
      if (!r.Fits(static_cast<std::size_t>(at), static_cast<std::size_t>(n)))
        return "(area " + std::to_string(at) + "+" + std::to_string(n) + " beyond the record)";
      RecordBytes area(r.data() + at, static_cast<std::size_t>(n));
      // The id comes from the enclosing record, while the value is read from offset 0 of its own
      // area.
      if (f.kind == FieldKind::kPropertyData)
        return FormatPropertyValue(r.I32(property_id_offset), area);
      return Shorten(ZeroEnded(area));
    }
    case FieldKind::kTypedValue: {
      std::int32_t n = r.I32(f.offset);
      std::int32_t at = r.I32(f.aux);
      if (n < 3 || at <= 0 || !r.Fits(static_cast<std::size_t>(at), static_cast<std::size_t>(n)))
        return "(no area)";
      RecordBytes area(r.data() + at, static_cast<std::size_t>(n));
      // The fallback is built even when a value is returned, so area.U8(0) always runs; the
      // minimum length of 3 checked above keeps it in range.
      return FormatTypedValue(area).value_or("(kind " + std::to_string(area.U8(0)) + ")");
    }
    case FieldKind::kI32Array: {
      std::int32_t n = r.I32(f.aux);
      if (f.width == 1) n /= 4;  // the count field holds bytes
      std::string out = "[";
      for (std::int32_t i = 0; i < n && i < 64; ++i) {
        std::size_t at = f.offset + 4 * static_cast<std::size_t>(i);
        // Returning here keeps the elements already printed; letting I32 throw would lose them.
        if (!r.Fits(at, 4)) return out + " ...beyond the record]";
        out += (i ? ", " : "") + std::to_string(r.I32(at));
      }
      return out + "]";
    }
    case FieldKind::kEntries: {
      std::int32_t count = r.I32(f.aux);
      std::size_t first = f.offset;
      // A nonzero aux2 is the offset of a field holding the table's start, with negatives raised
      // to 0; otherwise the table starts at the fixed offset.
      if (f.aux2) first = static_cast<std::size_t>(std::max(r.I32(f.aux2), 0));
      // A count of 12 with width 10 lists 10 entries and reports "12 entries (2 more than the
      // record holds)". A negative count lists none.
      std::int32_t shown = std::clamp(count, 0, static_cast<std::int32_t>(f.width));
      std::size_t size = f.entry->minimum;
      for (std::int32_t i = 0; i < shown; ++i) {
        std::size_t at = first + static_cast<std::size_t>(i) * size;
        if (!r.Fits(at, size)) {
          extra.push_back(std::string(static_cast<std::size_t>(indent), ' ') + "(entry " +
                          std::to_string(i) + " beyond the record)");
          break;
        }
        extra.push_back(std::string(static_cast<std::size_t>(indent), ' ') + "[" +
                        std::to_string(i) + "] " + f.entry->name);
        // The view covers one entry, so field offsets count from its start and cannot reach into
        // the next one.
        Decode(*f.entry, RecordBytes(r.data() + at, size), side, indent + 2, extra);
      }
      std::string out = std::to_string(count) + " entries";
      if (count > shown) out += " (" + std::to_string(count - shown) + " more than the record holds)";
      return out;
    }
    case FieldKind::kQuery: {
      std::int32_t n = r.I32(f.aux);
      // The length must cover the query header, as the fields read next lie in it. This also
      // rejects negative lengths before the cast.
      if (n < static_cast<std::int32_t>(qr::kHeaderSize) ||
          !r.Fits(f.offset, static_cast<std::size_t>(n)))
        return "(" + std::to_string(n) + " bytes, beyond the envelope)";
      RecordBytes q(r.data() + f.offset, static_cast<std::size_t>(n));
      std::int32_t code = q.I32(qr::kCode.offset);
      char head[160];
      std::snprintf(head, sizeof head, "%s, key %d/%d, status %d, result %d",
                    QueryLabel(code).c_str(), q.I32(qr::kKeyLow.offset),
                    q.I32(qr::kKeyHigh.offset), q.I32(qr::kStatus.offset),
                    q.I32(qr::kResult.offset));
      // Code and length together select the layout. Without a match, only the header line is
      // shown.
      if (const CatalogEntry* e = FindQuery(code, static_cast<std::uint32_t>(n)))
        Decode(e->layout, q, side, indent, extra);
      return head;
    }
  }
  return "?";
}

}  // namespace

std::vector<std::string> DecodeFields(const Layout& layout, const std::vector<std::uint8_t>& bytes,
                                      Dir side) {
  std::vector<std::string> out;
  // RecordBytes takes a non-const pointer, so the const input is copied; the copy outlives every
  // view made during decoding.
  std::vector<std::uint8_t> copy = bytes;
  RecordBytes r(copy.data(), copy.size());
  Decode(layout, r, side, 0, out);
  return out;
}

}  // namespace roundup::host
