// The standard blank's cache of tariff answers: the cost of one leg, the longest
// talk on one leg and on both legs, each under a key built from the question with
// its time reduced to the minute, so that one minute's questions share one
// request. Failed answers are cached too. Owned by a blank with a tariff key.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace roundup {

// One cached answer: an amount (x10000) or seconds, and the error code the
// server gave with it.
struct TariffAnswer {
  std::int64_t value = 0;
  std::int32_t error = 0;
};

class TariffCache {
 public:
  // The question time as the cache keys it: the start of its minute plus one
  // second.
  static DateTime KeyTime(DateTime time);

  // Keys of the three questions ("1_", "2_", "3_" and the question's text; an
  // "=" of a number or service list stands as "|").
  static std::string CostKey(DateTime time, std::int32_t seconds, std::string_view number,
                             std::string_view services, bool party_a);
  static std::string LegDurationKey(DateTime time, std::string_view number,
                                    std::string_view services, bool party_a);
  static std::string TalkDurationKey(DateTime time, std::string_view number_b,
                                     std::string_view services, std::string_view number_a);

  std::optional<TariffAnswer> Find(const std::string& key) const;
  void Store(const std::string& key, TariffAnswer answer) { entries_[key] = answer; }
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  // Structured entries: the answer never goes through a text, so no regional
  // decimal separator can split it.
  std::map<std::string, TariffAnswer> entries_;
};

}  // namespace roundup
