// Where things are: this module's own file, the host executable, and the small
// path routines that the rest of the module needs. Paths are byte strings in the
// system's code page. Anyone in the module may use this header.
#pragma once

#include <string>
#include <string_view>

namespace roundup::platform {

// '\\' on Windows, '/' elsewhere.
char PathSeparator();

// Full path of the loaded module (dladdr / GetModuleFileName); empty on failure.
std::string ModulePath();
// Full path of the running executable; empty on failure.
std::string ExecutablePath();

// Folder part with its trailing separator ("" when there is none).
std::string FolderOf(std::string_view path);
// File-name part (everything after the last separator).
std::string FileNameOf(std::string_view path);
// Replaces the extension of the file-name part, or appends it when there is none.
// The extension is given with its dot (".lng").
std::string ReplaceExtension(std::string_view path, std::string_view extension);

}  // namespace roundup::platform
