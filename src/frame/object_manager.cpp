/*
 * Keeps each registered object in two places, items_ for the order of registration and table_ for
 * look-up by handle, so an insertion or removal has to touch both. Blanks enter under a handle
 * issued here, proxies under the host's own. Releasing erases the entry before the object is
 * handed over for destruction, so the dying object's ForgetObject call finds nothing left to
 * erase.
 */
#include "frame/object_manager.h"

#include "blank/rmt_blank.h"
#include "frame/object_hold.h"
#include "frame/plugin_descriptor.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "frame/rmt_session.h"

namespace roundup {
namespace object_manager_detail {
tObjectManager* g_registry = nullptr;
}  // namespace object_manager_detail

tObjectManager::~tObjectManager() {
  // In the order of registration; an object that module code still holds (the
  // host finishing from inside a request) goes when its last hold does.
  while (!items_.empty()) {
    // The entry goes first: a held object isn't destroyed yet, and if it stayed listed the loop
    // would never end.
    tInternalClass* object = items_.front().object;
    table_.Erase(items_.front().handle);
    items_.erase(items_.begin());
    DestroyWhenUnused(object);
  }
}

// The answer points into items_ and is good only until the next insertion or erasure, so callers
// copy what they need first.
const tObjectManagerItem* tObjectManager::FindItem(HostHandle handle, int* index) const {
  if (index) *index = -1;
  if (handle == 0) return nullptr;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].handle == handle) {
      if (index) *index = static_cast<int>(i);
      return &items_[i];
    }
  }
  return nullptr;
}

template <class T>
T* tObjectManager::GetProxy(HostHandle handle, ObjectKind kind) {
  if (handle == 0) return nullptr;
  // A handle taken by another kind answers null instead of gaining a second entry, which keeps one
  // object to a handle.
  if (const HandleTable::Slot* slot = table_.Find(handle))
    return slot->kind == kind ? static_cast<T*>(slot->object) : nullptr;
  auto* object = new T(handle);
  items_.push_back({kind, handle, object});
  table_.Insert(handle, object, kind, object);
  return object;
}

tRMTCall* tObjectManager::GetCallObject(HostHandle handle) {
  return GetProxy<tRMTCall>(handle, ObjectKind::kCall);
}
tRMTConn* tObjectManager::GetConnObject(HostHandle handle) {
  return GetProxy<tRMTConn>(handle, ObjectKind::kConnection);
}
tRMTSession* tObjectManager::GetSessionObject(HostHandle handle) {
  return GetProxy<tRMTSession>(handle, ObjectKind::kSession);
}

HostHandle tObjectManager::IssueBlankHandle() {
  for (;;) {
    HostHandle candidate = next_blank_handle_++;
    // After 0xFFFFFFFF the 32-bit counter wraps to 0, which means "no handle", and restarts at
    // 0xC0DE0001; the table look-up then skips handles still in use.
    if (next_blank_handle_ == 0) next_blank_handle_ = kFirstBlankHandle;
    if (candidate != 0 && !table_.Find(candidate)) return candidate;
  }
}

tRMTBlank* tObjectManager::CreateBlank(HostHandle host_handle, HostHandle session_handle,
                                       std::int32_t key_low, std::int32_t key_high,
                                       const char* data, std::int32_t length) {
  const BlankClassRef* blank_class = Plugin().BlankClass;
  if (!blank_class) return nullptr;
  std::unique_ptr<tRMTBlank> blank(
      blank_class->Create(host_handle, session_handle, key_high, key_low));
  if (!blank) return nullptr;
  // Returning here or below lets the unique_ptr destroy the blank, which isn't registered yet.
  if (key_low == -1 && key_high == -1) return nullptr;
  if (!blank->LoadFromBuffer(data, length, nullptr)) return nullptr;
  HostHandle handle = IssueBlankHandle();
  blank->SetModuleHandle(handle);
  tRMTBlank* raw = blank.release();
  items_.push_back({ObjectKind::kBlank, handle, raw});
  table_.Insert(handle, raw, ObjectKind::kBlank, raw);
  try {
    // Runs after registration, so a look-up of the new handle from inside AfterCreate already
    // finds the blank.
    raw->AfterCreate(data != nullptr);
    raw->ClearStoredTarKey();
  } catch (...) {
    // The host never learns the handle of a blank it was refused: the blank
    // must not stay registered, unreachable, until PT_Finalize.
    ReleaseObject(handle);
    throw;
  }
  return raw;
}

bool tObjectManager::RemoveItem(HostHandle handle) {
  int index;
  if (!FindItem(handle, &index)) return false;
  items_.erase(items_.begin() + index);
  table_.Erase(handle);
  return true;
}

bool tObjectManager::ReleaseObject(HostHandle handle) {
  int index;
  const tObjectManagerItem* item = FindItem(handle, &index);
  if (!item) return false;
  tInternalClass* object = item->object;
  items_.erase(items_.begin() + index);
  table_.Erase(handle);
  DestroyWhenUnused(object);
  return true;
}

void tObjectManager::ForgetObject(const tInternalClass* object) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->object == object) {
      // The handle is read through the iterator, so table_ comes first: erasing from items_
      // invalidates it.
      table_.Erase(it->handle);
      items_.erase(it);
      return;
    }
  }
}

}  // namespace roundup
