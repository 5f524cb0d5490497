// Base of every object the host can name through the registry: blanks and the
// proxies of the host's calls, connections and sessions. It carries the host's
// handle and the use count that keeps a released object alive while module code
// still works on it (see frame/object_hold.h). Destroying one removes the
// registry entry that still refers to it. Module-internal.
#pragma once

#include <cstdint>

namespace roundup {

using HostHandle = std::uintptr_t;

class tInternalClass {
 public:
  explicit tInternalClass(HostHandle host_handle = 0) : host_handle_(host_handle) {}
  virtual ~tInternalClass();

  tInternalClass(const tInternalClass&) = delete;
  tInternalClass& operator=(const tInternalClass&) = delete;

  // The host's handle: of the call, connection or session; of a blank, the host's own
  // handle given at creation (0 for blanks the module makes for itself).
  HostHandle GetHostHandle() const { return host_handle_; }

  // How many holds (tObjectHold) keep the object alive.
  int UseCount() const { return use_count_; }
  // True once the host (or the module) released the object: its handle is gone from
  // the registry and it only waits for its last hold before it is destroyed.
  bool IsReleased() const { return released_; }

  // Called by the registry just before it destroys the object, while the object is
  // still whole: descendants undo here what needs their virtual operations (their
  // window, their services). Never called from a destructor. May be called once only.
  virtual void BeforeDestroy() {}

 protected:
  void SetHostHandle(HostHandle handle) { host_handle_ = handle; }

 private:
  friend class tObjectHold;
  friend void DestroyWhenUnused(tInternalClass* object);

  HostHandle host_handle_;
  int use_count_ = 0;
  bool released_ = false;
};

}  // namespace roundup
