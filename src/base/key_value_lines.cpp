/*
 * Keeps "name=value" lines as offsets into one byte string, and converts stored integers and
 * 14-digit date-times to values and back. SetText cuts a text into entries. Set looks the name up,
 * writes the new line at the end of arena_ and points an entry at it, so replaced or deleted bytes
 * lie dead until CompactArena repacks them. The typed getters find a line through Find and parse
 * its value; the typed setters end in Set. The index holds line numbers, so code that shifts lines
 * must call DropIndex, while moving bytes within arena_ leaves it valid.
 */
#include "base/key_value_lines.h"

#include <cstring>
#include <limits>
#include <utility>

#include "base/key_value_scan.h"

namespace roundup {

using namespace key_value;

namespace {

// The cast matters where char is signed: Windows-1251 letters from 0x80 up would be negative there
// and be trimmed as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

template <typename T>
std::optional<T> ReadInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size()) return std::nullopt;
  // Accumulate as a negative number so that the type's minimum is reachable.
  constexpr T kMin = std::numeric_limits<T>::min();
  T value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    int digit = c - '0';
    // Tests for overflow before multiplying. For 32 bits, with -214748364 so far, the digit 8
    // gives the bound -214748364 and passes, reaching the minimum; the digit 9 gives -214748363
    // and is refused.
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = static_cast<T>(value * 10 - digit);
  }
  if (!negative) {
    // The minimum has no positive counterpart, so "2147483648" is unreadable as 32 bits while
    // "-2147483648" is read.
    if (value == kMin) return std::nullopt;
    value = static_cast<T>(-value);
  }
  return value;
}

std::string_view Part(std::string_view text, std::size_t from, std::size_t length) {
  // substr throws when it starts past the end; a short text gives empty parts instead, which
  // ReadStoredPart refuses. So "20240131", with no time, is unreadable as a whole.
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

}  // namespace

std::optional<int32_t> ReadStoredInteger(std::string_view text) {
  return ReadInteger<int32_t>(text);
}

std::optional<int64_t> ReadStoredInteger64(std::string_view text) {
  return ReadInteger<int64_t>(text);
}

std::optional<int> ReadStoredPart(std::string_view text) {
  std::optional<int32_t> v = ReadStoredInteger(Trim(text));
  if (!v || (static_cast<uint32_t>(*v) & 0xFFFFu) == 0xFFFFu) return std::nullopt;
  return *v;
}

std::string WriteStoredDateTime(DateTime value) {
  // A value outside the years 1 to 9999 has no such date and is written as 0.
  std::string stamp = ToStamp14(value);
  return FromStamp14(stamp) ? stamp : std::string("18991230000000");
}

