#include "blank/blank_history.h"

#include <algorithm>

#include "base/date_format.h"
#include "base/win1251.h"

namespace roundup {

namespace {

constexpr std::size_t kStampLength = 14;

// Letter case ignored; Ё sorts right after Е as in the Russian alphabet.
int Weight(char c) {
  auto b = static_cast<unsigned char>(UpperChar(c));
  return b == 0xA8 ? 2 * 0xC5 + 1 : 2 * b;
}

bool EntryLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Weight(x) < Weight(y); });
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

}  // namespace

int tBlankHistory::Add(std::string_view text, DateTime time) {
  std::string entry = MakeEntry(text, time);
  auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, EntryLess);
  at = entries_.insert(at, std::move(entry));
  return static_cast<int>(at - entries_.begin());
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

void tBlankHistory::SaveCompact(std::vector<std::string>& lines) const {
  lines.clear();
  std::string_view last_hour;
  for (const std::string& entry : entries_) {
    std::string_view e = entry;
    std::string_view hour = e.substr(0, 10);
    if (lines.empty() || hour != last_hour) {
      lines.push_back("H" + std::string(hour));
      last_hour = hour;
    }
    lines.push_back("I" + std::string(e.substr(10, 4)) + std::string(e.substr(kStampLength + 1)));
  }
}

void tBlankHistory::LoadCompact(const std::vector<std::string>& lines) {
  Clear();
  std::vector<std::string> loaded;
  DateTime base = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line[0] == 'I') {
      std::optional<int> minutes = ReadStoredPart(Slice(line, 1, 2));
      std::optional<int> seconds = ReadStoredPart(Slice(line, 3, 2));
      if (!minutes || !seconds) continue;
      DateTime time = base + (*minutes * 60.0 + *seconds) / 86400.0;
      loaded.push_back(MakeEntry(Slice(line, 5, std::string_view::npos), time));
    } else if (line[0] == 'H') {
      std::optional<int> year = ReadStoredPart(Slice(line, 1, 4));
      std::optional<int> month = ReadStoredPart(Slice(line, 5, 2));
      std::optional<int> day = ReadStoredPart(Slice(line, 7, 2));
      std::optional<int> hour = ReadStoredPart(Slice(line, 9, 2));
      if (!year || !month || !day || !hour) continue;
      std::optional<DateTime> start = EncodeDateTime(*year, *month, *day, *hour, 0, 0);
      if (start) base = *start;
    }
  }
  // Adding one by one puts a later entry before equal earlier ones; reversing and a
  // stable sort give the same order without the cost of inserting into the middle.
  std::reverse(loaded.begin(), loaded.end());
  std::stable_sort(loaded.begin(), loaded.end(), EntryLess);
  entries_ = std::move(loaded);
}

void SaveHistoryFields(KeyValueLines& fields, const tBlankHistory& history) {
  if (history.Count() == 0) return;
  std::vector<std::string> compact;
  history.SaveCompact(compact);
  fields.SetList(kHistoryCountKey, kHistoryKeyPrefix, compact);
}

std::string SaveHistoryFields(std::string_view text, const tBlankHistory& history) {
  if (history.Count() == 0) return std::string(text);
  KeyValueLines fields(text);
  SaveHistoryFields(fields, history);
  return fields.Text();
}

void LoadHistoryFields(const KeyValueLines& fields, tBlankHistory& history) {
  history.LoadCompact(fields.GetList(kHistoryCountKey, kHistoryKeyPrefix));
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
