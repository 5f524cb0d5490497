// The name index of KeyValueLines and the item index of the lists written into it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/key_value_lines.h"
#include "base/key_value_scan.h"

namespace roundup {

using namespace key_value;

namespace {

// The 32 bits of a name's hash that place it in the name index (its low bits)
// and tell most other names from it without reading them.
std::uint32_t NameTag(std::string_view name) {
  return static_cast<std::uint32_t>(NameHash(name) >> 32);
}

// A slot of the name index: the name's tag and its line + 1 (0: empty).
std::uint64_t Slot(std::uint32_t tag, std::size_t line) {
  return (static_cast<std::uint64_t>(tag) << 32) | static_cast<std::uint32_t>(line + 1);
}
std::uint32_t TagOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
std::size_t LineOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1u; }

}  // namespace

void KeyValueLines::DropIndex() {
  slots_.clear();
  lists_.clear();
  hashed_ = 0;
  indexed_ = false;
}

void KeyValueLines::HashName(std::string_view name, std::size_t line) const {
  const std::uint32_t tag = NameTag(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t h = tag & mask;; h = (h + 1) & mask) {
    const std::uint64_t slot = slots_[h];
    if (slot == 0) {
      slots_[h] = Slot(tag, line);
      ++hashed_;
      return;
    }
    if (TagOf(slot) == tag && SameName(NameOf(lines_[LineOf(slot)]), name))
      return;  // the first line keeps it
  }
}

KeyValueLines::ListIndex* KeyValueLines::ListItemOf(std::string_view name,
                                                    std::size_t& item) const {
  for (ListIndex& list : lists_) {
    const std::size_t p = list.prefix.size();
    if (name.size() <= p) continue;
    // ASCII bytes that letter case leaves apart differ in more than bit 0x20.
    const auto first = static_cast<unsigned char>(name[0]);
    const auto own = p ? static_cast<unsigned char>(list.prefix[0]) : first;
    if (first < 0x80 && own < 0x80 && ((first ^ own) & ~0x20u) != 0) continue;
    if (!SameName(name.substr(0, p), list.prefix)) continue;
    const std::string_view digits = name.substr(p);
    if (!IsCanonicalIndex(digits)) continue;
    std::size_t k = 0;
    for (char c : digits) k = k * 10 + static_cast<std::size_t>(c - '0');
    if (k >= list.at.size()) continue;
    item = k;
    return &list;
  }
  return nullptr;
}

void KeyValueLines::Rehash(std::size_t capacity) const {
  slots_.assign(capacity, 0);
  hashed_ = 0;
  std::size_t item = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Entry& e = lines_[i];
    if (e.name_length == kNoName) continue;
    const std::string_view name = NameOf(e);
    if (!lists_.empty() && ListItemOf(name, item)) continue;
    HashName(name, i);
  }
}

void KeyValueLines::Grow(std::size_t capacity) const {
  // The names in the index are distinct: each goes to the first free slot from
  // where its tag points.
  std::vector<std::uint64_t> old(capacity, 0);
  old.swap(slots_);
  const std::size_t mask = capacity - 1;
  for (const std::uint64_t slot : old) {
    if (slot == 0) continue;
    std::size_t h = TagOf(slot) & mask;
    while (slots_[h] != 0) h = (h + 1) & mask;
    slots_[h] = slot;
  }
}

void KeyValueLines::BuildIndex() const {
  lists_.clear();
  std::size_t capacity = 64;
  while (capacity < 2 * lines_.size() + 2) capacity *= 2;
  Rehash(capacity);
  indexed_ = true;
}

void KeyValueLines::IndexLine(std::size_t line) const {
  const Entry& e = lines_[line];
  if (e.name_length == kNoName) return;
  const std::string_view name = NameOf(e);
  std::size_t item = 0;
  if (ListIndex* list = lists_.empty() ? nullptr : ListItemOf(name, item)) {
    if (list->at[item] == 0) list->at[item] = static_cast<std::uint32_t>(line + 1);
    return;
  }
  if (2 * (hashed_ + 1) + 2 > slots_.size()) Grow(2 * slots_.size());
  HashName(name, line);
}

void KeyValueLines::AppendWhereFound(const Lookup& found, const Entry& entry) {
  lines_.push_back(entry);
  if (found.list) {
    found.list->at[found.item] = static_cast<std::uint32_t>(lines_.size());
  } else if (found.slot != SIZE_MAX && 2 * (hashed_ + 1) + 2 <= slots_.size()) {
    // The free slot the look-up ended at is this name's.
    slots_[found.slot] = Slot(found.tag, lines_.size() - 1);
    ++hashed_;
  } else if (indexed_) {
    IndexLine(lines_.size() - 1);
  }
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
  std::size_t item = 0;
  if (ListIndex* list = lists_.empty() ? nullptr : ListItemOf(name, item)) {
    if (list->at[item] != 0) return {list->at[item] - 1};
    return {std::nullopt, SIZE_MAX, list, item};
  }
  const std::uint32_t tag = NameTag(name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t h = tag & mask;
  for (std::uint64_t slot; (slot = slots_[h]) != 0; h = (h + 1) & mask) {
    if (TagOf(slot) != tag) continue;
    const std::size_t line = LineOf(slot);
    if (SameName(NameOf(lines_[line]), name)) return {line};
  }
  return {std::nullopt, h, nullptr, 0, tag};
}

std::size_t KeyValueLines::RegisterList(ListIndex list) {
  const std::size_t before = lists_.size();
  for (std::size_t i = lists_.size(); i-- > 0;) {
    const std::string& other = lists_[i].prefix;
    const std::size_t common = std::min(other.size(), list.prefix.size());
    if (SameName(std::string_view(other).substr(0, common),
                 std::string_view(list.prefix).substr(0, common)))
      lists_.erase(lists_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  lists_.push_back(std::move(list));
  // The lines of a list forgotten are hashed now (the new list's are passed over).
  if (lists_.size() <= before) {
    std::size_t capacity = 64;
    while (capacity < 2 * lines_.size() + 2) capacity *= 2;
    Rehash(capacity);
  }
  return lists_.size() - 1;
}

}  // namespace roundup
