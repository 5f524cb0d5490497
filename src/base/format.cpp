/*
 * Formats values by two kinds of pattern: percent fields with an argument list, and digit pictures
 * such as #,##0.00 for one double. Where decimals are fixed, a number becomes a Decimal, whose
 * digits RoundTo rounds before the regional separators and currency text are added. Formatter
 * walks a percent format: Field reads one field, takes its arguments in order and hands the value
 * to Convert. A field that fails is copied as written by Format and ends TryFormat without a
 * result. FormatFloat picks a section of its picture by sign and zero, and ApplySection fills the
 * digit slots.
 */
#include "base/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace roundup {

namespace {

// A number as decimal digits, so that rounding and grouping work on the digits
// themselves and halves round away from zero as money is rounded.
struct Decimal {
  bool negative = false;
  std::string whole = "0";  // no leading zeros but a lone "0"
  std::string fraction;
};

std::string UnsignedDigits(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(v));
  return buf;
}

// Subtracting in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
// whose negation does not fit the signed type.
uint64_t Magnitude(int64_t v) {
  return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

void StripLeadingZeros(std::string& digits) {
  std::size_t nz = digits.find_first_not_of('0');
  if (nz == std::string::npos) digits = "0";
  else digits.erase(0, nz);
}

Decimal FromInteger(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  d.whole = UnsignedDigits(Magnitude(v));
  return d;
}

Decimal FromMoney(int64_t ten_thousandths) {
  Decimal d;
  uint64_t m = Magnitude(ten_thousandths);
  d.negative = ten_thousandths < 0;
  d.whole = UnsignedDigits(m / 10000);
  std::string frac = UnsignedDigits(m % 10000);
  // The remainder loses its leading zeros when printed: 10050 splits into 1 and 50, and the
  // padding makes that 1.0050, not 1.50.
  d.fraction = std::string(4 - frac.size(), '0') + frac;
  return d;
}

// 17 significant digits identify every double; rounding then works on those.
Decimal FromDouble(double v) {
  Decimal d;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.16e", v);
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  // Collecting just the digits drops the point, whatever character the C locale uses for it.
  // 1234.5 prints as 1.2345000000000000e+03, so with exponent 3 the first four digits are the
  // whole part.
  std::string mantissa;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  if (exponent >= 0) {
    std::size_t point = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() < point) mantissa.append(point - mantissa.size(), '0');
    d.whole = mantissa.substr(0, point);
    d.fraction = mantissa.substr(point);
  } else {
    d.whole = "0";
    d.fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  StripLeadingZeros(d.whole);
  return d;
}

bool IsZero(const Decimal& d) {
  return d.whole == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

// Rounds to exactly `decimals` fraction digits, halves away from zero.
void RoundTo(Decimal& d, std::size_t decimals) {
  if (d.fraction.size() <= decimals) {
    d.fraction.append(decimals - d.fraction.size(), '0');
    return;
  }
  // Only the first dropped digit decides. The double 1.005 has the digits 1.0049999999999999 and
  // rounds to 1.00 at two decimals, while the money value 10050 rounds to 1.01.
  bool up = d.fraction[decimals] >= '5';
  d.fraction.resize(decimals);
  if (up) {
    // The carry runs leftwards through nines: money 9.995 at two decimals turns 99 into 00, then 9
    // into 0, and the carry left over puts a 1 in front, giving 10.00.
    std::size_t i = d.fraction.size();
    bool carry = true;
    while (carry && i > 0) {
      --i;
      if (d.fraction[i] == '9') {
        d.fraction[i] = '0';
      } else {
        ++d.fraction[i];
        carry = false;
      }
    }
    for (std::size_t k = d.whole.size(); carry && k > 0;) {
      --k;
      if (d.whole[k] == '9') {
        d.whole[k] = '0';
      } else {
        ++d.whole[k];
        carry = false;
      }
    }
    if (carry) d.whole.insert(d.whole.begin(), '1');
  }
  // -0.001 at two decimals becomes plain 0.00, so callers must take the sign from d after
  // rounding, not before.
  if (IsZero(d)) d.negative = false;
}

std::string Grouped(const std::string& whole, std::string_view separator) {
  if (separator.empty()) return whole;
  std::string out;
  out.reserve(whole.size() + whole.size() / 3 * separator.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
    out += whole[i];
  }
  return out;
}

std::string Unsigned(const Decimal& d, bool group, const RegionalSettings& rs) {
  std::string out = group ? Grouped(d.whole, rs.thousand_separator) : d.whole;
  if (!d.fraction.empty()) {
    out += rs.decimal_separator;
    out += d.fraction;
  }
  return out;
}

// Needs d already rounded, as sign and digits are taken as they stand. The settings choose where
// the currency text goes; an unlisted format number puts it directly before the number, with a
// leading minus when negative.
std::string Money(const Decimal& d, const RegionalSettings& rs) {
  std::string n = Unsigned(d, true, rs);
  const std::string& c = rs.currency_string;
  if (!d.negative) {
    switch (rs.currency_format) {
      case 1: return n + c;
      case 2: return c + " " + n;
      case 3: return n + " " + c;
      default: return c + n;
    }
  }
  switch (rs.negative_currency_format) {
    case 0: return "(" + c + n + ")";
    case 2: return c + "-" + n;
    case 3: return c + n + "-";
    case 4: return "(" + n + c + ")";
    case 5: return "-" + n + c;
    case 6: return n + "-" + c;
    case 7: return n + c + "-";
    case 8: return "-" + n + " " + c;
    case 9: return "-" + c + " " + n;
    case 10: return n + " " + c + "-";
    case 11: return c + " " + n + "-";
    case 12: return c + " -" + n;
    case 13: return n + "- " + c;
    case 14: return "(" + c + " " + n + ")";
    case 15: return "(" + n + " " + c + ")";
    default: return "-" + c + n;
  }
}

std::string ShortDouble(double v, const RegionalSettings& rs) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string out;
  for (const char* p = buf; *p; ++p) {
    if (*p == '.') out += rs.decimal_separator;
    else out += *p;
  }
  return out;
}

// Money also answers integer(), but in ten-thousandths, so it is kept out of the integer
// conversions and of "*".
bool IsInteger(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::kInt || a.kind() == FormatArg::Kind::kInt64;
}

std::optional<Decimal> DecimalOf(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::kInt:
    case FormatArg::Kind::kInt64: return FromInteger(a.integer());
    case FormatArg::Kind::kMoney: return FromMoney(a.integer());
    case FormatArg::Kind::kDouble:
      if (!std::isfinite(a.real())) return std::nullopt;
      return FromDouble(a.real());
    default: return std::nullopt;
  }
}

