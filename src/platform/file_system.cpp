// The portable part of the file operations.
#include "platform/file_system.h"

#include <fstream>
#include <sstream>

namespace roundup::platform {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

}  // namespace roundup::platform
