/*
 * Turns the KEY=VALUE lines of a blank into short notes, one per line, that can be laid beside
 * them. FieldTextNotes lowercases the key and picks one of three ways: packed history lines go to
 * HistoryNote, keys in the Keys table get their name and a remark shaped by their Kind, and the
 * rest go to ListKeyName, which knows numbered keys. The history hour is the only state carried
 * from line to line, so the lines must come in their original order. Two further functions put
 * state numbers into words.
 */
#include "host/field_text_notes.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "base/date_time.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

// Decides what follows the name in a note: a decoded value for kDateTime and kState, a unit for
// kSeconds and kAmount, nothing for kInteger and kText.
enum class Kind { kInteger, kDateTime, kAmount, kText, kState, kSeconds };

struct Key {
  const char* name;
  Kind kind;
};

// The keys of the base blank, the standard blank and the conference blank.
const std::map<std::string, Key>& Keys() {
  // Keys are lowercased before the lookup, so an entry added here must be in lower case or it is
  // never found.
  static const std::map<std::string, Key> keys = {
      {"0", {"blank code", Kind::kInteger}},
      {"1", {"order number", Kind::kInteger}},
      {"2", {"order time", Kind::kDateTime}},
      {"3", {"ordered talk time", Kind::kDateTime}},
      {"50", {"execution time", Kind::kDateTime}},
      {"exectime", {"execution time (older key)", Kind::kDateTime}},
      {"99.-1", {"state", Kind::kState}},
      {"99.-10", {"first operator", Kind::kInteger}},
      {"99.-11", {"last operator", Kind::kInteger}},
      {"99.-12", {"close time", Kind::kDateTime}},
      {"14", {"ordered duration", Kind::kSeconds}},
      {"h.count", {"history lines", Kind::kInteger}},
      {"4", {"category", Kind::kInteger}},
      {"5", {"destination place", Kind::kText}},
      {"6", {"destination code", Kind::kText}},
      {"7", {"destination phones", Kind::kText}},
      {"8", {"destination name", Kind::kText}},
      {"9", {"destination address", Kind::kText}},
      {"11", {"alerts of the local phones (bit mask)", Kind::kInteger}},
      {"12", {"local phones", Kind::kText}},
      {"13", {"local name", Kind::kText}},
      {"15", {"service notes", Kind::kText}},
      {"16", {"services", Kind::kText}},
      {"17.count", {"message lines", Kind::kInteger}},
      {"18", {"number A", Kind::kText}},
      {"19", {"number B", Kind::kText}},
      {"20", {"talk start", Kind::kDateTime}},
      {"21", {"talk end", Kind::kDateTime}},
      {"22", {"talk duration", Kind::kSeconds}},
      {"23", {"order sum", Kind::kAmount}},
      {"24", {"sum A", Kind::kAmount}},
      {"25", {"sum B", Kind::kAmount}},
      {"26", {"zone", Kind::kInteger}},
      {"27", {"zone name", Kind::kText}},
      {"30", {"code attribute", Kind::kInteger}},
      {"99.0", {"account bound", Kind::kInteger}},
      {"99.-5", {"currency code", Kind::kInteger}},
      {"99.-6", {"currency name", Kind::kText}},
      {"99.-7.count", {"information text lines (older blanks)", Kind::kInteger}},
      {"f.count", {"information values", Kind::kInteger}},
      {"61", {"prior service", Kind::kText}},
      {"62", {"prior service value", Kind::kInteger}},
      {"63", {"service flags", Kind::kInteger}},
      {"99.1", {"payer's phone", Kind::kText}},
      {"99.2", {"payer's second text", Kind::kText}},
      {"99.3", {"payer's phone changed", Kind::kInteger}},
      {"99.4", {"payer's phone alert", Kind::kInteger}},
  };
  return keys;
}

// Keys named by a list and an index: "17.3", "p0", "dur1".
std::optional<std::string> ListKeyName(const std::string& key) {
  // Reads the key from `at` to its end as a number; an empty rest or one with a non-digit gives
  // nothing, so "17.3" yields 3 but "17." and "17.x" do not.
  auto index_after = [&](std::size_t at) -> std::optional<int> {
    if (at >= key.size()) return std::nullopt;
    for (std::size_t i = at; i < key.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(key[i]))) return std::nullopt;
    return std::atoi(key.c_str() + at);
  };
  struct List {
    const char* prefix;
    const char* name;
  };
  // A prefix counts only when digits alone follow it, which lets the one-letter prefixes take "p0"
  // without claiming other keys that begin with p.
  static const List lists[] = {{"17.", "message line"}, {"99.-7.", "information text line"},
                               {"f.", "information value"},
                               {"p", "phone of party"}, {"i", "description of party"},
                               {"n", "service notes of party"}, {"s", "services of party"}};
  for (const List& l : lists) {
    const std::string prefix = l.prefix;
    if (key.rfind(prefix, 0) != 0) continue;
    if (auto n = index_after(prefix.size())) return std::string(l.name) + " " + std::to_string(*n);
  }
  // The position in this string is the party's index, so its order matters: "dur1" is B and
  // "dur26" is 0.
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789^_~!$%&()+,-.*";
  // sizeof also counts the closing zero, hence the minus one: indexes 0 to 49 have a letter, and
  // "dur50" stays unnamed.
  if (key.rfind("dur", 0) == 0)
    if (auto k = index_after(3); k && *k < static_cast<int>(sizeof kLetters - 1))
      return std::string("talk seconds of party ") + kLetters[*k];
  return std::nullopt;
}