std::string ZeroPadded(std::string digits, int least) {
  if (least > 0 && digits.size() < static_cast<std::size_t>(least))
    digits.insert(0, static_cast<std::size_t>(least) - digits.size(), '0');
  return digits;
}

// One field's conversion; nullopt when it cannot be carried out.
std::optional<std::string> Convert(char type, const FormatArg& a, int precision,
                                   const RegionalSettings& rs) {
  switch (type) {
    case 'D': {
      if (!IsInteger(a)) return std::nullopt;
      std::string digits = ZeroPadded(UnsignedDigits(Magnitude(a.integer())), precision);
      // The sign goes on after the padding, so -5 with precision 3 gives -005.
      return a.integer() < 0 ? "-" + digits : digits;
    }
    case 'U': {
      if (!IsInteger(a)) return std::nullopt;
      // A kInt is narrowed to 32 bits first, so that -1 gives 4294967295 and not the 64-bit
      // 18446744073709551615. The X case does the same.
      uint64_t v = a.kind() == FormatArg::Kind::kInt
                       ? static_cast<uint32_t>(a.integer())
                       : static_cast<uint64_t>(a.integer());
      return ZeroPadded(UnsignedDigits(v), precision);
    }
    case 'X': {
      if (!IsInteger(a)) return std::nullopt;
      uint64_t v = a.kind() == FormatArg::Kind::kInt
                       ? static_cast<uint32_t>(a.integer())
                       : static_cast<uint64_t>(a.integer());
      char buf[24];
      std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
      return ZeroPadded(buf, precision);
    }
    case 'F':
    case 'N':
    case 'M': {
      if (a.kind() == FormatArg::Kind::kDouble && !std::isfinite(a.real()))
        return ShortDouble(a.real(), rs);
      std::optional<Decimal> d = DecimalOf(a);
      if (!d) return std::nullopt;
      // A given precision wins, then the currency decimals for M, then 2. Field passes no
      // precision above kMaxFormatField, so the range check that follows acts on the decimals from
      // the settings.
      int decimals = precision >= 0 ? precision : type == 'M' ? rs.currency_decimals : 2;
      if (decimals < 0 || decimals > kMaxFormatField) decimals = 2;
      RoundTo(*d, static_cast<std::size_t>(decimals));
      if (type == 'M') return Money(*d, rs);
      std::string n = Unsigned(*d, type == 'N', rs);
      return d->negative ? "-" + n : n;
    }
    case 'S': {
      std::string text;
      switch (a.kind()) {
        case FormatArg::Kind::kText: text = std::string(a.text()); break;
        case FormatArg::Kind::kDouble: text = ShortDouble(a.real(), rs); break;
        case FormatArg::Kind::kMoney: {
          // Trailing zeros go: 12500 gives 1.25, and 20000 gives 2 without a separator, as
          // Unsigned leaves it out for an empty fraction.
          Decimal d = FromMoney(a.integer());
          while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
          if (IsZero(d)) d.negative = false;
          text = (d.negative ? "-" : "") + Unsigned(d, false, rs);
          break;
        }
        // Only integer kinds may get here, since the result of D is used unchecked; a new kind of
        // argument needs its own case.
        default: text = *Convert('D', a, -1, rs); break;
      }
      if (precision >= 0 && text.size() > static_cast<std::size_t>(precision))
        text.resize(static_cast<std::size_t>(precision));
      return text;
    }
    default:
      return std::nullopt;
  }
}

