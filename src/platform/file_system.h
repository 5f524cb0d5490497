// The few file operations the module needs: folder trees for the log, appending
// one line to a file that others may read meanwhile, and reading small files
// (language file, settings file, templates). Anyone in the module may use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace roundup::platform {

// Creates the folder and every missing folder above it; true when it exists after.
bool CreateFolders(const std::string& path);

// Opens the file for writing (created when missing, content kept), shared for
// reading only, moves to its end and writes the bytes with one write call.
// False when it can't be opened, positioned or written.
bool AppendToFile(const std::string& path, std::string_view bytes);

// The whole content of a file, or nullopt when it can't be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

}  // namespace roundup::platform
