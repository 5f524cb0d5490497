#include "base/key_value_lines.h"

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

std::string WithoutLineBreaks(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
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

KeyValueLines::Entry KeyValueLines::MakeEntry(std::string text) {
  std::size_t eq = text.find('=');
  return Entry{std::move(text), eq};
}

void KeyValueLines::SetText(std::string_view text) {
  lines_.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      lines_.push_back(MakeEntry(std::string(text.substr(i))));
      break;
    }
    lines_.push_back(MakeEntry(std::string(text.substr(i, end - i))));
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  lines_.shrink_to_fit();
}

std::size_t KeyValueLines::TextSize() const {
  std::size_t size = 0;
  for (const Entry& e : lines_) size += e.text.size() + 2;
  return size;
}

std::string KeyValueLines::Text() const {
  std::string out;
  out.reserve(TextSize());
  for (const Entry& e : lines_) {
    out += e.text;
    out += "\r\n";
  }
  return out;
}

std::string_view KeyValueLines::NameAt(std::size_t index) const {
  const Entry& e = lines_.at(index);
  if (e.name_length == std::string::npos) return {};
  return std::string_view(e.text).substr(0, e.name_length);
}

std::string_view KeyValueLines::ValueAt(std::size_t index) const {
  const Entry& e = lines_.at(index);
  if (e.name_length == std::string::npos) return {};
  return std::string_view(e.text).substr(e.name_length + 1);
}

std::optional<std::size_t> KeyValueLines::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Entry& e = lines_[i];
    if (e.name_length == name.size() &&
        SameTextIgnoringCase(std::string_view(e.text).substr(0, e.name_length), name))
      return i;
  }
  return std::nullopt;
}

std::string KeyValueLines::Get(std::string_view name) const {
  std::optional<std::size_t> i = IndexOfName(name);
  return i ? std::string(ValueAt(*i)) : std::string();
}

void KeyValueLines::Set(std::string_view name, std::string_view value) {
  std::string clean_name = WithoutLineBreaks(name);
  std::optional<std::size_t> i = IndexOfName(clean_name);
  if (value.empty()) {
    if (i) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*i));
    return;
  }
  std::string line = clean_name + "=" + WithoutLineBreaks(value);
  if (i) lines_[*i] = MakeEntry(std::move(line));
  else lines_.push_back(MakeEntry(std::move(line)));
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
                                                    std::string_view prefix) {
  if (entry.name_length == std::string::npos || entry.name_length <= prefix.size())
    return std::nullopt;
  std::string_view name = std::string_view(entry.text).substr(0, entry.name_length);
  if (!SameTextIgnoringCase(name.substr(0, prefix.size()), prefix)) return std::nullopt;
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
    items[*index] = e.text.substr(e.name_length + 1);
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
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].empty()) {
      if (at[k] != kNone) erase[at[k]] = any_erased = true;
      continue;
    }
    std::string line = WithoutLineBreaks(prefix) + std::to_string(k) + "=" +
                       WithoutLineBreaks(items[k]);
    if (at[k] != kNone) lines_[at[k]] = MakeEntry(std::move(line));
    else lines_.push_back(MakeEntry(std::move(line)));
  }
  if (any_erased) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (i < erase.size() && erase[i]) continue;
      if (out != i) lines_[out] = std::move(lines_[i]);
      ++out;
    }
    lines_.resize(out);
  }
}

}  // namespace roundup
