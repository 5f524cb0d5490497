/*
 * Builds an order's stored text as name=value lines: fixed fields, the compact history, then a
 * group of lines per called party and the talk seconds. The text before the talk is made by
 * filtering the full one, so both stay in step when a field changes.
 */
#include "conference_text.h"

#include <cstdio>
#include <vector>

#include "base/win1251.h"

namespace roundup::bench {
namespace {

// Nothing is escaped, so a value must not contain a line break.
std::string Line(std::string_view name, std::string_view value) {
  std::string line(name);
  line += '=';
  line += value;
  line += "\r\n";
  return line;
}

// "HH" hour line and "INNSS" item lines of the compact history.
std::string Digits(int value, int width) {
  // The width is a minimum: 7 at width 2 gives "07", while 123 would keep its three digits.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

}  // namespace

std::string StoredConferenceText(int parties, int history) {
  std::string text;
  text += Line("0", "0") + Line("1", "4711") + Line("2", "20240315093000") +
          Line("3", "20240315100000") + Line("50", "18991230000000") + Line("99.-1", "2") +
          Line("99.-10", "17") + Line("99.-11", "17") + Line("99.-12", "18991230000000") +
          Line("14", "3600");
  // Compact history: an hour line whenever the hour changes, an item line per entry.
  std::vector<std::string> compact;
  int last_hour = -1;
  const std::string texts[] = {std::string("Присоединен вызов [Канал=%d,АОН=4951234567]"_cp),
                               std::string("Отсоединен вызов [Канал=%d]"_cp),
                               std::string("Ответ абонента, канал %d"_cp)};
  for (int i = 0; i < history; ++i) {
    // Entries start at 10:00:00, 11 seconds apart: entry 328 falls on 11:00:08, so "H2024031511"
    // is written before its "I0008" line.
    const int seconds = 10 * 3600 + i * 11;
    const int hour = seconds / 3600;
    if (hour != last_hour) {
      compact.push_back("H20240315" + Digits(hour, 2));
      last_hour = hour;
    }
    char entry[128];
    std::snprintf(entry, sizeof entry, texts[i % 3].c_str(), i % 60);
    compact.push_back("I" + Digits(seconds / 60 % 60, 2) + Digits(seconds % 60, 2) + entry);
  }
  if (!compact.empty()) {
    // The count includes hour lines: 1,000 entries run to 13:03:09 and need four of them, so
    // H.Count is 1004.
    text += Line("H.Count", std::to_string(compact.size()));
    for (std::size_t n = 0; n < compact.size(); ++n) text += Line("H." + std::to_string(n), compact[n]);
  }
  text += Line("4", "0") + Line("12", "4952223344") + Line("13", "Смирнова О.П."_cp) +
          Line("15", "ОП"_cp) + Line("16", "СР"_cp) + Line("26", "1") + Line("99.-5", "643") +
          Line("99.1", "4952223344") + Line("99.2", "доб. 12"_cp) + Line("99.3", "0") +
          Line("99.4", "0") + Line("11", "0");
  for (int n = 0; n < parties; ++n) {
    const std::string index = std::to_string(n);
    text += Line("p" + index, "8812" + Digits(2345600 + n, 7));
    text += Line("i" + index, std::string("Филиал "_cp) + index);
    text += Line("n" + index, "Срочный"_cp);
    text += Line("s" + index, "Уведомл."_cp);
  }
  // One line more than there are called parties, 32 at most: 3 parties give dur0 to dur3 with 60
  // to 63 seconds, 49 parties stop at dur31.
  for (int k = 0; k <= parties && k < 32; ++k)
    text += Line("dur" + std::to_string(k), std::to_string(60 + k));
  return text;
}

std::string UntalkedConferenceText(int parties) {
  const std::string stored = StoredConferenceText(parties, 20);
  std::string text;
  for (std::size_t at = 0; at < stored.size();) {
    // Relies on Line ending each line with "\r\n"; without a final one, npos + 2 would wrap to 1
    // and the loop would never finish.
    const std::size_t end = stored.find("\r\n", at) + 2;
    if (stored.compare(at, 3, "dur") != 0) text.append(stored, at, end - at);
    at = end;
  }
  return text;
}

const std::string& LargeConferenceText() {
  static const std::string text = StoredConferenceText(49, 1000);
  return text;
}

}  // namespace roundup::bench
