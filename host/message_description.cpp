/*
 * Prints the layout of one message as a plain text table. DescribeMessage first settles which
 * message is meant, by number or by name, then walks the fields of its catalog entry and lets the
 * small helpers word the type, the filling side and whether "send" can set the field. The text
 * comes from the layout tables themselves, so a changed field shows up here without further work.
 */
#include "host/message_description.h"

#include <cctype>
#include <cstdio>

#include "host/catalog.h"
#include "host/scenario_player.h"

namespace roundup::host {
namespace {

// Reduces a name to its lowercase letters and digits, so that "get property", "get-property" and
// "Get Property" all compare as "getproperty".
std::string Simplified(const std::string& name) {
  std::string out;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Where a length or an offset lives in another field, the text points there through `aux`: the
// stored data of message 2 sits at 25 with aux 29, so it reads "its offset int32 at 29".
std::string TypeOf(const Field& f) {
  switch (f.kind) {
    case FieldKind::kByte: return "byte";
    case FieldKind::kLetter: return "letter (one byte)";
    case FieldKind::kU16: return "uint16";
    case FieldKind::kI32: return "int32";
    case FieldKind::kHandle: return "handle (uint32)";
    case FieldKind::kMoney: return "money (int64, amount x 10000; write 12.50)";
    case FieldKind::kDateTime: return "date-time (8-byte day count; write \"YYYY-MM-DD HH:MM:SS\")";
    case FieldKind::kText: return "text of at most " + std::to_string(f.width) + " characters and a zero";
    case FieldKind::kCounted: return "length byte and up to " + std::to_string(f.width) + " characters";
    case FieldKind::kBytes: return std::to_string(f.width) + " opaque bytes";
    case FieldKind::kLengthText: return "text; its length is the int32 at " + std::to_string(f.aux);
    case FieldKind::kAreaText:
      return "data area: length int32 here, its offset int32 at " + std::to_string(f.aux) +
             " (write a text, or a number for a room)";
    case FieldKind::kTypedValue:
      return "typed value area: room int32 here, its offset int32 at " + std::to_string(f.aux);
    case FieldKind::kPropertyData:
      return "property data area: length int32 here, its offset int32 at " + std::to_string(f.aux) +
             " (write int:N, time:YYYY-MM-DD HH:MM:SS, money:12.50, text:TEXT, party:SECONDS,LETTER,"
             " or a number for a room)";
    case FieldKind::kI32Array: return "int32 values, comma-separated; their count at " + std::to_string(f.aux);
    case FieldKind::kEntries: return "entries of " + std::string(f.entry ? f.entry->name : "?");
    case FieldKind::kQuery: return "query record";
  }
  return "?";
}

// These records go from the host to the module, so the asking side is the host.
const char* FilledBy(Dir d) {
  return d == Dir::kAsk ? "host" : d == Dir::kAnswer ? "module" : "both";
}

// An answer field is normally closed to the sender. The four variable-length kinds are exceptions,
// because the sender has to state the room before the module can answer into it.
bool Settable(const Field& f) {
  return f.dir != Dir::kAnswer || f.kind == FieldKind::kLengthText || f.kind == FieldKind::kTypedValue ||
         f.kind == FieldKind::kAreaText || f.kind == FieldKind::kPropertyData;
}

}  // namespace

std::optional<std::string> DescribeMessage(const std::string& message) {
  std::optional<std::uint32_t> number;
  // A number in range that no message has ends in nullopt and is not tried as a name; a negative
  // or too large one does go on to the name search.
  if (auto n = ParseNumber(message); n && *n >= 0 && *n <= UINT32_MAX) {
    if (FindMessage(static_cast<std::uint32_t>(*n))) number = static_cast<std::uint32_t>(*n);
  } else {
    for (std::uint32_t m : MessageNumbers())
      if (Simplified(FindMessage(m)->name) == Simplified(message)) number = m;
  }
  if (!number) return std::nullopt;
  // `number` is set only from a message that was found or listed, which is what allows this
  // dereference.
  const CatalogEntry& e = *FindMessage(*number);
  std::string out = "message " + MessageLabel(*number) + "\n";
  if (e.layout.size == 0) {
    // Keeps the label up to its first blank; with no blank, find gives npos and the whole label
    // stays.
    out += "  no record (send it as: send TARGET " + MessageLabel(*number).substr(0, MessageLabel(*number).find(' ')) + ")\n";
    return out;
  }
  out += "  record of at least " + std::to_string(e.layout.minimum) +
         " bytes; bytes 0-3 hold its size, 4-7 the result code, 8 the success byte\n";
  out += "  offset  field                      filled by  set by send  type\n";
  for (const Field& f : e.layout.fields) {
    char line[128];
    std::string name = f.name;
    // Dashes keep a name of several words together as one word in its column.
    for (char& c : name)
      if (c == ' ') c = '-';
    // The columns take 61 characters when the name fits its 26, and snprintf cuts an overlong name
    // instead of overrunning the buffer. The type is added outside it, since the property data
    // text alone is longer than 128.
    std::snprintf(line, sizeof line, "  %6u  %-26s %-10s %-12s ", f.offset, name.c_str(), FilledBy(f.dir),
                  Settable(f) ? "yes" : "no");
    out += line + TypeOf(f) + "\n";
  }
  return out;
}

}  // namespace roundup::host
