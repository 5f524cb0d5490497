// The one operating-system-specific piece of the emulator: opening a shared
// library (dlopen / LoadLibrary), looking up an entry by its undecorated name,
// and closing it. Everything else in host/ is portable. Host emulator only.
#pragma once

#include <memory>
#include <string>

namespace roundup::host {

class DynamicLibrary {
 public:
  // Opens the library at `path`; on failure answers null and says why in `error`.
  static std::unique_ptr<DynamicLibrary> Open(const std::string& path, std::string* error);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // The address of an exported entry, or null.
  void* Entry(const char* name) const;

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace roundup::host
