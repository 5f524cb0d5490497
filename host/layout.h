// Field-by-field descriptions of every record layout on the plug-in interface,
// as the host reads them: messages to the module, requests from it and the
// query records carried by request 0x50001. The request handlers use the named
// fields for their offsets and the transcript decodes records with the same
// tables, so each offset is written once. Host emulator only.
#pragma once

#include <cstdint>
#include <span>

namespace roundup::host {

enum class FieldKind : std::uint8_t {
  kByte,       // unsigned byte
  kLetter,     // one byte shown as a character (party letters)
  kU16,
  kI32,
  kHandle,     // 32-bit handle
  kMoney,      // int64, value times 10000
  kDateTime,   // 8-byte day count
  kText,       // zero-terminated text of at most `width` characters (width + 1 bytes)
  kCounted,    // length byte and up to `width` characters
  kBytes,      // `width` opaque bytes
  kLengthText, // text at `offset` whose length is the int32 at `aux`
  kAreaText,   // text in a data area: length int32 at `offset`, area offset int32 at `aux`
  kTypedValue, // typed value area: room at `offset`, area offset at `aux`
  kPropertyData,  // a property's data area (length at `offset`, area offset at `aux`),
                  // its type told by the property id at 9
  kI32Array,   // int32 values at `offset`; their count is the int32 at `aux` (bytes when width is 1)
  kEntries,    // sub-records: count int32 at `aux`, first at `offset` or at the int32 named by `aux2`
  kQuery,      // a query record at `offset` (request 0x50001)
};

// Who fills a field: the side that sends the record, the side that answers it,
// or both (in/out).
enum class Dir : std::uint8_t { kAsk, kAnswer, kBoth };

struct Layout;

struct Field {
  std::uint32_t offset;
  FieldKind kind;
  std::uint32_t width;
  const char* name;
  Dir dir;
  std::uint32_t aux = 0;
  std::uint32_t aux2 = 0;
  const Layout* entry = nullptr;  // kEntries: layout of one entry
};

struct Layout {
  const char* name;
  // Size of the record as the sender states it: 0 none (no record), -1 any
  // size of at least `minimum`.
  std::int32_t size;
  std::uint32_t minimum;
  std::span<const Field> fields;
};

}  // namespace roundup::host
