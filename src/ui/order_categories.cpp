/*
 * Keeps the order categories in one shared list whose positions serve as category indexes, empty
 * until LoadOrderCategories runs and again after FreeOrderCategories.
 */
#include "ui/order_categories.h"

#include "base/comma_list.h"
#include "base/win1251.h"
#include "ui/trim_text.h"
#include "ui/ui_texts.h"

namespace roundup {
namespace {
std::vector<std::string>& Storage() {
  static std::vector<std::string> categories;
  return categories;
}
}  // namespace

void LoadOrderCategories() { Storage() = ReadCommaList(UiText(ui_text::kCategories)); }

// Swapping with a new vector gives the memory back, which clear() need not do.
void FreeOrderCategories() { std::vector<std::string>().swap(Storage()); }

const std::vector<std::string>& OrderCategories() { return Storage(); }

std::string OrderCategoryName(std::int32_t index) {
  const auto& list = Storage();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

std::int32_t OrderCategoryIndex(std::string_view name) {
  const auto& list = Storage();
  // Of two equal names the first wins.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (SameTextIgnoringCase(list[i], TrimText(name))) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace roundup
