/*
 * Turns a date-time into text by a format string. Tokenize splits the format into field runs,
 * separators and literal pieces; FormatDateTime then decodes the value once and walks the tokens
 * in order, taking names and separators from the regional settings. The tokens are scanned once
 * beforehand because a day number anywhere in the format changes the form of a full month name.
 */
#include "base/date_format.h"

#include <cstdio>
#include <vector>

namespace roundup {

namespace {

// One piece of a format. With field 0, a separator that is not empty wins over the literal. The
// views point into the format, which must outlive the tokens.
struct Token {
  char field = 0;  // upper-case field letter, or 0 for literal text
  std::size_t count = 0;
  std::string_view literal;
  std::string_view separator;
};

bool IsFieldLetter(char upper) {
  switch (upper) {
    case 'Y': case 'M': case 'D': case 'H': case 'N': case 'S': case 'Z':
      return true;
    default:
      return false;
  }
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::vector<Token> Tokenize(std::string_view format) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    char upper = UpperAscii(c);
    if (IsFieldLetter(upper)) {
      std::size_t j = i + 1;
      while (j < format.size() && UpperAscii(format[j]) == upper) ++j;
      tokens.push_back({upper, j - i, {}, {}});
      i = j;
    } else if (c == '"' || c == '\'') {
      std::size_t close = format.find(c, i + 1);
      // An unclosed quote takes the rest of the format; i then ends one past the size, which the
      // loop test still stops on.
      if (close == std::string_view::npos) close = format.size();
      tokens.push_back({0, 0, format.substr(i + 1, close - i - 1), {}});
      i = close + 1;
    } else if (c == '/' || c == ':') {
      Token t;
      t.separator = format.substr(i, 1);
      tokens.push_back(t);
      ++i;
    } else {
      std::size_t j = i + 1;
      while (j < format.size() && !IsFieldLetter(UpperAscii(format[j])) && format[j] != '"' &&
             format[j] != '\'' && format[j] != '/' && format[j] != ':')
        ++j;
      tokens.push_back({0, 0, format.substr(i, j - i), {}});
      i = j;
    }
  }
  return tokens;
}

// Pads with zeros to at least the given digits and never cuts: 5 with 2 digits gives 05, 12 with 1
// digit gives 12.
void AppendNumber(std::string& out, int value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", digits, value);
  out += buf;
}


}  // namespace

std::string FormatDateTime(std::string_view format, DateTime value) {
  return FormatDateTime(format, value, Regional());
}

std::string FormatDateTime(std::string_view format, DateTime value,
                           const RegionalSettings& settings) {
  std::vector<Token> tokens = Tokenize(format);
  bool has_day_number = false;
  for (const Token& t : tokens)
    if (t.field == 'D' && t.count <= 2) has_day_number = true;

  DateTimeFields f = DecodeDateTime(value);
  // DecodeDateTime leaves day_of_week at 0 for a value it cannot decode; falling back to index 0
  // keeps the name lookups in range.
  int month_index = (f.month >= 1 && f.month <= 12) ? f.month - 1 : 0;
  int day_index = (f.day_of_week >= 1 && f.day_of_week <= 7) ? f.day_of_week - 1 : 0;

  std::string out;
  out.reserve(format.size() + 16);
  char last_field = 0;
  for (const Token& t : tokens) {
    if (!t.field) {
      if (t.separator == "/") out += settings.date_separator;
      else if (t.separator == ":") out += settings.time_separator;
      else out += t.literal;
      continue;
    }
    char field = t.field;
    if (field == 'M' && t.count <= 2 && last_field == 'H') field = 'N';
    // Keeps the letter as written, not the changed field: in HH:MM MM the first M run means
    // minutes, and the second, following an M, means the month.
    last_field = t.field;
    switch (field) {
      case 'Y':
        if (t.count <= 2) AppendNumber(out, f.year % 100, 2);
        else AppendNumber(out, f.year, 4);
        break;
      case 'M':
        if (t.count <= 2) AppendNumber(out, f.month, static_cast<int>(t.count));
        else if (t.count == 3) out += settings.short_month_names[month_index];
        else if (has_day_number) out += settings.genitive_month_names[month_index];
        else out += settings.long_month_names[month_index];
        break;
      case 'D':
        if (t.count <= 2) AppendNumber(out, f.day, static_cast<int>(t.count));
        else if (t.count == 3) out += settings.short_day_names[day_index];
        else out += settings.long_day_names[day_index];
        break;
      case 'H':
        AppendNumber(out, f.hour, t.count == 1 ? 1 : 2);
        break;
      case 'N':
        AppendNumber(out, f.minute, t.count == 1 ? 1 : 2);
        break;
      case 'S':
        AppendNumber(out, f.second, t.count == 1 ? 1 : 2);
        break;
      case 'Z':
        AppendNumber(out, f.millisecond, t.count == 1 ? 1 : 3);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace roundup
