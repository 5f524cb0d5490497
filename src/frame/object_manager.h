// The registry of every object the host can name: blanks (under handles the
// registry issues) and the proxies of the host's calls, connections and sessions
// (under the host's handles, created on first use). One per running module,
// from PT_Initialize to PT_Finalize. Host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/handle_table.h"
#include "frame/internal_class.h"

namespace roundup {

class tRMTBlank;
class tRMTCall;
class tRMTConn;
class tRMTSession;

struct tObjectManagerItem {
  ObjectKind kind;
  HostHandle handle;
  tInternalClass* object;  // owned by the registry
};

class tObjectManager {
 public:
  tObjectManager() = default;
  // Destroys the objects still registered, in the order they were registered
  // (those still held when their last hold goes).
  ~tObjectManager();
  tObjectManager(const tObjectManager&) = delete;
  tObjectManager& operator=(const tObjectManager&) = delete;

  // The first entry with that handle and its index; none and -1 for 0 or unknown.
  const tObjectManagerItem* FindItem(HostHandle handle, int* index = nullptr) const;
  tInternalClass* FindObject(HostHandle handle) const {
    const HandleTable::Slot* slot = table_.Find(handle);
    return slot ? slot->object : nullptr;
  }
  // Inline: every blank message starts here.
  tRMTBlank* FindBlank(HostHandle handle) const {
    return static_cast<tRMTBlank*>(table_.FindBlank(handle));
  }

  // Proxies of the host's objects, created and registered on first use. 0, or a
  // handle registered under another kind, answers none.
  tRMTCall* GetCallObject(HostHandle handle);
  tRMTConn* GetConnObject(HostHandle handle);
  tRMTSession* GetSessionObject(HostHandle handle);

  // Creates a blank through the registered blank class, loads it from the stored
  // data, registers it under a new handle and finishes its creation. None when the
  // tariff key is (-1, -1) or loading refuses. Exceptions propagate.
  tRMTBlank* CreateBlank(HostHandle host_handle, HostHandle session_handle, std::int32_t key_low,
                         std::int32_t key_high, const char* data, std::int32_t length);

  // Takes the entry out without destroying its object.
  bool RemoveItem(HostHandle handle);
  // Takes the entry out at once, so that later look-ups of the handle fail, and
  // destroys its object when nothing holds it any more (frame/object_hold.h): at
  // once outside messages, else when the outermost message ends. Exceptions of the
  // destruction are swallowed.
  bool ReleaseObject(HostHandle handle);
  int ItemCount() const { return static_cast<int>(items_.size()); }

  // Called by a dying object: forgets the entry that refers to it, if any.
  void ForgetObject(const tInternalClass* object);

 private:
  template <class T>
  T* GetProxy(HostHandle handle, ObjectKind kind);
  HostHandle IssueBlankHandle();

  // Far above the user-mode addresses a 32-bit host hands out as handles, so that a
  // blank handle and a host handle do not meet in practice.
  static constexpr std::uint32_t kFirstBlankHandle = 0xC0DE0001u;

  std::vector<tObjectManagerItem> items_;  // in the order of registration
  HandleTable table_;                      // the same entries by handle
  std::uint32_t next_blank_handle_ = kFirstBlankHandle;
};

// The module's single registry, or null outside PT_Initialize..PT_Finalize.
namespace object_manager_detail {
extern tObjectManager* g_registry;
}  // namespace object_manager_detail
inline tObjectManager* ModuleRegistry() { return object_manager_detail::g_registry; }
inline void SetModuleRegistry(tObjectManager* registry) {
  object_manager_detail::g_registry = registry;
}

}  // namespace roundup
