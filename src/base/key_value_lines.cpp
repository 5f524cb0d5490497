#include "base/key_value_lines.h"

#include <charconv>
#include <cstring>
#include <limits>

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
  return std::memchr(s.data(), '\r', s.size()) || std::memchr(s.data(), '\n', s.size());
}

// Appends `s` with every line break as a blank.
void AppendClean(std::string& out, std::string_view s) {
  const std::size_t from = out.size();
  out.append(s);
  if (!std::memchr(s.data(), '\r', s.size()) && !std::memchr(s.data(), '\n', s.size())) return;
  for (std::size_t i = from; i < out.size(); ++i)
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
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
    std::size_t end = i;
    std::size_t eq = kNoName;
    while (end < size && data[end] != '\r' && data[end] != '\n') {
      if (eq == kNoName && data[end] == '=') eq = end - i;
      ++end;
    }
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
  out.resize(TextSize());
  char* p = out.data();
  const char* arena = arena_.data();
  for (const Entry& e : lines_) {
    std::memcpy(p, arena + e.begin, e.size);
    p += e.size;
    *p++ = '\r';
    *p++ = '\n';
  }
  return out;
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

std::optional<std::size_t> KeyValueLines::IndexOfName(std::string_view name) const {
  if (lines_.size() < kIndexFrom || lines_.size() >= UINT32_MAX) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Entry& e = lines_[i];
      if (e.name_length == name.size() && SameName(NameOf(e), name)) return i;
    }
    return std::nullopt;
  }
  if (!indexed_) BuildIndex();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t h = NameHash(name) & mask; slots_[h] != 0; h = (h + 1) & mask) {
    const std::size_t line = slots_[h] - 1;
    if (SameName(NameOf(lines_[line]), name)) return line;
  }
  return std::nullopt;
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
  const std::size_t eq = std::string_view(arena_).substr(begin).find('=');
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
  std::optional<std::size_t> i = IndexOfName(name);
  if (value.empty()) {
    if (i) {
      dead_ += lines_[*i].size;
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*i));
      indexed_ = false;
    }
    return;
  }
  const Entry entry = StoreLine(name, {}, value);
  if (i) Replace(*i, entry);
  else Append(entry);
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

std::vector<std::string> KeyValueLines::GetList(std::string_view count_name,
                                                std::string_view prefix) const {
  int32_t count = GetInteger(count_name, 0);
  if (count <= 0) return {};
  // A damaged count must not cost memory the text does not have: the list ends
  // at its last line or at its last item present, whichever comes later (a list
  // written with empty items has fewer lines than items), and never beyond the
  // size of the text.
  std::size_t n = static_cast<std::size_t>(count);
  if (n > TextSize()) n = TextSize();
  std::size_t reach = lines_.size();
  for (const Entry& e : lines_) {
    std::optional<std::size_t> index = ItemIndex(e, prefix);
    if (index && *index < n && *index + 1 > reach) reach = *index + 1;
  }
  if (n > reach) n = reach;
  std::vector<std::string> items(n);
  std::vector<bool> seen(n, false);
  // One pass over the lines: the first line of each item name wins, as Get would answer.
  for (const Entry& e : lines_) {
    std::optional<std::size_t> index = ItemIndex(e, prefix);
    if (!index || *index >= n || seen[*index]) continue;
    seen[*index] = true;
    items[*index] = std::string(TextOf(e).substr(e.name_length + 1));
  }
  return items;
}

void KeyValueLines::SetList(std::string_view count_name, std::string_view prefix,
                            const std::vector<std::string>& items) {
  SetInteger(count_name, static_cast<int64_t>(items.size()));
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  // Where each item's line stands now (the first line of its name), found in one pass
  // so that a long list costs no more than its lines.
  std::vector<std::size_t> at(items.size(), kNone);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::size_t> index = ItemIndex(lines_[i], prefix);
    if (index && *index < items.size() && at[*index] == kNone) at[*index] = i;
  }
  std::vector<bool> erase(lines_.size(), false);
  bool any_erased = false;
  std::size_t room = 0;
  for (const std::string& item : items) room += prefix.size() + 21 + item.size();
  arena_.reserve(arena_.size() + room);
  lines_.reserve(lines_.size() + items.size());
  char digits[24];
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].empty()) {
      if (at[k] != kNone) erase[at[k]] = any_erased = true;
      continue;
    }
    const auto written = std::to_chars(digits, digits + sizeof digits, k);
    const Entry entry =
        StoreLine(prefix, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                  items[k]);
    if (at[k] != kNone) Replace(at[k], entry);
    else Append(entry);
  }
  if (any_erased) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (i < erase.size() && erase[i]) {
        dead_ += lines_[i].size;
        continue;
      }
      if (out != i) lines_[out] = lines_[i];
      ++out;
    }
    lines_.resize(out);
    indexed_ = false;
  }
}

}  // namespace roundup
