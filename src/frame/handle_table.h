// The registry's look-up of handles: a flat open-addressing table from a handle
// to its object and kind, so that finding the blank of a message costs the same
// however many blanks, calls and connections are registered. Used by
// tObjectManager only; host's user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/internal_class.h"

namespace roundup {

enum class ObjectKind : std::int32_t { kCall = 1, kConnection = 2, kBlank = 3, kSession = 4 };

class HandleTable {
 public:
  struct Slot {
    HostHandle handle;  // 0: free
    tInternalClass* object;
    ObjectKind kind;
    void* typed;  // the same object as its own class (a tRMTBlank* for a blank)
  };

  // The slot of a non-zero handle, or null. The slot found last is answered
  // first: a host sends its messages for one blank or call in runs.
  const Slot* Find(HostHandle handle) const {
    if (handle == last_.handle && handle != 0) return &last_;
    if (handle == 0 || slots_.empty()) return nullptr;
    for (std::size_t i = Home(handle);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.handle == handle) {
        last_ = s;
        return &last_;
      }
      if (s.handle == 0) return nullptr;
    }
  }
  // The blank of a handle (its `typed` object), or null when the handle names
  // no blank. Blank handles are issued by the module one after another, so a
  // direct-mapped table of them finds a blank without hashing.
  void* FindBlank(HostHandle handle) const {
    const Issued& issued = issued_[handle % kIssued];
    if (issued.handle == handle && handle != 0) return issued.blank;
    const Slot* slot = Find(handle);
    return slot && slot->kind == ObjectKind::kBlank ? slot->typed : nullptr;
  }
  // The handle must be non-zero and not in the table.
  void Insert(HostHandle handle, tInternalClass* object, ObjectKind kind, void* typed);
  void Erase(HostHandle handle);
  void Clear();

 private:
  // Fibonacci hashing: issued blank handles follow each other and host handles
  // are often aligned addresses; both spread over the table.
  std::size_t Home(HostHandle handle) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(handle) * 0x9E3779B97F4A7C15ull) >>
                                    shift_) & mask_;
  }
  void Grow();

  std::vector<Slot> slots_;
  // A copy of the slot found last (handle 0: none); a handle erased goes from it too.
  mutable Slot last_{0, nullptr, ObjectKind::kCall, nullptr};
  // Blanks by their handle modulo kIssued: the one inserted last of those that
  // share a place (the others are found through the slots); erased with their
  // handle, so that every handle here is registered.
  struct Issued {
    HostHandle handle = 0;
    void* blank = nullptr;
  };
  static constexpr std::size_t kIssued = 64;
  Issued issued_[kIssued];
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
  std::size_t used_ = 0;
};

}  // namespace roundup
