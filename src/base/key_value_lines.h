// The key/value line list of a blank's field text: lines "name=value", names compared
// without regard to letter case (Windows-1251), and the stored encodings of integers
// and date-times. Field texts come from the host's store and may be damaged: reading
// never fails and never holds more than a small multiple of the text's own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace roundup {

// Stored integers: optional leading blanks, an optional sign and decimal digits,
// nothing after them, within the type's range. nullopt for anything else.
std::optional<int32_t> ReadStoredInteger(std::string_view text);
std::optional<int64_t> ReadStoredInteger64(std::string_view text);

// Stored date-times: 14 digits "YYYYMMDDHHNNSS" of the local date-time, sub-second
// parts dropped; 0 (and anything that has no such date) is written as
// "18991230000000". Reading trims the text, takes characters 1-4, 5-6, 7-8, 9-10,
// 11-12 and 13-14 as year, month, day, hour, minute and second (each trimmed, as an
// integer; -1 and other values with 65535 in their low 16 bits are unreadable) and
// answers nullopt when a part is unreadable or the parts are no valid date and time.
std::string WriteStoredDateTime(DateTime value);
std::optional<DateTime> ReadStoredDateTime(std::string_view text);

// One numeric part of a stored date-time (or of a compact history line): trimmed, an
// integer; nullopt when it is none or has 65535 in its low 16 bits (as -1 has).
std::optional<int> ReadStoredPart(std::string_view text);

class KeyValueLines {
 public:
  KeyValueLines() = default;
  explicit KeyValueLines(std::string_view text) { SetText(text); }

  // Replaces the lines by those of `text`: a line ends at CR, at LF or at CR LF; a
  // break at the very end does not start another line. Any byte is kept as it is.
  void SetText(std::string_view text);
  // Every line followed by CR LF; an empty list gives an empty text.
  std::string Text() const;
  // The size of Text(), and Text() written to `out`, which has room for it.
  std::size_t TextSize() const;
  void CopyText(char* out) const;

  // No lines, the room kept; and that room in bytes.
  void Clear();
  std::size_t Capacity() const;

  // Lines by index (0 .. Count() - 1; another index throws std::out_of_range).
  std::size_t Count() const { return lines_.size(); }
  // Views into the list: good until the list is next changed.
  std::string_view Line(std::size_t index) const { return TextOf(lines_.at(index)); }
  // The part before the first "=" and the part after it; both empty for a line
  // without "=".
  std::string_view NameAt(std::size_t index) const;
  std::string_view ValueAt(std::size_t index) const;

  // The first line whose name is `name`; a line without "=" has no name.
  std::optional<std::size_t> IndexOfName(std::string_view name) const;
  bool Has(std::string_view name) const { return IndexOfName(name).has_value(); }
  // The value of the first line of that name; empty when there is none.
  std::string Get(std::string_view name) const;
  // The same as a view into the list: good until the list is next changed.
  std::string_view GetView(std::string_view name) const;

  // An empty value deletes the first line of that name (and adds nothing); otherwise
  // the first line of that name is replaced where it stands, or a line is appended.
  // Line breaks in the name or the value become blanks, so that one value stays one
  // line and cannot start a line of its own. A name must not contain "=".
  void Set(std::string_view name, std::string_view value);

  // Typed values: the key's default when the line is absent, empty or unreadable.
  int32_t GetInteger(std::string_view name, int32_t default_value) const;
  int64_t GetInteger64(std::string_view name, int64_t default_value) const;
  DateTime GetDateTime(std::string_view name, DateTime default_value) const;
  void SetInteger(std::string_view name, int64_t value);
  void SetDateTime(std::string_view name, DateTime value);

  // A list stored as a count line and one line per item, `prefix` followed by the
  // item's index in decimal ("H.Count", "H.0", "H.1", ...).
  // Reading: count from `count_name` (0 when absent, unreadable or negative); the item
  // lines 0 .. count-1 in order, an absent one giving an empty item. A count beyond
  // both the number of lines and the last item present cannot be genuine and is cut
  // to the later of the two (and never beyond the size of the text).
  std::vector<std::string> GetList(std::string_view count_name, std::string_view prefix) const;
  // The same items as views into the list: good until the list is next changed.
  std::vector<std::string_view> GetListViews(std::string_view count_name,
                                             std::string_view prefix) const;
  // Writing: sets the count line, then every item line as Set does (existing lines of
  // those names replaced in place, new ones appended, empty items deleting). Item
  // lines beyond the new count are left as they are.
  void SetList(std::string_view count_name, std::string_view prefix,
               const std::vector<std::string>& items);
  // The item lines of a list as they were written, kept by their writer to be
  // written again as they are while the items stay the same.
  class ListLines {
   public:
    bool Empty() const { return ends_.empty(); }
    void Clear();
    // Adds the line of the next item, `value`, as SetListWith writes it in the
    // longer list. Nothing is added when no lines are kept; an empty value (a
    // list SetListWith would not keep) empties them.
    void Append(std::string_view value);

