/*
 * Converts party letters to positions and back over one fixed alphabet; stepping to the next
 * letter goes through both conversions.
 */
#include "conference/party_letters.h"

namespace roundup {

std::int32_t LetterIndex(char letter) {
  // The character 0 stands for "no letter" wherever letters are answered.
  if (letter == '\0') return -1;
  const std::size_t at = PartyLetters.find(letter);
  return at == std::string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

char IndexLetter(std::int32_t position) {
  if (position < 0 || position >= static_cast<std::int32_t>(PartyLetters.size())) return '\0';
  return PartyLetters[static_cast<std::size_t>(position)];
}

char NextLetter(char letter) {
  // 'Z' at 25 leads to '0' at 26, '*' at 49 to none.
  const std::int32_t at = LetterIndex(letter);
  return at < 0 ? '\0' : IndexLetter(at + 1);
}

}  // namespace roundup
