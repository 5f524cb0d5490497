/*
 * Stores handles by linear probing from a hashed home slot. Erase and Clear also drop the copies
 * in last_ and issued_, so a look-up can't answer with a handle that is gone.
 */
#include "frame/handle_table.h"

namespace roundup {

void HandleTable::Insert(HostHandle handle, tInternalClass* object, ObjectKind kind,
                         void* typed) {
  // Keeps at least half the slots free, which lets every probe loop end: with 16 slots, the ninth
  // insert doubles the table.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  std::size_t i = Home(handle);
  while (slots_[i].handle != 0) i = (i + 1) & mask_;
  slots_[i] = Slot{handle, object, kind, typed};
  ++used_;
  if (kind == ObjectKind::kBlank) issued_[handle % kIssued] = Issued{handle, typed};
}

void HandleTable::Erase(HostHandle handle) {
  if (handle == 0 || slots_.empty()) return;
  if (last_.handle == handle) last_ = Slot{0, nullptr, ObjectKind::kCall, nullptr};
  // Handles 5 and 69 share place 5, so a later blank's record must survive.
  if (issued_[handle % kIssued].handle == handle) issued_[handle % kIssued] = Issued{};
  std::size_t i = Home(handle);
  while (slots_[i].handle != handle) {
    if (slots_[i].handle == 0) return;
    i = (i + 1) & mask_;
  }
  // Backward shift: every later slot of the run that may move closer to its home
  // fills the gap, so that no look-up stops early at it.
  for (std::size_t j = (i + 1) & mask_; slots_[j].handle != 0; j = (j + 1) & mask_) {
    const std::size_t home = Home(slots_[j].handle);
    // The second form covers a run that wraps: with the gap at 15 and j at 1, home 15 moves but
    // home 0 stays.
    const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (movable) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = Slot{0, nullptr, ObjectKind::kCall, nullptr};
  --used_;
}

void HandleTable::Clear() {
  slots_.clear();
  last_ = Slot{0, nullptr, ObjectKind::kCall, nullptr};
  for (Issued& issued : issued_) issued = Issued{};
  mask_ = 0;
  // Home must not run with this shift, so an empty table is caught before hashing.
  shift_ = 64;
  used_ = 0;
}

void HandleTable::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  const std::size_t size = old.empty() ? 16 : 2 * old.size();
  slots_.assign(size, Slot{0, nullptr, ObjectKind::kCall, nullptr});
  mask_ = size - 1;
  shift_ = 64;
  // 16 slots give a shift of 60, keeping the hash's top four bits.
  for (std::size_t s = size; s > 1; s >>= 1) --shift_;
  // Insert counts the entries again.
  used_ = 0;
  for (const Slot& s : old)
    if (s.handle != 0) Insert(s.handle, s.object, s.kind, s.typed);
}

}  // namespace roundup
