// Printf-like formatting of the module's texts: "%d", "%1:s (%0:s)", "%4d:%2.2dс.",
// "%-40s |%s", "%m %s" and the like, over a small list of typed arguments, and the
// decimal patterns ("0.00") of amounts. Anyone may use this header.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/regional_settings.h"

namespace roundup {

// One argument of Format: an integer (32 or 64 bits), a floating-point number, an
// amount of money (a 64-bit count of ten-thousandths) or a text. A text argument
// only refers to its characters: keep them alive while formatting.
class FormatArg {
 public:
  enum class Kind { kInt, kInt64, kDouble, kMoney, kText };

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value)  // NOLINT(google-explicit-constructor)
      : kind_(sizeof(T) <= 4 ? Kind::kInt : Kind::kInt64),
        integer_(sizeof(T) <= 4 ? static_cast<int64_t>(static_cast<int32_t>(value))
                                : static_cast<int64_t>(value)) {}
  FormatArg(double value) : kind_(Kind::kDouble), real_(value) {}  // NOLINT
  FormatArg(std::string_view text) : kind_(Kind::kText), text_(text) {}  // NOLINT
  FormatArg(const char* text) : kind_(Kind::kText), text_(text ? text : "") {}  // NOLINT
  FormatArg(const std::string& text) : kind_(Kind::kText), text_(text) {}  // NOLINT

  // value × 10000, as amounts are kept.
  static FormatArg Money(int64_t ten_thousandths) {
    FormatArg a(ten_thousandths);
    a.kind_ = Kind::kMoney;
    return a;
  }

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }  // kInt (sign-extended), kInt64, kMoney
  double real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string_view text_;
};

// Formats `format` with `args`. A field is
//   "%" [index ":"] ["-"] [width] ["." precision] type
// where index, width and precision are decimal numbers or "*" (taken from the next
// argument, which must be an integer), "-" aligns left within the width, and the
// index (from 0) selects the argument; the following fields go on from the
// one after it. "%%" is one "%". Types, in either letter case:
//   d  decimal integer; the precision is the least number of digits ("%2.2d" -> "05")
//   u  unsigned decimal (a 32-bit argument is read as 32 bits)
//   x  upper-case hexadecimal, the precision again the least number of digits
//   f  fixed point, precision decimals (2 when not given)
//   n  as f, with thousand separators
//   m  money in the regional format ("1 234,50 р."); precision = decimals
//   s  text; the precision cuts it. A number is written as well: an integer as %d
//      does, a double with up to 15 significant digits, an amount with its decimals.
// d, u and x take integers; f, n and m take any number. Halves round away from zero.
//
// A field that cannot be carried out (an unknown type, a missing or
// unsuitable argument, a width or precision above kMaxFormatField, a "%" at the end)
// is copied into the result as it stands, and its argument position is used up;
// nothing past the argument list is ever read. TryFormat answers nullopt instead.
inline constexpr int kMaxFormatField = 4096;

std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string Format(std::string_view format, std::span<const FormatArg> args,
                   const RegionalSettings& settings = Regional());
std::optional<std::string> TryFormat(std::string_view format,
                                      std::initializer_list<FormatArg> args);
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                     const RegionalSettings& settings = Regional());

// Formats a number by a decimal pattern: "0" a digit that is always written, "#" a
// digit written only when it counts, the first "." the place of the decimal separator,
// a "," among the integer digits asks for thousand separators, text in quotes and
// any other character is copied. Up to three sections separated by ";" serve positive,
// negative (written without a sign of its own) and zero values. "0.00" of 12.5 gives
// "12,50" with the Russian settings; "#,##0" of 1234567 gives "1 234 567" (a no-break
// space between). An empty pattern writes the number with up to 15 significant digits.
std::string FormatFloat(std::string_view pattern, double value,
                        const RegionalSettings& settings = Regional());

}  // namespace roundup
