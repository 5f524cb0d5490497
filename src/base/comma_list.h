// Comma lists: the stored form of phones, services, service notes and language-file
// values ("1,2,\"a b\",\"say \"\"hi\"\"\""). Stored blanks depend on these reading and
// writing rules. Anyone may use this header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roundup {

// Reading: blanks and control characters (bytes up to 0x20) before an item are
// skipped; an item that begins with a double quote runs to the matching quote (a
// doubled quote standing for one, an unclosed quote running to the end) and may hold
// commas and blanks; any other item runs to the next comma, blank or control
// character; after an item blanks are skipped and one comma is consumed. Two commas
// in a row give an empty item, a comma at the very end a final empty item. An empty
// text has no items.
std::vector<std::string> ReadCommaList(std::string_view text);

// Writing: items joined by commas without blanks; an item that holds a blank, a
// control character, a double quote or a comma is written in double quotes with its
// quotes doubled; a list whose only item is empty is written as two double quotes.
// Reading the result gives the same items back.
std::string WriteCommaList(const std::vector<std::string>& items);

// The text read and written again: items lose surrounding blanks, and items with
// blanks, quotes or commas come back quoted.
std::string NormalizeCommaList(std::string_view text);

// The item at `index` (from 0) of the trimmed list, trimmed; empty when the index is
// negative or not below the number of items.
std::string CommaItem(std::string_view list, int index);

// The index of the first item of the trimmed list equal to the trimmed `text` without
// regard to letter case, or -1.
int CommaIndexOf(std::string_view list, std::string_view text);

// The comma list of the items of `b` that are not items of `a` (compared without
// regard to letter case), in b's order.
std::string CommaExcept(std::string_view a, std::string_view b);

// The items of the list up to its first empty one (dial lists offer no more).
std::vector<std::string> CommaItemsToFirstEmpty(std::string_view list);

}  // namespace roundup
