#include "frame/object_hold.h"

#include <algorithm>
#include <vector>

namespace roundup {
namespace {

int g_message_depth = 0;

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

tObjectHold::tObjectHold(tInternalClass* object) : object_(object) {
  if (object_) ++object_->use_count_;
}

tObjectHold::~tObjectHold() {
  if (!object_) return;
  if (--object_->use_count_ == 0 && object_->released_) CollectReleased();
}

tMessageScope::tMessageScope() { ++g_message_depth; }

bool InsideMessage() { return g_message_depth > 0; }

tMessageScope::~tMessageScope() {
  if (--g_message_depth == 0) CollectReleased();
}

void DestroyWhenUnused(tInternalClass* object) {
  if (!object || object->released_) return;
  object->released_ = true;
  Pending().push_back(object);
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
    Destroy(object);
  }
}

int PendingReleasedCount() { return static_cast<int>(Pending().size()); }

}  // namespace roundup
