// The tariff state of each party of a conference, one record per letter position
// 0 to 31 ('A' to '5'). Letters further on in the alphabet have no record: they
// can be neither charged nor timed, and every operation asks for a record through
// Find, which answers none for them. Owned by the conference blank; host's
// user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "blank/rmt_blank.h"

namespace roundup {

class tBlankTarService;

struct PartyTariff {
  // The open service charging this party's leg; 'A' never holds one (the payer's
  // own leg is the standard A-leg service). Shared so that an operation working on
  // it keeps it alive while a nested host message closes it.
  std::shared_ptr<tBlankTarService> Service;
  std::int32_t EndCode = 0;
  ::roundup::Money Money = 0;          // closed charges of the party (for 'A' the A-leg sum)
  std::int32_t Duration = 0;  // talk seconds as the host reports them
  // The party's seconds when the timer last priced its leg: a party whose
  // seconds stand still (its call ended) is not priced again on every tick.
  std::int32_t TimedAt = 0;
};

class PartyTariffs {
 public:
  static constexpr std::int32_t kCount = 32;

  // The record of `letter`; none for a letter at position 32 or more, or for a
  // character that is no party letter.
  PartyTariff* Find(char letter);
  const PartyTariff* Find(char letter) const;
  // The record at `position`; none outside 0..31.
  PartyTariff* At(std::int32_t position);
  const PartyTariff* At(std::int32_t position) const;

  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::array<PartyTariff, kCount> records_{};
};

}  // namespace roundup
