// Loading dynamic libraries and looking up their entries (dlopen / LoadLibrary).
// Used by the log's client library and the information panel's drawing library.
#pragma once

#include <string>

namespace roundup::platform {

using LibraryHandle = void*;

// Loads a library by path or, for a bare name, through the system's search.
// Answers nullptr when it cannot be loaded.
LibraryHandle LoadLibraryFile(const std::string& path);
void* FindSymbol(LibraryHandle library, const char* name);
void FreeLibraryFile(LibraryHandle library);

// The file name a companion library has on this platform ("LogClient" gives
// "LogClient.dll" on Windows, "LogClient.so" elsewhere).
std::string LibraryFileName(const std::string& stem);

}  // namespace roundup::platform
