#include "base/key_value_lease.h"

#include <vector>

namespace roundup {
namespace {

// Lists given back, ready to lend again. A few suffice: uses nest only as deep
// as the host re-enters while a text is built.
constexpr std::size_t kMostKept = 4;
// A list that grew beyond this for some huge text is not kept.
constexpr std::size_t kLargestKept = std::size_t{4} << 20;

std::vector<std::unique_ptr<KeyValueLines>>& Returned() {
  static std::vector<std::unique_ptr<KeyValueLines>> returned;
  return returned;
}

}  // namespace

KeyValueLease::KeyValueLease() {
  auto& returned = Returned();
  if (returned.empty()) {
    lines_ = std::make_unique<KeyValueLines>();
    return;
  }
  lines_ = std::move(returned.back());
  returned.pop_back();
}

KeyValueLease::~KeyValueLease() {
  try {
    auto& returned = Returned();
    if (returned.size() >= kMostKept || lines_->Capacity() > kLargestKept) return;
    lines_->Clear();
    returned.push_back(std::move(lines_));
  } catch (...) {
    // The list is simply freed.
  }
}

}  // namespace roundup
