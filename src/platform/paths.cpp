/*
 * Splits and changes paths as text alone, without looking at the disk.
 */
#include "platform/paths.h"

namespace roundup::platform {
namespace {
bool IsSeparator(char c) {
  // With backslash paths a colon also separates, so "C:a.txt" has the folder "C:".
  return c == '/' || (PathSeparator() == '\\' && (c == '\\' || c == ':'));
}
std::size_t LastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}
}  // namespace

std::string FolderOf(std::string_view path) {
  std::size_t p = LastSeparator(path);
  // The separator stays: "/a/b.txt" gives "/a/".
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string FileNameOf(std::string_view path) {
  std::size_t p = LastSeparator(path);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  std::size_t sep = LastSeparator(path);
  std::size_t start = sep == std::string_view::npos ? 0 : sep + 1;
  std::size_t dot = path.rfind('.');
  std::string out(path);
  // A dot in a folder name is no extension: "/a.d/log" with ".txt" becomes "/a.d/log.txt".
  if (dot != std::string_view::npos && dot >= start) out.resize(dot);
  out += extension;
  return out;
}

}  // namespace roundup::platform
