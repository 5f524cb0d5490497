/*
 * Builds the Russian table once and keeps beside it a separate working copy, which Regional hands
 * out by reference. SetRegional assigns over that copy in place, so references taken earlier show
 * the new values while the Russian table stays as built. The assignment takes no lock, so it must
 * be over before other threads read.
 */
#include "base/regional_settings.h"

#include "base/win1251.h"

namespace roundup {

namespace {

// The _cp literals are views while the table owns its strings, hence the copy. A list shorter than
// N still compiles and leaves empty names at the end.
template <std::size_t N>
std::array<std::string, N> Names(const std::array<std::string_view, N>& views) {
  std::array<std::string, N> names;
  for (std::size_t i = 0; i < N; ++i) names[i] = std::string(views[i]);
  return names;
}

RegionalSettings MakeRussian() {
  RegionalSettings r;
  r.short_month_names = Names<12>({"янв"_cp, "фев"_cp, "мар"_cp, "апр"_cp, "май"_cp, "июн"_cp,
                         "июл"_cp, "авг"_cp, "сен"_cp, "окт"_cp, "ноя"_cp, "дек"_cp});
  r.long_month_names = Names<12>({"Январь"_cp, "Февраль"_cp, "Март"_cp,     "Апрель"_cp,
                        "Май"_cp,    "Июнь"_cp,    "Июль"_cp,     "Август"_cp,
                        "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp});
  r.genitive_month_names = Names<12>({"января"_cp, "февраля"_cp, "марта"_cp,    "апреля"_cp,
                            "мая"_cp,    "июня"_cp,    "июля"_cp,     "августа"_cp,
                            "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp});
  r.short_day_names = Names<7>({"Вс"_cp, "Пн"_cp, "Вт"_cp, "Ср"_cp, "Чт"_cp, "Пт"_cp, "Сб"_cp});
  r.long_day_names = Names<7>({"воскресенье"_cp, "понедельник"_cp, "вторник"_cp, "среда"_cp,
                      "четверг"_cp,     "пятница"_cp,     "суббота"_cp});
  r.date_separator = ".";
  r.time_separator = ":";
  r.decimal_separator = ",";
  // An escape, because this UTF-8 source would hold the character as two bytes, not one.
  r.thousand_separator = "\xA0";
  r.currency_string = "р."_cp;
  r.currency_format = 3;           // "1 р."
  r.negative_currency_format = 8;  // "-1 р."
  r.currency_decimals = 2;
  return r;
}

// Built on first use, so static initialisers elsewhere can already call it.
RegionalSettings& Current() {
  static RegionalSettings current = RussianRegionalSettings();
  return current;
}

}  // namespace

const RegionalSettings& RussianRegionalSettings() {
  static const RegionalSettings russian = MakeRussian();
  return russian;
}

const RegionalSettings& Regional() { return Current(); }

void SetRegional(const RegionalSettings& settings) { Current() = settings; }

}  // namespace roundup
