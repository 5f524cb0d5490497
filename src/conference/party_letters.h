// The party alphabet of a conference: 'A' is the payer, the called parties take
// the letters after it in list order ('B' for the first). The same letters name
// the calls the host attaches to a blank. Anyone may use this header.
#pragma once

#include <cstdint>
#include <string_view>

namespace roundup {

inline constexpr std::string_view PartyLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789^_~!$%&()+,-.*";

// Position of `letter` in PartyLetters, -1 for a character not in it.
std::int32_t LetterIndex(char letter);
// The letter at `position`, the character 0 outside 0..49.
char IndexLetter(std::int32_t position);
// The letter after `letter`, the character 0 after the last one or for a
// character not in the alphabet.
char NextLetter(char letter);

}  // namespace roundup
