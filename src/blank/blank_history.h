// The history of an order: timestamped lines kept in time order, packed into compact
// lines for the blank's field text and rendered by day for the HISTORY macro and the
// order window's history page. Owned by its blank; used on the host's thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/key_value_lines.h"

namespace roundup {

class tBlankHistory {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  void Clear() {
    entries_.clear();
    saved_lines_.Clear();
  }

  // Keeps `text` at `time` (to the second) and answers the position it took. Entries
  // are ordered by time, those of one second by text without regard to letter case
  // (texts that differ only in case by their bytes, capitals first). A line break in
  // the text becomes a blank: an entry is one line.
  int Add(std::string_view text, DateTime time);
  // Takes back one entry that Add made with the same text and time; false when
  // there is none.
  bool Remove(std::string_view text, DateTime time);

  // For 0 <= index < Count(): the entry's time and text, true. Otherwise time 0,
  // empty text, false.
  bool GetEntry(int index, DateTime& time, std::string& text) const;

  // The compact lines: "H" + "YYYYMMDDHH" before the first entry of each hour, then
  // "I" + "NNSS" + text for each entry.
  void SaveCompact(std::vector<std::string>& lines) const;
  // The same lines in pieces that view the history (good until it changes): the
  // line is `tag`, then `stamp`, then `text`.
  struct CompactLine {
    char tag;
    std::string_view stamp;
    std::string_view text;
  };
  void SaveCompact(std::vector<CompactLine>& lines) const;
  // The number of compact lines, and the lines one after another without a list
  // of them: at most CompactCount() calls of Next().
  std::size_t CompactCount() const;
  class CompactReader {
   public:
    explicit CompactReader(const tBlankHistory& history) : entries_(history.entries_) {}
    // The lines from entry `from` on, as they follow those of the entries before.
    CompactReader(const tBlankHistory& history, std::size_t from);
    bool Done() const { return next_ >= entries_.size(); }
    CompactLine Next();

   private:
    const std::vector<std::string>& entries_;
    std::size_t next_ = 0;
    std::string_view last_hour_;
  };
  // Replaces the entries by those of compact lines. An item line whose minute or
  // second is unreadable, or whose time falls outside the years 1 to 9999, is
  // skipped; an hour line that is unreadable or no valid date
  // and hour is skipped and the previous hour stays; item lines before any hour line
  // count from 30 December 1899; any other line is skipped.
  void LoadCompact(const std::vector<std::string>& lines);
  void LoadCompact(const std::vector<std::string_view>& lines);

  // The item lines the history was last saved as, for saving it
  // again while the entries stay the same. An entry added after all others adds
  // its lines; every other change of the entries empties them.
  KeyValueLines::ListLines& SavedLines() const { return saved_lines_; }

 private:
  // Adds the compact lines of the last entry, just added, to the kept ones.
  void AppendSavedLines();

  std::vector<std::string> entries_;  // "YYYYMMDDHHNNSS|text", sorted
  mutable KeyValueLines::ListLines saved_lines_;
};

// The field text keys of the history.
inline constexpr std::string_view kHistoryCountKey = "H.Count";
inline constexpr std::string_view kHistoryKeyPrefix = "H.";

// Sets "H.Count" and "H.0", "H.1", ... to the compact lines (existing lines of those
// names replaced in place, new ones appended); an empty history changes nothing.
std::string SaveHistoryFields(std::string_view text, const tBlankHistory& history);
void SaveHistoryFields(KeyValueLines& fields, const tBlankHistory& history);

// Clears the history and reloads it from "H.Count" and the numbered lines; absent
// lines are empty and thereby skipped.
void LoadHistoryFields(std::string_view text, tBlankHistory& history);
void LoadHistoryFields(const KeyValueLines& fields, tBlankHistory& history);

// The history by day: a date line "DD MMMM YYYY" before the first entry and before
// every entry of another calendar day than the last date line, and for each entry
// `indent`, its time "HH:NN:SS", one blank and its text.
struct HistoryLine {
  bool is_date = false;
  std::string text;
};
std::vector<HistoryLine> RenderHistoryByDay(const tBlankHistory& history,
                                            std::string_view indent);

// The HISTORY macro: entries indented by two blanks, every line ended by CR LF.
std::string RenderHistoryMacro(const tBlankHistory& history);
// The window's history page: entries indented by four blanks.
std::vector<HistoryLine> RenderHistoryPage(const tBlankHistory& history);

}  // namespace roundup
