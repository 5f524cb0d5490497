// The scanning shared by the files of KeyValueLines: line breaks, names compared and
// hashed without regard to letter case (Windows-1251), list item indexes. Used by
// base/key_value_*.cpp only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace roundup::key_value {

// A line without "=" has no name.
inline constexpr std::size_t kNoName = std::string::npos;
// Lists shorter than this are searched line by line; an index does not pay.
inline constexpr std::size_t kIndexFrom = 16;

// Names compared as SameTextIgnoringCase compares them, and a hash that names equal
// that way share.
bool SameName(std::string_view a, std::string_view b);
std::uint64_t NameHash(std::string_view name);

// Decimal digits without a leading zero, as a list writes its item indexes.
bool IsCanonicalIndex(std::string_view digits);

// The first CR or LF at or after `i` in data[0, size), or `size`.
std::size_t LineEnd(const char* data, std::size_t i, std::size_t size);
bool HasLineBreak(std::string_view s);
// Every line break in [from, end of out) as a blank.
void CleanFrom(std::string& out, std::size_t from);
// Appends `s` with every line break as a blank.
void AppendClean(std::string& out, std::string_view s);
// Where the first "=" of `s` stands, or npos.
std::size_t FirstEquals(std::string_view s);

}  // namespace roundup::key_value
