// The shared list of order categories ("Обычный", "Парольный", ...): made at
// start-up from UI text 14 once the language file had its say, freed at
// unload. Read by the standard blank and its window. Host's thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace roundup {

// Reads the list from UI text 14 (a comma list).
void LoadOrderCategories();
void FreeOrderCategories();

const std::vector<std::string>& OrderCategories();
// The name of category `index`; empty when the index is not in the list.
std::string OrderCategoryName(std::int32_t index);
// The index of the category named `name` (letter case ignored), or -1.
std::int32_t OrderCategoryIndex(std::string_view name);

}  // namespace roundup
