#include "blank/blank_history.h"

#include <algorithm>
#include <optional>

#include "base/date_format.h"
#include "base/win1251.h"

namespace roundup {

namespace {

constexpr std::size_t kStampLength = 14;

// Letter case ignored; Ё sorts right after Е as in the Russian alphabet. One
// table for all 256 bytes: entries are compared many times on every load.
struct WeightTable {
  int weight[256];
  WeightTable() {
    for (int i = 0; i < 256; ++i) {
      auto b = static_cast<unsigned char>(UpperChar(static_cast<char>(i)));
      weight[i] = b == 0xA8 ? 2 * 0xC5 + 1 : 2 * b;
    }
  }
};

int Weight(const WeightTable& table, char c) { return table.weight[static_cast<unsigned char>(c)]; }

// Texts that differ only in letter case are ordered by their bytes, so that the order
// is the same however the entries came in and survives a store and a reload.
bool EntryLess(const std::string& a, const std::string& b) {
  static const WeightTable table;
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const int wa = Weight(table, a[i]), wb = Weight(table, b[i]);
    if (wa != wb) return wa < wb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::string MakeEntry(std::string_view text, DateTime time) {
  std::string entry = WriteStoredDateTime(time);
  entry += '|';
  entry.append(text);
  for (std::size_t i = kStampLength + 1; i < entry.size(); ++i)
    if (entry[i] == '\r' || entry[i] == '\n') entry[i] = ' ';
  return entry;
}

std::string_view Slice(std::string_view line, std::size_t from, std::size_t length) {
  if (from >= line.size()) return {};
  return line.substr(from, length);
}

// The hour plus minutes and seconds, counted on the calendar: before 1899 the time of
// day of a date-time counts away from zero, so plain addition would run backwards.
// nullopt when the time falls outside the years 1 to 9999.
std::optional<DateTime> TimeInHour(int64_t day, int hour, int minutes, int seconds) {
  int64_t total = int64_t{hour} * 3600 + int64_t{minutes} * 60 + seconds;
  int64_t days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
  day += days;
  static const auto kFirstDay = static_cast<int64_t>(*EncodeDate(1, 1, 1));
  static const auto kLastDay = static_cast<int64_t>(*EncodeDate(9999, 12, 31));
  if (day < kFirstDay || day > kLastDay) return std::nullopt;
  double time_of_day = static_cast<double>(total - days * 86400) / 86400.0;
  return static_cast<double>(day) + (day >= 0 ? time_of_day : -time_of_day);
}

}  // namespace

int tBlankHistory::Add(std::string_view text, DateTime time) {
  std::string entry = MakeEntry(text, time);
  auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, EntryLess);
  at = entries_.insert(at, std::move(entry));
  const auto position = at - entries_.begin();
  // An entry after all others (the usual case: it happened just now) leaves the
  // lines of those before it as they were: they are kept, and its own follow.
  if (static_cast<std::size_t>(position) + 1 == entries_.size()) {
    AppendSavedLines();
  } else {
    saved_lines_.Clear();
  }
  return static_cast<int>(position);
}

void tBlankHistory::AppendSavedLines() {
  if (saved_lines_.Empty()) return;
  std::string line;
  for (CompactReader reader(*this, entries_.size() - 1); !reader.Done();) {
    const CompactLine piece = reader.Next();
    line.assign(1, piece.tag);
    line += piece.stamp;
    line += piece.text;
    saved_lines_.Append(line);
  }
}

bool tBlankHistory::Remove(std::string_view text, DateTime time) {
  const std::string entry = MakeEntry(text, time);
  auto at = std::find(entries_.begin(), entries_.end(), entry);
  if (at == entries_.end()) return false;
  entries_.erase(at);
  saved_lines_.Clear();
  return true;
}

bool tBlankHistory::GetEntry(int index, DateTime& time, std::string& text) const {
  time = 0;
  text.clear();
  if (index < 0 || index >= Count()) return false;
  std::string_view entry = entries_[static_cast<std::size_t>(index)];
  std::size_t bar = entry.find('|');
  std::string_view stamp = entry.substr(0, bar);
  time = FromStamp14(stamp).value_or(0);
  if (bar != std::string_view::npos) text.assign(entry.substr(bar + 1));
  return true;
}

std::size_t tBlankHistory::CompactCount() const {
  std::size_t hours = 0;
  std::string_view last_hour;
  for (const std::string& entry : entries_) {
    const std::string_view hour = std::string_view(entry).substr(0, 10);
    if (hours == 0 || hour != last_hour) ++hours, last_hour = hour;
  }
  return hours + entries_.size();
}

tBlankHistory::CompactReader::CompactReader(const tBlankHistory& history, std::size_t from)
    : entries_(history.entries_), next_(from) {
  if (from > 0 && from <= entries_.size())
    last_hour_ = std::string_view(entries_[from - 1]).substr(0, 10);
}

tBlankHistory::CompactLine tBlankHistory::CompactReader::Next() {
  const std::string_view e = entries_[next_];
  const std::string_view hour = e.substr(0, 10);
  if (last_hour_.empty() || hour != last_hour_) {
    last_hour_ = hour;
    return {'H', hour, {}};
  }
  ++next_;
  return {'I', e.substr(10, 4), e.substr(kStampLength + 1)};
}

void tBlankHistory::SaveCompact(std::vector<CompactLine>& lines) const {
  const std::size_t count = CompactCount();
  lines.clear();
  lines.reserve(count);
  CompactReader reader(*this);
  for (std::size_t k = 0; k < count; ++k) lines.push_back(reader.Next());
}

void tBlankHistory::SaveCompact(std::vector<std::string>& lines) const {
  std::vector<CompactLine> pieces;
  SaveCompact(pieces);
  lines.clear();
  lines.reserve(pieces.size());
  for (const CompactLine& piece : pieces) {
    std::string& line = lines.emplace_back();
    line.reserve(1 + piece.stamp.size() + piece.text.size());
    line += piece.tag;
    line += piece.stamp;
    line += piece.text;
  }
}

namespace {

// A two-digit part of a compact line: plain digits read at once, anything else
// as a stored part.
std::optional<int> CompactPart(std::string_view text) {
  if (text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9')
    return (text[0] - '0') * 10 + (text[1] - '0');
  return ReadStoredPart(text);
}

void PutDigits(std::string& out, int value, int width) {
  const std::size_t end = out.size() + static_cast<std::size_t>(width);
  out.resize(end);
  for (int j = 1; j <= width; ++j, value /= 10)
    out[end - static_cast<std::size_t>(j)] = static_cast<char>('0' + value % 10);
}

// The hour the item lines of a compact history count from.
struct CompactHour {
  int64_t day = 0;  // 30 December 1899 until an hour line says otherwise
  int year = 1899, month = 12, day_of_month = 30, hour = 0;
};

}  // namespace

void tBlankHistory::LoadCompact(const std::vector<std::string_view>& lines) {
  Clear();
  std::vector<std::string> loaded;
  loaded.reserve(lines.size());
  CompactHour base;
  for (std::string_view line : lines) {
    if (line.empty()) continue;
    if (line[0] == 'I') {
      std::optional<int> minutes = CompactPart(Slice(line, 1, 2));
      std::optional<int> seconds = CompactPart(Slice(line, 3, 2));
      if (!minutes || !seconds) continue;
      std::string entry;
      const std::string_view text = Slice(line, 5, std::string_view::npos);
      entry.reserve(kStampLength + 1 + text.size());
      if (base.day >= 0 && *minutes >= 0 && *minutes < 60 && *seconds >= 0 && *seconds < 60) {
        // Within the hour on or after 30 December 1899: the stamp is the hour's
        // own digits, no calendar arithmetic needed.
        PutDigits(entry, base.year, 4);
        PutDigits(entry, base.month, 2);
        PutDigits(entry, base.day_of_month, 2);
        PutDigits(entry, base.hour, 2);
        PutDigits(entry, *minutes, 2);
        PutDigits(entry, *seconds, 2);
      } else {
        std::optional<DateTime> time = TimeInHour(base.day, base.hour, *minutes, *seconds);
        if (!time) continue;
        entry = WriteStoredDateTime(*time);
      }
      entry += '|';
      const std::size_t from = entry.size();
      entry.append(text);
      for (std::size_t i = from; i < entry.size(); ++i)
        if (entry[i] == '\r' || entry[i] == '\n') entry[i] = ' ';
      loaded.push_back(std::move(entry));
    } else if (line[0] == 'H') {
      std::optional<int> year = ReadStoredPart(Slice(line, 1, 4));
      std::optional<int> month = ReadStoredPart(Slice(line, 5, 2));
      std::optional<int> day = ReadStoredPart(Slice(line, 7, 2));
      std::optional<int> hour = ReadStoredPart(Slice(line, 9, 2));
      if (!year || !month || !day || !hour) continue;
      std::optional<DateTime> date = EncodeDate(*year, *month, *day);
      if (!date || *hour < 0 || *hour > 23) continue;
      base = CompactHour{static_cast<int64_t>(*date), *year, *month, *day, *hour};
    }
  }
  // The order depends on the entries alone: one sort gives what adding them one by one
  // would, without the cost of inserting into the middle.
  // A stored history comes back in order: checking costs one comparison an entry.
  if (!std::is_sorted(loaded.begin(), loaded.end(), EntryLess))
    std::sort(loaded.begin(), loaded.end(), EntryLess);
  entries_ = std::move(loaded);
}

void tBlankHistory::LoadCompact(const std::vector<std::string>& lines) {
  LoadCompact(std::vector<std::string_view>(lines.begin(), lines.end()));
}

void SaveHistoryFields(KeyValueLines& fields, const tBlankHistory& history) {
  if (history.Count() == 0) return;
  // Saved again as it was while the entries stay the same; otherwise the lines
  // are written as they are read off the entries, in one pass, and kept.
  KeyValueLines::ListLines& kept = history.SavedLines();
  if (fields.SetListFrom(kHistoryCountKey, kHistoryKeyPrefix, kept)) return;
  const std::size_t count = history.CompactCount();
  tBlankHistory::CompactReader reader(history);
  fields.SetListWith(
      kHistoryCountKey, kHistoryKeyPrefix, count,
      [&reader](std::size_t, std::string& out) {
        const tBlankHistory::CompactLine line = reader.Next();
        out += line.tag;
        out += line.stamp;
        out += line.text;
      },
      &kept);
}

std::string SaveHistoryFields(std::string_view text, const tBlankHistory& history) {
  if (history.Count() == 0) return std::string(text);
  KeyValueLines fields(text);
  SaveHistoryFields(fields, history);
  return fields.Text();
}

void LoadHistoryFields(const KeyValueLines& fields, tBlankHistory& history) {
  history.LoadCompact(fields.GetListViews(kHistoryCountKey, kHistoryKeyPrefix));
}

void LoadHistoryFields(std::string_view text, tBlankHistory& history) {
  LoadHistoryFields(KeyValueLines(text), history);
}

std::vector<HistoryLine> RenderHistoryByDay(const tBlankHistory& history,
                                            std::string_view indent) {
  std::vector<HistoryLine> out;
  DateTimeFields day{};
  bool have_day = false;
  for (int i = 0; i < history.Count(); ++i) {
    DateTime time = 0;
    std::string text;
    history.GetEntry(i, time, text);
    DateTimeFields f = DecodeDateTime(time);
    if (!have_day || f.year != day.year || f.month != day.month || f.day != day.day) {
      out.push_back({true, FormatDateTime("DD MMMM YYYY", time)});
      day = f;
      have_day = true;
    }
    std::string line(indent);
    line += FormatDateTime("HH:NN:SS ", time);
    line += text;
    out.push_back({false, std::move(line)});
  }
  return out;
}

std::string RenderHistoryMacro(const tBlankHistory& history) {
  std::string out;
  for (const HistoryLine& line : RenderHistoryByDay(history, "  ")) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

std::vector<HistoryLine> RenderHistoryPage(const tBlankHistory& history) {
  return RenderHistoryByDay(history, "    ");
}

}  // namespace roundup
