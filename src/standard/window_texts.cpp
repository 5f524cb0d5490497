/*
 * Builds display texts from decoded calendar fields and whole seconds; the formats are fixed here,
 * except that the talk text takes its own from the UI texts.
 */
#include "standard/window_texts.h"

#include <cstdio>

#include "base/format.h"
#include "base/win1251.h"
#include "ui/ui_texts.h"

namespace roundup {

std::string OrderDateText(DateTime value) {
  const DateTimeFields f = DecodeDateTime(value);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", f.day, f.month, f.year);
  return buffer;
}

std::string OrderTimeText(DateTime value) {
  // Seconds are dropped, not rounded: 09:05:59 shows as 09:05.
  const DateTimeFields f = DecodeDateTime(value);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", f.hour, f.minute);
  return buffer;
}

std::string TalkStartText(DateTime value) { return OrderDateText(value) + " " + OrderTimeText(value); }

std::string DurationText(std::int32_t seconds) {
  // Empty strings go through the same widths, so an unset duration still fills the number columns.
  if (seconds < 0) return Format("%4sм.%2sс."_cp, {"", ""});
  // Minutes are not split into hours: 3725 seconds give 62 and 5.
  return Format("%4dм.%2dс."_cp, {seconds / 60, seconds % 60});
}

std::string TalkText(std::int32_t seconds) {
  return UiText(ui_text::kTalkPrefix) + Format(UiText(ui_text::kTalkFormat), {seconds / 60, seconds % 60});
}

std::string DuplicateArchivesQuestion() {
  return std::string("После дублирования текущий\r\n бланк будет архивирован! \r\n        Продолжить?"_cp);
}

}  // namespace roundup