// Holds one pass over a format. next_ is the argument position shared by values, "*" and indexes,
// so the parts of a field must be read in the order written. Run moves the result out, so an
// object serves for one call.
class Formatter {
 public:
  Formatter(std::string_view format, std::span<const FormatArg> args,
            const RegionalSettings& rs, bool strict)
      : format_(format), args_(args), rs_(rs), strict_(strict) {}

  std::optional<std::string> Run() {
    out_.reserve(format_.size() + 16);
    std::size_t i = 0;
    while (i < format_.size()) {
      std::size_t percent = format_.find('%', i);
      if (percent == std::string_view::npos) {
        out_.append(format_.substr(i));
        break;
      }
      out_.append(format_.substr(i, percent - i));
      std::size_t end = percent;
      if (!Field(percent, end)) {
        if (strict_) return std::nullopt;
        // Field sets end even when it fails, so the field's text is copied whole and the walk goes
        // on behind it.
        out_.append(format_.substr(percent, end - percent));
      }
      i = end;
    }
    return std::move(out_);
  }

 private:
  static constexpr int kTooLarge = -2;

  // Reads digits (or "*" when `star` is allowed) at pos; -1 when there are none.
  int Number(std::size_t& pos, bool& star) {
    star = false;
    if (pos < format_.size() && format_[pos] == '*') {
      star = true;
      ++pos;
      return 0;
    }
    if (pos >= format_.size() || format_[pos] < '0' || format_[pos] > '9') return -1;
    int64_t value = 0;
    while (pos < format_.size() && format_[pos] >= '0' && format_[pos] <= '9') {
      // Growth stops once the limit is passed, so a long run of digits cannot overflow, yet all of
      // them are consumed and the type letter is still found.
      if (value <= kMaxFormatField) value = value * 10 + (format_[pos] - '0');
      ++pos;
    }
    return value > kMaxFormatField ? kTooLarge : static_cast<int>(value);
  }

  // The integer at the next argument position, for a "*"; nullopt when unsuitable.
  std::optional<int64_t> StarArgument() {
    std::size_t at = next_++;
    if (at >= args_.size() || !IsInteger(args_[at])) return std::nullopt;
    return args_[at].integer();
  }