std::string Lower(std::string s) {
  // tolower is defined only for unsigned char values and EOF, so the bytes of UTF-8 text need the
  // cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads exactly `n` digits from `at`. A string that ends too soon or holds another character there
// gives -1, which no readable number can.
int Digits(const std::string& s, std::size_t at, std::size_t n) {
  if (at + n > s.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

std::string Stamp(const std::string& value) {
  if (value.empty()) return "not set";
  auto t = FromStamp14(value);
  if (!t) return "unreadable, read as the key's default";
  // The zero date counts as unset whether it shows as day count 0 or is spelled out in the stamp.
  if (*t == 0 || value == "18991230000000") return "not set";
  return FormatDateTime(*t);
}

// A packed history line: "HYYYYMMDDHH" starts an hour, "INNSS" + text is one
// entry in that hour.
std::string HistoryNote(const std::string& line, std::optional<DateTime>& hour) {
  if (!line.empty() && line[0] == 'H') {
    // "H2024031509" splits into 2024, 3, 15 and 9. An unreadable part goes on as -1, and refusing
    // the date is left to EncodeDateTime.
    int y = Digits(line, 1, 4), mo = Digits(line, 5, 2), d = Digits(line, 7, 2), h = Digits(line, 9, 2);
    auto t = EncodeDateTime(y, mo, d, h, 0, 0);
    // `hour` is left as it was, so later entries still count from the last readable hour line.
    if (!t) return "history: unreadable hour line, skipped";
    hour = *t;
    // The first 13 characters reach through the hour, as in "2024-03-15 09".
    return "history: hour " + FormatDateTime(*t).substr(0, 13) + ":00";
  }
  if (!line.empty() && line[0] == 'I') {
    int mi = Digits(line, 1, 2), s = Digits(line, 3, 2);
    if (mi < 0 || s < 0) return "history: unreadable entry, skipped";
    // "I0530" lies 5 * 60 + 30 = 330 seconds into the hour. An entry before any hour line is
    // counted from day count 0.
    DateTime t = AddSeconds(hour.value_or(0), mi * 60 + s);
    // Both numbers were read, so the line has at least five characters and substr(5) cannot throw;
    // an entry without text gives an empty string.
    return "history: entry at " + FormatDateTime(t) + ": " + line.substr(5);
  }
  return "history: neither an hour nor an entry, skipped";
}

}  // namespace

std::string BlankStateText(std::int32_t state) {
  switch (state) {
    case -1: return "-1 (just constructed)";
    case 1: return "1 (postponed)";
    case 2: return "2 (in service)";
    case 5: return "5 (archived)";
    case 6: return "6 (annulled)";
    default: return std::to_string(state);
  }
}

std::string ConferenceStateText(std::int32_t state) {
  if (state == -2) return "-2 (no conference of the switch)";
  return std::to_string(state) + " (the switch conference with this id)";
}

std::vector<std::string> FieldTextNotes(const std::vector<std::string>& lines) {
  std::vector<std::string> notes;
  std::optional<DateTime> hour;
  for (const std::string& line : lines) {
    // Only the first '=' splits the line, so a value may contain more of them.
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      // The empty note keeps notes[i] in step with lines[i].
      notes.emplace_back();
      continue;
    }
    const std::string key = Lower(line.substr(0, eq));
    const std::string value = line.substr(eq + 1);
    // "h.count" is a plain number, so it is kept from HistoryNote and found in the table.
    if (key.rfind("h.", 0) == 0 && key != "h.count") {
      notes.push_back(HistoryNote(value, hour));
      continue;
    }
    auto known = Keys().find(key);
    if (known == Keys().end()) {
      notes.push_back(ListKeyName(key).value_or(""));
      continue;
    }
    std::string note = known->second.name;
    switch (known->second.kind) {
      case Kind::kDateTime: note += ": " + Stamp(value); break;
      // atoi turns a value that is not a number into 0, which is then shown as state 0.
      case Kind::kState: note += ": " + BlankStateText(std::atoi(value.c_str())); break;
      case Kind::kSeconds: note += value == "-1" ? ": none" : ", seconds"; break;
      case Kind::kAmount: note += ", amount"; break;
      default: break;
    }
    notes.push_back(note);
  }
  return notes;
}

}  // namespace roundup::host
