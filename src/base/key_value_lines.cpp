#include "base/key_value_lines.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include "base/win1251.h"

namespace roundup {

namespace {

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
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = static_cast<T>(value * 10 - digit);
  }
  if (!negative) {
    if (value == kMin) return std::nullopt;
    value = static_cast<T>(-value);
  }
  return value;
}

std::string_view Part(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

bool IsCanonicalIndex(std::string_view digits) {
  if (digits.empty() || digits.size() > 18) return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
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

constexpr std::size_t kNoName = std::string::npos;
// Lists shorter than this are searched line by line; an index does not pay.
constexpr std::size_t kIndexFrom = 16;

// Letter case folded as SameTextIgnoringCase compares.
struct FoldTable {
  unsigned char upper[256];
  FoldTable() {
    for (int i = 0; i < 256; ++i)
      upper[i] = static_cast<unsigned char>(UpperChar(static_cast<char>(i)));
  }
};
const FoldTable& Fold() {
  static const FoldTable table;
  return table;
}

std::size_t NameHash(std::string_view name) {
  const FoldTable& fold = Fold();
  std::uint64_t h = 1469598103934665603ull;
  for (char c : name) {
    h ^= fold.upper[static_cast<unsigned char>(c)];
    h *= 1099511628211ull;
  }
  // Names differ in their last characters ("H.1", "H.2", ...): mixed so that
  // the table's low bits spread them.
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const FoldTable& fold = Fold();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] &&
        fold.upper[static_cast<unsigned char>(a[i])] != fold.upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

bool HasLineBreak(std::string_view s) {
  for (char c : s)
    if (c == '\r' || c == '\n') return true;
  return false;
}

// True when one of the 8 bytes of `w` is CR or LF.
bool HasBreak8(std::uint64_t w) {
  auto has_zero = [](std::uint64_t v) {
    return (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
  };
  return (has_zero(w ^ 0x0D0D0D0D0D0D0D0Dull) | has_zero(w ^ 0x0A0A0A0A0A0A0A0Aull)) != 0;
}

// The first CR or LF at or after `i`, or `size`.
std::size_t LineEnd(const char* data, std::size_t i, std::size_t size) {
  for (std::uint64_t w; i + 8 <= size; i += 8) {
    std::memcpy(&w, data + i, 8);
    if (HasBreak8(w)) break;
  }
  while (i < size && data[i] != '\r' && data[i] != '\n') ++i;
  return i;
}

// Every line break in [from, end of out) as a blank.
void CleanFrom(std::string& out, std::size_t from) {
  char* p = out.data();
  const std::size_t size = out.size();
  for (std::size_t i = LineEnd(p, from, size); i < size; i = LineEnd(p, i + 1, size)) p[i] = ' ';
}

// Appends `s` with every line break as a blank.
void AppendClean(std::string& out, std::string_view s) {
  const std::size_t from = out.size();
  out.append(s);
  CleanFrom(out, from);
}

// Where the first "=" of `s` stands, or npos.
std::size_t FirstEquals(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '=') return i;
  return std::string_view::npos;
}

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
  slots_.clear();
  indexed_ = false;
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
  slots_.clear();
  indexed_ = false;
  dead_ = 0;
}

std::size_t KeyValueLines::Capacity() const {
  return arena_.capacity() + lines_.capacity() * sizeof(Entry) +
         slots_.capacity() * sizeof(std::uint32_t);
}

void KeyValueLines::Reserve(std::size_t bytes, std::size_t lines) {
  arena_.reserve(arena_.size() + bytes);
  lines_.reserve(lines_.size() + lines);
}

std::string_view KeyValueLines::NameAt(std::size_t index) const {
  return NameOf(lines_.at(index));
}

std::string_view KeyValueLines::ValueAt(std::size_t index) const {
  const Entry& e = lines_.at(index);
  if (e.name_length == kNoName) return {};
  return TextOf(e).substr(e.name_length + 1);
}

void KeyValueLines::IndexLine(std::size_t line) const {
  const Entry& e = lines_[line];
  if (e.name_length == kNoName) return;
  const std::string_view name = NameOf(e);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t h = NameHash(name) & mask;; h = (h + 1) & mask) {
    if (slots_[h] == 0) {
      slots_[h] = static_cast<std::uint32_t>(line + 1);
      return;
    }
    if (SameName(NameOf(lines_[slots_[h] - 1]), name)) return;  // the first line keeps it
  }
}