  // Handles the field that starts at `start` ("%"). `end` becomes the position
  // after it (after its type letter, or the end of the format). True when written.
  bool Field(std::size_t start, std::size_t& end) {
    std::size_t pos = start + 1;
    end = format_.size();
    if (pos >= format_.size()) return false;
    if (format_[pos] == '%') {
      out_ += '%';
      end = pos + 1;
      return true;
    }
    // A bad index, width or precision only clears this flag. Reading goes on so that end lands
    // after the type letter and the value's argument is still counted.
    bool ok = true;
    bool star = false;
    // An index is a number (or "*") followed by ":".
    {
      // Reads ahead on a copy of the position: without a colon, the same digits are read again as
      // the width, and a "*" takes no argument here.
      std::size_t probe = pos;
      int index = Number(probe, star);
      if (index != -1 && probe < format_.size() && format_[probe] == ':') {
        pos = probe + 1;
        if (star) {
          std::optional<int64_t> v = StarArgument();
          if (v && *v >= 0 && *v <= kMaxFormatField) index = static_cast<int>(*v);
          else ok = false;
        }
        // A valid index moves next_ for the later fields too: %1:s %s uses arguments 1 and 2,
        // counted from 0.
        if (index < 0) ok = false;
        else next_ = static_cast<std::size_t>(index);
      }
    }
    bool left = false;
    if (pos < format_.size() && format_[pos] == '-') {
      left = true;
      ++pos;
    }
    int width = Number(pos, star);
    if (star) {
      std::optional<int64_t> v = StarArgument();
      if (!v || *v > kMaxFormatField || *v < -kMaxFormatField) {
        ok = false;
      } else {
        // A negative width from an argument means left alignment: %*d with -5 and 42 gives 42 and
        // three blanks.
        width = static_cast<int>(*v < 0 ? -*v : *v);
        if (*v < 0) left = true;
      }
    }
    if (width == kTooLarge) ok = false;
    int precision = -1;
    if (pos < format_.size() && format_[pos] == '.') {
      ++pos;
      precision = Number(pos, star);
      if (star) {
        std::optional<int64_t> v = StarArgument();
        // A negative argument counts as no precision at all, unlike a bare point, which means 0.
        if (!v || *v > kMaxFormatField) ok = false;
        else precision = *v < 0 ? -1 : static_cast<int>(*v);
      } else if (precision == -1) {
        precision = 0;
      }
      if (precision == kTooLarge) ok = false;
    }
    if (pos >= format_.size()) return false;
    char type = format_[pos];
    if (type >= 'a' && type <= 'z') type = static_cast<char>(type - 32);
    end = pos + 1;
    std::size_t at = next_++;
    if (!ok || at >= args_.size()) return false;
    std::optional<std::string> text = Convert(type, args_[at], precision, rs_);
    if (!text) return false;
    // Width counts bytes and is a minimum; longer text is not cut. With a point as decimal
    // separator, %-6.2f of 3.14159 gives 3.14 and two blanks.
    std::size_t pad = width > 0 && text->size() < static_cast<std::size_t>(width)
                          ? static_cast<std::size_t>(width) - text->size()
                          : 0;
    if (!left) out_.append(pad, ' ');
    out_ += *text;
    if (left) out_.append(pad, ' ');
    return true;
  }

  std::string_view format_;
  std::span<const FormatArg> args_;
  const RegionalSettings& rs_;
  bool strict_;
  std::size_t next_ = 0;
  std::string out_;
};

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string Format(std::string_view format, std::span<const FormatArg> args,
                   const RegionalSettings& settings) {
  // Run returns nothing only in strict mode, so there is a value to dereference here.
  return *Formatter(format, args, settings, false).Run();
}

