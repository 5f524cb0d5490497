/*
 * Condenses an offered item's code and the marks opening its description into one integer, which
 * OfferedItem's accessors take apart again.
 */
#include "services/offered_items.h"

namespace roundup {
namespace {

std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::uint32_t PackOfferedValue(std::uint16_t code, std::string_view description) {
  std::string_view marks = Trimmed(description);
  std::uint32_t flags = 0;
  std::uint32_t priority = 0;
  if (!marks.empty() && marks.front() == '!') {
    // Only the low 8 bits are kept, so a long run of digits can't overflow.
    for (std::size_t i = 1; i < marks.size() && marks[i] >= '0' && marks[i] <= '9'; ++i)
      priority = (priority * 10 + static_cast<std::uint32_t>(marks[i] - '0')) & 0xFFu;
  } else {
    // The first other character ends the run: "^@x~" gives flags 3, and the later "~" is ignored.
    for (char c : marks) {
      if (c == '@')
        flags |= offer_flag::kAt;
      else if (c == '^')
        flags |= offer_flag::kCaret;
      else if (c == '~')
        flags |= offer_flag::kTilde;
      else
        break;
    }
  }
  // Code 7 with "!12" packs to 0x00070C00; the priority was masked to 8 bits, so it can't spill
  // into the code.
  return (static_cast<std::uint32_t>(code) << 16) | (priority << 8) | flags;
}

}  // namespace roundup
