#include "frame/object_hold.h"

#include <algorithm>
#include <vector>

namespace roundup {
namespace object_hold_detail {
int g_message_depth = 0;
std::size_t g_pending_count = 0;
}  // namespace object_hold_detail

using object_hold_detail::g_message_depth;
using object_hold_detail::g_pending_count;

namespace {

std::vector<tInternalClass*>& Pending() {
  static std::vector<tInternalClass*> pending;
  return pending;
}

void Destroy(tInternalClass* object) {
  try {
    object->BeforeDestroy();
  } catch (...) {
    // The object goes in any case.
  }
  try {
    delete object;
  } catch (...) {
  }
}

}  // namespace

void DestroyWhenUnused(tInternalClass* object) {
  if (!object || object->released_) return;
  object->released_ = true;
  Pending().push_back(object);
  g_pending_count = Pending().size();
  CollectReleased();
}

void CollectReleased() {
  if (g_message_depth > 0) return;
  // One object at a time, taken out of the list before it goes: its destruction
  // may ask the host, whose nested messages may release more or collect again.
  for (;;) {
    auto& pending = Pending();
    auto it = std::find_if(pending.begin(), pending.end(),
                           [](const tInternalClass* o) { return o->UseCount() == 0; });
    if (it == pending.end()) return;
    tInternalClass* object = *it;
    pending.erase(it);
    g_pending_count = pending.size();
    Destroy(object);
  }
}

int PendingReleasedCount() { return static_cast<int>(Pending().size()); }

}  // namespace roundup
