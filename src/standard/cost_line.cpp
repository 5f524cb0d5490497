/*
 * Formats prices and talk lengths as text for the order window, with wording of its own for an
 * unknown price and an unlimited talk.
 */
#include "standard/cost_line.h"

#include "base/format.h"
#include "standard/custom_mtf5.h"
#include "ui/ui_texts.h"

namespace roundup {

std::string AmountText(Money amount) {
  // Money counts ten-thousandths: 125000 becomes 12.5 and is shown with two decimals.
  return FormatFloat("0.00", static_cast<double>(amount) / 10000.0);
}

std::string CostText(Money amount) { return amount < 0 ? std::string("???") : AmountText(amount); }

std::string OrderCostLine(Money cost_b, Money cost_ab, const std::string& currency) {
  const std::string shown_currency = cost_b >= 0 || cost_ab >= 0 ? currency : std::string();
  std::string line = UiText(ui_text::kOrderCostPrefix);
  if (cost_b != cost_ab)
    line += Format("%s/%s (%s). ", {CostText(cost_b), CostText(cost_ab), shown_currency});
  else
    line += Format("%s (%s). ", {CostText(cost_b), shown_currency});
  return line;
}

std::string MaxDurationLine(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  std::string line = UiText(ui_text::kMaxDurationPrefix);
  if (seconds >= kUnlimitedSeconds) return line + UiText(ui_text::kUnlimited);
  return line + Format(UiText(ui_text::kDurationFormat), {seconds / 60, seconds % 60});
}

}  // namespace roundup
