// The lists of KeyValueLines: a count line and one line per item, read, written
// item by item and written again from kept lines.
#include <charconv>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/key_value_lines.h"
#include "base/key_value_scan.h"

namespace roundup {

using namespace key_value;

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
    if (index && *index < count && update.at[*index] == std::string::npos) {
      update.at[*index] = i;
      update.fresh = false;
    }
  }
  lines_.reserve(lines_.size() + count);
  update.items_begin = arena_.size();
  update.first_line = lines_.size();
  const std::size_t lines = lines_.size() + count;
  if (lines < kIndexFrom || lines >= UINT32_MAX) return update;
  if (!indexed_) BuildIndex();
  if (update.prefix_name == std::string::npos && update.prefix == prefix) {
    // Its items are found by their index from now on.
    ListIndex list{update.prefix, std::vector<std::uint32_t>(count, 0)};
    for (std::size_t k = 0; k < count; ++k)
      if (update.at[k] != std::string::npos) list.at[k] = static_cast<std::uint32_t>(update.at[k] + 1);
    update.list = RegisterList(std::move(list));
  } else {
    // Its items go to the name index, made large enough for all of them at once.
    std::size_t capacity = slots_.size();
    while (capacity < 2 * (hashed_ + count) + 2) capacity *= 2;
    if (capacity != slots_.size()) Grow(capacity);
  }
  return update;
}

std::size_t KeyValueLines::BeginItem(ListUpdate& update, std::size_t k) {
  update.line_begin = arena_.size();
  // The name is put together here and stored at once.
  char head[64];
  const std::size_t p = update.prefix.size() < sizeof head - 24 ? update.prefix.size() : 0;
  if (p) std::memcpy(head, update.prefix.data(), p);
  else arena_ += update.prefix;
  char* end = std::to_chars(head + p, head + sizeof head - 1, k).ptr;
  const std::size_t digits = static_cast<std::size_t>(end - head) - p;
  // A name holding "=" ends at its first one, as when the line is read back.
  update.name_length = update.prefix_name != std::string::npos
                           ? update.prefix_name
                           : update.prefix.size() + digits;
  *end++ = '=';
  arena_.append(head, static_cast<std::size_t>(end - head));
  return arena_.size();
}

void KeyValueLines::EndItem(ListUpdate& update, std::size_t k, std::size_t value_begin) {
  const std::size_t line = update.at[k];
  if (arena_.size() == value_begin) {
    // An empty item: its name goes again, and so does its line.
    arena_.resize(update.line_begin);
    update.any_empty = true;
    if (line == std::string::npos) return;
    if (update.erase.empty()) update.erase.assign(lines_.size(), false);
    update.erase[line] = update.any_erased = true;
    return;
  }
  // Line breaks in the value are blanked by EndList, once the bytes have settled.
  const Entry entry{update.line_begin, arena_.size() - update.line_begin, update.name_length};
  if (line != std::string::npos) {
    Replace(line, entry, false);
  } else if (update.list != SIZE_MAX) {
    lines_.push_back(entry);
    lists_[update.list].at[k] = static_cast<std::uint32_t>(lines_.size());
  } else {
    Append(entry);
  }
}

void KeyValueLines::ListLines::Clear() {
  prefix_.clear();
  bytes_.clear();
  ends_.clear();
}

void KeyValueLines::ListLines::Append(std::string_view value) {
  if (Empty() || value.empty() ||
      bytes_.size() + prefix_.size() + 24 + value.size() > UINT32_MAX) {
    Clear();
    return;
  }
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, ends_.size()).ptr;
  bytes_ += prefix_;
  bytes_.append(digits, static_cast<std::size_t>(end - digits));
  bytes_ += '=';
  const std::size_t value_begin = bytes_.size();
  bytes_ += value;
  CleanFrom(bytes_, value_begin);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

bool KeyValueLines::SetListFrom(std::string_view count_name, std::string_view prefix,
                                const ListLines& lines) {
  if (lines.Empty() || lines.prefix_ != prefix) return false;
  const std::size_t count = lines.ends_.size();
  ListUpdate update = BeginList(count_name, prefix, count);
  const std::size_t name_base = update.prefix.size() + 1;  // the prefix and "="
  std::size_t begin = 0, digits = 1, next_power = 10;
  if (update.fresh && update.list != SIZE_MAX) {
    // Every item is new: the lines go in as they were, all at once.
    const std::size_t base = arena_.size();
    arena_.append(lines.bytes_);
    std::vector<std::uint32_t>& at = lists_[update.list].at;
    for (std::size_t k = 0; k < count; ++k) {
      if (k == next_power) ++digits, next_power *= 10;
      const std::size_t end = lines.ends_[k];
      lines_.push_back(Entry{base + begin, end - begin, update.prefix.size() + digits});
      at[k] = static_cast<std::uint32_t>(lines_.size());
      begin = end;
    }
    return true;
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (k == next_power) ++digits, next_power *= 10;
    const std::size_t end = lines.ends_[k];
    const std::size_t value_begin = BeginItem(update, k);
    arena_.append(lines.bytes_, begin + name_base + digits, end - begin - name_base - digits);
    EndItem(update, k, value_begin);
    begin = end;
  }
  EndList(update);
  return true;
}

void KeyValueLines::EndList(ListUpdate& update, ListLines* keep) {
  // The items' bytes are the whole arena from where the first item began: their
  // names hold no line break, so every one found is in a value.
  CleanFrom(arena_, update.items_begin);
  if (keep && update.fresh && !update.any_empty && update.list != SIZE_MAX &&
      arena_.size() - update.items_begin <= UINT32_MAX) {
    // The items are the lines from first_line on, their bytes one after another.
    keep->prefix_ = update.prefix;
    keep->bytes_.assign(arena_, update.items_begin, std::string::npos);
    keep->ends_.clear();
    keep->ends_.reserve(lines_.size() - update.first_line);
    for (std::size_t i = update.first_line; i < lines_.size(); ++i) {
      const Entry& e = lines_[i];
      keep->ends_.push_back(static_cast<std::uint32_t>(e.begin + e.size - update.items_begin));
    }
  }
  CompactIfWasteful();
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
  DropIndex();
}

}  // namespace roundup