void KeyValueLines::BuildIndex() const {
  std::size_t capacity = 64;
  while (capacity < 2 * lines_.size() + 2) capacity *= 2;
  slots_.assign(capacity, 0);
  for (std::size_t i = 0; i < lines_.size(); ++i) IndexLine(i);
  indexed_ = true;
}

KeyValueLines::Lookup KeyValueLines::Find(std::string_view name) const {
  if (lines_.size() < kIndexFrom || lines_.size() >= UINT32_MAX) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Entry& e = lines_[i];
      if (e.name_length == name.size() && SameName(NameOf(e), name)) return {i};
    }
    return {};
  }
  if (!indexed_) BuildIndex();
  const std::size_t mask = slots_.size() - 1;
  std::size_t h = NameHash(name) & mask;
  for (; slots_[h] != 0; h = (h + 1) & mask) {
    const std::size_t line = slots_[h] - 1;
    if (SameName(NameOf(lines_[line]), name)) return {line};
  }
  return {std::nullopt, h};
}

std::optional<std::size_t> KeyValueLines::IndexOfName(std::string_view name) const {
  return Find(name).line;
}

std::string KeyValueLines::Get(std::string_view name) const {
  std::optional<std::size_t> i = IndexOfName(name);
  return i ? std::string(ValueAt(*i)) : std::string();
}

KeyValueLines::Entry KeyValueLines::StoreLine(std::string_view name, std::string_view index,
                                              std::string_view value) {
  const std::size_t begin = arena_.size();
  AppendClean(arena_, name);
  arena_.append(index);
  // A name holding "=" ends at its first one, as when the line is read back.
  const std::size_t eq = FirstEquals(std::string_view(arena_).substr(begin));
  const std::size_t name_length = eq == std::string_view::npos ? arena_.size() - begin : eq;
  arena_ += '=';
  AppendClean(arena_, value);
  return Entry{begin, arena_.size() - begin, name_length};
}

void KeyValueLines::Replace(std::size_t at, const Entry& entry) {
  dead_ += lines_[at].size;
  lines_[at] = entry;
  // The name is the same but for letter case: the index still holds.
  if (dead_ > 4096 && dead_ > arena_.size() / 2) CompactArena();
}

void KeyValueLines::Append(const Entry& entry) {
  lines_.push_back(entry);
  if (!indexed_) return;
  if (2 * lines_.size() + 2 > slots_.size()) {
    indexed_ = false;  // rebuilt larger on the next look-up
    return;
  }
  IndexLine(lines_.size() - 1);
}

void KeyValueLines::CompactArena() {
  std::string packed;
  packed.reserve(arena_.size() - dead_);
  for (Entry& e : lines_) {
    const std::size_t begin = packed.size();
    packed.append(arena_, e.begin, e.size);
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
  const Lookup found = Find(name);
  if (value.empty()) {
    if (found.line) {
      dead_ += lines_[*found.line].size;
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*found.line));
      indexed_ = false;
    }
    return;
  }
  const Entry entry = StoreLine(name, {}, value);
  if (found.line) {
    Replace(*found.line, entry);
  } else if (found.slot != SIZE_MAX && entry.name_length == name.size() &&
             2 * (lines_.size() + 1) + 2 <= slots_.size()) {
    // The free slot the look-up ended at is this name's.
    lines_.push_back(entry);
    slots_[found.slot] = static_cast<std::uint32_t>(lines_.size());
  } else {
    Append(entry);
  }
}

int32_t KeyValueLines::GetInteger(std::string_view name, int32_t default_value) const {
  std::optional<std::size_t> i = IndexOfName(name);
  if (!i) return default_value;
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
  Set(name, std::to_string(value));
}

void KeyValueLines::SetDateTime(std::string_view name, DateTime value) {
  Set(name, WriteStoredDateTime(value));
}

