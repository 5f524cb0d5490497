/*
 * Parses comma-separated text into items and writes items back as text that parses to the same
 * items. ReadCommaList and WriteCommaList hold the quoting rules and must change together; the
 * other functions build on them. CommaItem and CommaIndexOf trim the list before parsing, while
 * CommaExcept and CommaItemsToFirstEmpty parse it as given.
 */
#include "base/comma_list.h"

#include <unordered_set>

#include "base/win1251.h"

namespace roundup {

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> ReadCommaList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlankOrControl(text[i])) ++i;
  while (i < n) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          // A doubled quote adds one quote and the item goes on, so "a""b" reads as a"b; a single
          // one closes the item.
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      std::size_t start = i;
      while (i < n && !IsBlankOrControl(text[i]) && text[i] != ',') ++i;
      item.assign(text.substr(start, i - start));
    }
    items.push_back(std::move(item));
    while (i < n && IsBlankOrControl(text[i])) ++i;
    if (i < n && text[i] == ',') {
      // The loop ends before it could read an item after a last comma, so that empty item is added
      // here. A blank after the comma makes the test fail, and no item is added.
      if (i + 1 == n) items.emplace_back();
      ++i;
      while (i < n && IsBlankOrControl(text[i])) ++i;
    }
  }
  return items;
}

std::string WriteCommaList(const std::vector<std::string>& items) {
  // Joined plainly, one empty item would give an empty text, which reads back as no items.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) out += ',';
    const std::string& item = items[k];
    bool quote = false;
    for (char c : item)
      if (IsBlankOrControl(c) || c == '"' || c == ',') quote = true;
    if (!quote) {
      out += item;
      continue;
    }
    out += '"';
    for (char c : item) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::string NormalizeCommaList(std::string_view text) {
  return WriteCommaList(ReadCommaList(text));
}

std::string CommaItem(std::string_view list, int index) {
  if (index < 0) return {};
  // Trimming makes a comma followed only by blanks the last character, so ReadCommaList adds the
  // final empty item.
  std::vector<std::string> items = ReadCommaList(Trim(list));
  if (static_cast<std::size_t>(index) >= items.size()) return {};
  return std::string(Trim(items[static_cast<std::size_t>(index)]));
}

int CommaIndexOf(std::string_view list, std::string_view text) {
  std::vector<std::string> items = ReadCommaList(Trim(list));
  std::string_view wanted = Trim(text);
  for (std::size_t k = 0; k < items.size(); ++k)
    if (SameTextIgnoringCase(items[k], wanted)) return static_cast<int>(k);
  return -1;
}

std::string CommaExcept(std::string_view a, std::string_view b) {
  std::unordered_set<std::string> old_items;
  // Folding both sides to upper case makes the lookup ignore case; repeated items of b that pass
  // are all kept.
  for (const std::string& item : ReadCommaList(a)) old_items.insert(UpperCase(item));
  std::vector<std::string> result;
  for (std::string& item : ReadCommaList(b))
    if (!old_items.contains(UpperCase(item))) result.push_back(std::move(item));
  return WriteCommaList(result);
}

std::vector<std::string> CommaItemsToFirstEmpty(std::string_view list) {
  std::vector<std::string> items = ReadCommaList(list);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) {
      items.resize(i);
      break;
    }
  }
  return items;
}

}  // namespace roundup
