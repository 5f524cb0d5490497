/*
 * Opens a shared library through the system's loader, hands out entry addresses and closes it
 * again in the destructor, so an address from Entry must not be used once its DynamicLibrary is
 * gone.
 */
#include "host/dynamic_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace roundup::host {

#ifdef _WIN32

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::string& path,
                                                     std::string* error) {
  HMODULE handle = LoadLibraryA(path.c_str());
  if (!handle) {
    if (error) *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(reinterpret_cast<void*>(handle)));
}

DynamicLibrary::~DynamicLibrary() { FreeLibrary(reinterpret_cast<HMODULE>(handle_)); }

void* DynamicLibrary::Entry(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
}

#else

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::string& path,
                                                     std::string* error) {
  // A bare name would go through the system's search; a host names the file.
  std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL keeps
  // the library's names out of the lookup for libraries loaded later.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may answer null, which a std::string must not be built from.
    const char* why = dlerror();
    if (error) *error = why ? why : "dlopen failed";
    return nullptr;
  }
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::~DynamicLibrary() { dlclose(handle_); }

void* DynamicLibrary::Entry(const char* name) const { return dlsym(handle_, name); }

#endif

}  // namespace roundup::host