   private:
    friend class KeyValueLines;
    std::string prefix_;
    std::string bytes_;               // the lines one after another
    std::vector<std::uint32_t> ends_;  // where line k ends in bytes_
  };
  // The same for `count` items written in place: write(index, out) appends item
  // `index` to `out` and does nothing else with it (an item that appends nothing
  // is empty). Spares the items' own strings. With `keep`, the item lines are kept
  // there when they could be (a list whose items were all new and none empty), and
  // `keep` is left empty otherwise.
  template <class Writer>
  void SetListWith(std::string_view count_name, std::string_view prefix, std::size_t count,
                   Writer&& write, ListLines* keep = nullptr) {
    if (keep) keep->Clear();
    ListUpdate update = BeginList(count_name, prefix, count);
    try {
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t begin = BeginItem(update, k);
        write(k, arena_);
        EndItem(update, k, begin);
      }
    } catch (...) {
      EndList(update);  // what was written stays as it must be read
      throw;
    }
    EndList(update, keep);
  }
  // The list `lines` keeps, written as SetListWith wrote it; false (and nothing
  // written) when `lines` is empty or was kept for another prefix.
  bool SetListFrom(std::string_view count_name, std::string_view prefix, const ListLines& lines);

 private:
  // A line: its bytes in `arena_` and where its first "=" stands.
  struct Entry {
    std::size_t begin;
    std::size_t size;
    std::size_t name_length;  // position of the first "=", npos when there is none
  };
  std::string_view TextOf(const Entry& e) const { return std::string_view(arena_).substr(e.begin, e.size); }
  std::string_view NameOf(const Entry& e) const;
  // Stores name "=" value (line breaks in the value as blanks) at the end of the arena.
  Entry StoreLine(std::string_view name, std::string_view value);
  // Left uncompacted (`may_compact` false), the arena keeps every line where it is.
  void Replace(std::size_t at, const Entry& entry, bool may_compact = true);
  void CompactIfWasteful();
  void Append(const Entry& entry);
  void CompactArena();
  // A list written by SetListWith whose item names are its prefix followed by the
  // item's index: its item lines are found by that index, never hashed, so that a
  // long list costs the name index nothing. Forgotten when lines move.
  struct ListIndex {
    std::string prefix;
    std::vector<std::uint32_t> at;  // first line + 1 of item k; 0 when there is none
  };
  // A list being written by SetListWith: where each item's line stands now.
  struct ListUpdate {
    std::string prefix;           // line breaks as blanks
    std::size_t prefix_name = 0;  // how much of it is name (it ends at a "=")
    std::vector<std::size_t> at;  // line of item k, or npos
    std::vector<bool> erase;      // lines of items that became empty
    bool any_erased = false;
    std::size_t list = SIZE_MAX;  // its entry in lists_, when it has one
    std::size_t items_begin = 0;  // arena size before the first item
    std::size_t first_line = 0;   // lines before the first item
    bool fresh = true;            // no item had a line before
    bool any_empty = false;
    std::size_t line_begin = 0;   // of the item being written
    std::size_t name_length = 0;
  };
  ListUpdate BeginList(std::string_view count_name, std::string_view prefix, std::size_t count);
  // Writes "prefix" + k + "=" and answers where the item's value begins.
  std::size_t BeginItem(ListUpdate& update, std::size_t k);
  void EndItem(ListUpdate& update, std::size_t k, std::size_t value_begin);
  void EndList(ListUpdate& update, ListLines* keep = nullptr);
  // The first line of `name` (found), or where a line of that name would be
  // indexed: the free slot of the name index, or the item of a list.
  struct Lookup {
    std::optional<std::size_t> line;
    std::size_t slot = SIZE_MAX;
    ListIndex* list = nullptr;
    std::size_t item = 0;
    std::uint32_t tag = 0;  // of the name, with `slot`
  };
  Lookup Find(std::string_view name) const;
  // Appends a line of the name Find looked up, indexed where the look-up ended.
  void AppendWhereFound(const Lookup& found, const Entry& entry);
  // Item index of a line named prefix + canonical decimal index; nullopt otherwise.
  std::optional<std::size_t> ItemIndex(const Entry& entry, std::string_view prefix) const;
  // The list of lists_ and the item that `name` names, when it names one.
  ListIndex* ListItemOf(std::string_view name, std::size_t& item) const;
  // The name index: open addressing on the names' letter-case-blind hash, each slot
  // the tag of a name and the index + 1 of the first line of that name (0: empty),
  // for every named line
  // that is no item of a list of lists_. Built on the first look-up of a long list,
  // kept up as lines are appended and grown as it fills; dropped (with lists_) when
  // lines move.
  void BuildIndex() const;
  void Rehash(std::size_t capacity) const;  // from the lines
  void Grow(std::size_t capacity) const;    // from the index itself
  // Indexes a line appended to an indexed list.
  void IndexLine(std::size_t line) const;
  void HashName(std::string_view name, std::size_t line) const;
  void DropIndex();
  // Makes `list` (not yet in lists_) a list of lists_; a list there whose names
  // it could share is forgotten, its lines hashed.
  std::size_t RegisterList(ListIndex list);

  std::string arena_;       // every line's bytes, one after another
  std::size_t dead_ = 0;    // bytes of lines replaced or erased
  std::vector<Entry> lines_;
  mutable std::vector<std::uint64_t> slots_;
  mutable std::size_t hashed_ = 0;  // lines in slots_
  mutable std::vector<ListIndex> lists_;
  mutable bool indexed_ = false;
};

}  // namespace roundup