std::optional<std::string> TryFormat(std::string_view format,
                                     std::initializer_list<FormatArg> args) {
  return TryFormat(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                     const RegionalSettings& settings) {
  return Formatter(format, args, settings, true).Run();
}

namespace {

struct PatternToken {
  enum Kind { kLiteral, kZero, kHash, kPoint, kComma } kind;
  std::string_view text;
};

std::vector<PatternToken> ParsePattern(std::string_view section) {
  std::vector<PatternToken> tokens;
  bool seen_point = false;
  for (std::size_t i = 0; i < section.size();) {
    char c = section[i];
    if (c == '"' || c == '\'') {
      std::size_t close = section.find(c, i + 1);
      if (close == std::string_view::npos) close = section.size();
      tokens.push_back({PatternToken::kLiteral, section.substr(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (c == '0') tokens.push_back({PatternToken::kZero, {}});
    else if (c == '#') tokens.push_back({PatternToken::kHash, {}});
    else if (c == '.' && !seen_point) {
      tokens.push_back({PatternToken::kPoint, {}});
      seen_point = true;
    } else if (c == ',') tokens.push_back({PatternToken::kComma, {}});
    else tokens.push_back({PatternToken::kLiteral, section.substr(i, 1)});
    ++i;
  }
  return tokens;
}

// Splits at semicolons outside quotes into one to three sections; the third keeps further
// semicolons. An empty pattern still gives one section, so sections[0] exists.
std::vector<std::string_view> Sections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t begin = 0;
  char quote = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';' && sections.size() < 2) {
      sections.push_back(pattern.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  sections.push_back(pattern.substr(begin));
  return sections;
}

bool IsDigitToken(const PatternToken& t) {
  return t.kind == PatternToken::kZero || t.kind == PatternToken::kHash;
}

std::string ApplySection(const std::vector<PatternToken>& tokens, Decimal d,
                         const RegionalSettings& rs) {
  // For #,##0.0# these become 4 whole slots with at least 1 digit, and 2 fraction slots with at
  // least 1. Whole slots from the first 0 onwards are required, and so are fraction slots up to
  // the last 0.
  std::size_t whole_slots = 0, least_whole = 0, fraction_slots = 0, least_fraction = 0;
  bool after_point = false, grouping = false, seen_zero = false;
  for (const PatternToken& t : tokens) {
    if (t.kind == PatternToken::kPoint) {
      after_point = true;
    } else if (IsDigitToken(t)) {
      if (after_point) {
        ++fraction_slots;
        if (t.kind == PatternToken::kZero) least_fraction = fraction_slots;
      } else {
        ++whole_slots;
        if (t.kind == PatternToken::kZero) seen_zero = true;
        if (seen_zero) ++least_whole;
      }
    } else if (t.kind == PatternToken::kComma && !after_point) {
      grouping = true;
    }
  }
  RoundTo(d, fraction_slots);
  while (d.fraction.size() > least_fraction && d.fraction.back() == '0') d.fraction.pop_back();
  // A zero whole part has no digits unless a 0 slot asks for them: 0.5 gives .5 with #.## and 0.5
  // with 0.##.
  std::string whole = d.whole == "0" ? std::string() : d.whole;
  if (whole.size() < least_whole) whole.insert(0, least_whole - whole.size(), '0');

  std::string out;
  std::size_t emitted_whole = 0;  // digits of `whole` written so far
  auto emit_whole_digit = [&]() {
    out += whole[emitted_whole++];
    std::size_t left = whole.size() - emitted_whole;
    if (grouping && left > 0 && left % 3 == 0) out += rs.thousand_separator;
  };
  auto emit_whole_rest = [&]() {
    while (emitted_whole < whole.size()) emit_whole_digit();
  };
  std::size_t whole_slot = 0, fraction_slot = 0;
  bool point_written = false;
  for (const PatternToken& t : tokens) {
    switch (t.kind) {
      case PatternToken::kLiteral:
        out += t.text;
        break;
      case PatternToken::kComma:
        break;
      case PatternToken::kPoint:
        // Whole digits not yet written must go out before the separator: .00 has no whole slot and
        // turns 12.5 into 12.50.
        emit_whole_rest();
        if (!d.fraction.empty()) out += rs.decimal_separator;
        point_written = true;
        break;
      case PatternToken::kZero:
      case PatternToken::kHash:
        if (point_written) {
          if (fraction_slot < d.fraction.size()) out += d.fraction[fraction_slot];
          ++fraction_slot;
        } else {
          // The first slot takes every digit that has no slot of its own.
          std::size_t remaining_slots = whole_slots - whole_slot++;
          // Digits line up with the slots from the right. For 12345 in 00-00, the first slot
          // writes 1 and 2 until three digits are left for three slots, the next writes 3, and the
          // result is 123-45.
          while (whole.size() - emitted_whole >= remaining_slots &&
                 emitted_whole < whole.size())
            emit_whole_digit();
        }
        break;
    }
  }
  emit_whole_rest();
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value, const RegionalSettings& rs) {
  if (!std::isfinite(value) || pattern.empty()) return ShortDouble(value, rs);
  std::vector<std::string_view> sections = Sections(pattern);
  Decimal d = FromDouble(value);
  bool negative = d.negative;
  d.negative = false;

  std::string_view section = sections[0];
  bool own_sign = false;
  // A negative section supplies its own sign: 0.00;(0.00) turns -1.5 into (1.50). If it is absent
  // or empty, the first section is used behind a minus.
  if (negative && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    own_sign = true;
  }
  std::vector<PatternToken> tokens = ParsePattern(section);
  // A value that rounds to zero in its section is zero: no sign, and the zero section.
  std::size_t decimals = 0;
  // This must count fraction slots as ApplySection does, or the zero test and the digits written
  // would disagree.
  bool after_point = false;
  for (const PatternToken& t : tokens) {
    if (t.kind == PatternToken::kPoint) after_point = true;
    else if (after_point && IsDigitToken(t)) ++decimals;
  }
  Decimal rounded = d;
  RoundTo(rounded, decimals);
  // -0.001 with 0.00;(0.00) rounds to zero, so it goes back to the first section and gives 0.00.
  if (IsZero(rounded)) {
    negative = false;
    own_sign = false;
    if (sections.size() >= 3 && !sections[2].empty()) tokens = ParsePattern(sections[2]);
    else if (section != sections[0]) tokens = ParsePattern(sections[0]);
  }
  // d goes in unrounded, since ApplySection rounds to the slots of the section finally chosen.
  std::string out = ApplySection(tokens, d, rs);
  return negative && !own_sign ? "-" + out : out;
}

}  // namespace roundup