std::optional<std::size_t> KeyValueLines::ItemIndex(const Entry& entry,
                                                    std::string_view prefix) const {
  if (entry.name_length == kNoName || entry.name_length <= prefix.size()) return std::nullopt;
  std::string_view name = NameOf(entry);
  if (!SameName(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  if (!IsCanonicalIndex(digits)) return std::nullopt;
  std::size_t index = 0;
  for (char c : digits) index = index * 10 + static_cast<std::size_t>(c - '0');
  return index;
}

std::vector<std::string_view> KeyValueLines::GetListViews(std::string_view count_name,
                                                          std::string_view prefix) const {
  int32_t count = GetInteger(count_name, 0);
  if (count <= 0) return {};
  // A damaged count must not cost memory the text does not have: the list ends
  // at its last line or at its last item present, whichever comes later (a list
  // written with empty items has fewer lines than items), and never beyond the
  // size of the text.
  std::size_t n = static_cast<std::size_t>(count);
  if (n > TextSize()) n = TextSize();
  // The item lines within that bound, in line order, found in one pass.
  std::vector<std::pair<std::size_t, std::size_t>> found;  // item index, line
  std::size_t reach = lines_.size();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::size_t> index = ItemIndex(lines_[i], prefix);
    if (!index || *index >= n) continue;
    found.emplace_back(*index, i);
    if (*index + 1 > reach) reach = *index + 1;
  }
  if (n > reach) n = reach;
  std::vector<std::string_view> items(n);
  std::vector<bool> seen(n, false);
  // The first line of each item name wins, as Get would answer.
  for (const auto& [index, line] : found) {
    if (index >= n || seen[index]) continue;
    seen[index] = true;
    const Entry& e = lines_[line];
    items[index] = TextOf(e).substr(e.name_length + 1);
  }
  return items;
}

std::vector<std::string> KeyValueLines::GetList(std::string_view count_name,
                                                std::string_view prefix) const {
  const std::vector<std::string_view> views = GetListViews(count_name, prefix);
  return std::vector<std::string>(views.begin(), views.end());
}

void KeyValueLines::SetList(std::string_view count_name, std::string_view prefix,
                            const std::vector<std::string>& items) {
  std::size_t room = 0;
  for (const std::string& item : items) room += prefix.size() + 21 + item.size();
  arena_.reserve(arena_.size() + room);
  SetListWith(count_name, prefix, items.size(),
              [&items](std::size_t k, std::string& out) { out += items[k]; });
}

KeyValueLines::ListUpdate KeyValueLines::BeginList(std::string_view count_name,
                                                   std::string_view prefix, std::size_t count) {
  SetInteger(count_name, static_cast<int64_t>(count));
  // Where each item's line stands now (the first line of its name), found in one pass
  // so that a long list costs no more than its lines.
  ListUpdate update{{}, 0, std::vector<std::size_t>(count, std::string::npos), {}};
  AppendClean(update.prefix, prefix);
  update.prefix_name = FirstEquals(update.prefix);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::size_t> index = ItemIndex(lines_[i], prefix);
    if (index && *index < count && update.at[*index] == std::string::npos) update.at[*index] = i;
  }
  lines_.reserve(lines_.size() + count);
  // The name index is made large enough for the whole list at once, and each
  // item is indexed as it is written, while its bytes are at hand.
  const std::size_t lines = lines_.size() + count;
  if (lines >= kIndexFrom && lines < UINT32_MAX && 2 * lines + 2 > slots_.size()) {
    std::size_t capacity = 64;
    while (capacity < 2 * lines + 2) capacity *= 2;
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < lines_.size(); ++i) IndexLine(i);
    indexed_ = true;
  }
  return update;
}

std::size_t KeyValueLines::BeginItem(ListUpdate& update, std::size_t k) {
  update.line_begin = arena_.size();
  arena_ += update.prefix;
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits - 1, k).ptr;
  // A name holding "=" ends at its first one, as when the line is read back.
  update.name_length = update.prefix_name != std::string::npos
                           ? update.prefix_name
                           : update.prefix.size() + static_cast<std::size_t>(end - digits);
  *end++ = '=';
  arena_.append(digits, static_cast<std::size_t>(end - digits));
  return arena_.size();
}

void KeyValueLines::EndItem(ListUpdate& update, std::size_t k, std::size_t value_begin) {
  const std::size_t line = update.at[k];
  if (arena_.size() == value_begin) {
    // An empty item: its name goes again, and so does its line.
    arena_.resize(update.line_begin);
    if (line == std::string::npos) return;
    if (update.erase.empty()) update.erase.assign(lines_.size(), false);
    update.erase[line] = update.any_erased = true;
    return;
  }
  CleanFrom(arena_, value_begin);
  const Entry entry{update.line_begin, arena_.size() - update.line_begin, update.name_length};
  if (line != std::string::npos) Replace(line, entry);
  else Append(entry);
}

void KeyValueLines::EndList(ListUpdate& update) {
  if (!update.any_erased) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i < update.erase.size() && update.erase[i]) {
      dead_ += lines_[i].size;
      continue;
    }
    if (out != i) lines_[out] = lines_[i];
    ++out;
  }
  lines_.resize(out);
  indexed_ = false;
}

}  // namespace roundup