std::optional<DateTime> ReadStoredDateTime(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  std::optional<int> year = ReadStoredPart(Part(text, 0, 4));
  std::optional<int> month = ReadStoredPart(Part(text, 4, 2));
  std::optional<int> day = ReadStoredPart(Part(text, 6, 2));
  std::optional<int> hour = ReadStoredPart(Part(text, 8, 2));
  std::optional<int> minute = ReadStoredPart(Part(text, 10, 2));
  std::optional<int> second = ReadStoredPart(Part(text, 12, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  return EncodeDateTime(*year, *month, *day, *hour, *minute, *second);
}

namespace {

// Tells by address whether `part` views the bytes of `whole`, which growing `whole` could move. An
// empty part has no bytes to lose and counts as outside.
bool Inside(std::string_view part, const std::string& whole) {
  const char* p = part.data();
  return !part.empty() && p >= whole.data() && p < whole.data() + whole.size();
}

}  // namespace

std::string_view KeyValueLines::NameOf(const Entry& e) const {
  if (e.name_length == kNoName) return {};
  return std::string_view(arena_).substr(e.begin, e.name_length);
}

void KeyValueLines::SetText(std::string_view text) {
  lines_.clear();
  DropIndex();
  dead_ = 0;
  arena_.assign(text);
  const char* data = arena_.data();
  const std::size_t size = arena_.size();
  std::size_t i = 0;
  while (i < size) {
    // The name runs to the first "=" (none when a line break comes first).
    std::size_t end = i;
    std::size_t eq = kNoName;
    for (; end < size; ++end) {
      const char c = data[end];
      if (c == '=') {
        eq = end - i;
        break;
      }
      if (c == '\r' || c == '\n') break;
    }
    // With an "=" found, the scan stopped inside the line and its end is still to be sought;
    // without one, `end` is already at the break or the end of the text. "a=1", CR LF, "b" gives
    // the entries {0, 3, 1} and {5, 1, kNoName}.
    if (eq != kNoName) end = LineEnd(data, end + 1, size);
    lines_.push_back(Entry{i, end - i, eq});
    if (end == size) break;
    i = end + ((data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1);
  }
}

std::size_t KeyValueLines::TextSize() const {
  std::size_t size = 0;
  for (const Entry& e : lines_) size += e.size + 2;
  return size;
}

std::string KeyValueLines::Text() const {
  std::string out;
  out.reserve(TextSize());
  for (const Entry& e : lines_) {
    out.append(arena_, e.begin, e.size);
    out += "\r\n";
  }
  return out;
}

// Writes exactly TextSize() bytes, with no terminating zero.
void KeyValueLines::CopyText(char* out) const {
  const char* arena = arena_.data();
  for (const Entry& e : lines_) {
    std::memcpy(out, arena + e.begin, e.size);
    out += e.size;
    *out++ = '\r';
    *out++ = '\n';
  }
}

void KeyValueLines::Clear() {
  lines_.clear();
  arena_.clear();
  DropIndex();
  dead_ = 0;
}

std::size_t KeyValueLines::Capacity() const {
  std::size_t lists = lists_.capacity() * sizeof(ListIndex);
  for (const ListIndex& list : lists_)
    lists += list.prefix.capacity() + list.at.capacity() * sizeof(std::uint32_t);
  return arena_.capacity() + lines_.capacity() * sizeof(Entry) +
         slots_.capacity() * sizeof(std::uint64_t) + lists;
}

std::string_view KeyValueLines::NameAt(std::size_t index) const {
  return NameOf(lines_.at(index));
}

std::string_view KeyValueLines::ValueAt(std::size_t index) const {
  const Entry& e = lines_.at(index);
  if (e.name_length == kNoName) return {};
  // The "=" lies within the line, so the start is at most the line's size: "a=" gives an empty
  // value and does not throw.
  return TextOf(e).substr(e.name_length + 1);
}

std::optional<std::size_t> KeyValueLines::IndexOfName(std::string_view name) const {
  return Find(name).line;
}

std::string KeyValueLines::Get(std::string_view name) const {
  return std::string(GetView(name));
}

std::string_view KeyValueLines::GetView(std::string_view name) const {
  std::optional<std::size_t> i = IndexOfName(name);
  return i ? ValueAt(*i) : std::string_view();
}

KeyValueLines::Entry KeyValueLines::StoreLine(std::string_view name, std::string_view value) {
  // The name holds no line break (Set blanks them).
  const std::size_t begin = arena_.size();
  arena_.append(name);
  arena_ += '=';
  AppendClean(arena_, value);
  // A name holding "=" ends at its first one, as when the line is read back.
  const std::size_t eq = FirstEquals(name);
  return Entry{begin, arena_.size() - begin, eq == std::string_view::npos ? name.size() : eq};
}

void KeyValueLines::Replace(std::size_t at, const Entry& entry, bool may_compact) {
  dead_ += lines_[at].size;
  lines_[at] = entry;
  // The name is the same but for letter case: the index still holds.
  if (may_compact) CompactIfWasteful();
}

void KeyValueLines::CompactIfWasteful() {
  // Repacking copies fewer bytes than have died since the last time, which keeps its cost in
  // proportion to the changes made. Of 10000 bytes, 5001 dead ones start it; 4000 of 5000 do not.
  if (dead_ > 4096 && dead_ > arena_.size() / 2) CompactArena();
}

void KeyValueLines::Append(const Entry& entry) {
  lines_.push_back(entry);
  if (indexed_) IndexLine(lines_.size() - 1);
}

void KeyValueLines::CompactArena() {
  std::string packed;
  packed.reserve(arena_.size() - dead_);
  for (Entry& e : lines_) {
    const std::size_t begin = packed.size();
    packed.append(arena_, e.begin, e.size);
    // Only the start changes: size and name length count from it, and the index reaches a name
    // through its line number.
    e.begin = begin;
  }
  arena_.swap(packed);
  dead_ = 0;
}

void KeyValueLines::Set(std::string_view name, std::string_view value) {
  // Name and value may be views into this very list, whose arena grows below.
  std::string name_copy, value_copy;
  if (Inside(name, arena_)) name = name_copy.assign(name);
  if (Inside(value, arena_)) value = value_copy.assign(value);
  std::string clean_name;
  if (HasLineBreak(name)) AppendClean(clean_name, name), name = clean_name;
  // The result may hold a free slot or a pointer into lists_, so nothing may change the index
  // between here and AppendWhereFound.
  const Lookup found = Find(name);
  if (value.empty()) {
    if (found.line) {
      dead_ += lines_[*found.line].size;
      // Later lines move up by one, which makes the indexed line numbers stale. A second line of
      // the same name now becomes the first: after deleting "x" from "x=1", "x=2", Get("x") gives
      // "2".
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*found.line));
      DropIndex();
    }
    return;
  }
  const Entry entry = StoreLine(name, value);
  if (found.line) {
    Replace(*found.line, entry);
  } else if (entry.name_length == name.size()) {
    AppendWhereFound(found, entry);
  } else {
    Append(entry);  // its name ends at an "=" of `name`
  }
}

int32_t KeyValueLines::GetInteger(std::string_view name, int32_t default_value) const {
  std::optional<std::size_t> i = IndexOfName(name);
  if (!i) return default_value;
  // Blanks after the digits are not trimmed here: "12 " gives the default, whereas a date-time is
  // trimmed first.
  return ReadStoredInteger(ValueAt(*i)).value_or(default_value);
}

int64_t KeyValueLines::GetInteger64(std::string_view name, int64_t default_value) const {
  std::optional<std::size_t> i = IndexOfName(name);
  if (!i) return default_value;
  return ReadStoredInteger64(ValueAt(*i)).value_or(default_value);
}

DateTime KeyValueLines::GetDateTime(std::string_view name, DateTime default_value) const {
  std::optional<std::size_t> i = IndexOfName(name);
  if (!i) return default_value;
  return ReadStoredDateTime(ValueAt(*i)).value_or(default_value);
}

void KeyValueLines::SetInteger(std::string_view name, int64_t value) {
  // The text is never empty, so 0 is stored as "0" and does not delete the line. A value beyond 32
  // bits is read back by GetInteger64 only; GetInteger gives its default.
  Set(name, std::to_string(value));
}

void KeyValueLines::SetDateTime(std::string_view name, DateTime value) {
  Set(name, WriteStoredDateTime(value));
}

}  // namespace roundup
