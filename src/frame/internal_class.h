// Base of every object the host can name through the registry: blanks and the
// proxies of the host's calls, connections and sessions. Destroying one removes
// the registry entry that still refers to it. Module-internal.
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

 protected:
  void SetHostHandle(HostHandle handle) { host_handle_ = handle; }

 private:
  HostHandle host_handle_;
};

}  // namespace roundup
