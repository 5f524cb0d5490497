/*
 * Splits the text into lines in one pass, adding key lines to the section opened last, then
 * answers lookups by scanning in file order. Repeated keys are all kept: ReadString takes the
 * first, Lines shows them all. The lists handed out belong to the object and last no longer than
 * it does.
 */
#include "base/sections_file.h"

#include <fstream>
#include <sstream>

#include "base/win1251.h"

namespace roundup {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

SectionsFile SectionsFile::Parse(std::string_view text) {
  SectionsFile file;
  // Points into sections_, whose elements push_back may move; it stays valid because the push_back
  // below is followed at once by a new assignment.
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    // CR LF is taken as one line end; LF CR counts as two, and the empty line between them is
    // skipped.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      // Without a closing bracket the header is dropped, and the lines after it still go to the
      // section before.
      if (close == std::string_view::npos) continue;
      std::string name(Trim(line.substr(1, close - 1)));
      current = const_cast<Section*>(file.Find(name));
      if (!current) {
        file.sections_.push_back(Section{name, {}});
        current = &file.sections_.back();
      }
      continue;
    }
    // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c". "a=" is kept with an empty
    // value, which ReadString returns instead of the fallback.
    std::size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    current->lines.push_back(Line{std::string(key), std::string(Trim(line.substr(eq + 1)))});
  }
  return file;
}

std::optional<SectionsFile> SectionsFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file sets the fail bit of content, not of in, so it loads as a file with no sections.
  if (in.bad()) return std::nullopt;
  return Parse(content.str());
}

const SectionsFile::Section* SectionsFile::Find(std::string_view section) const {
  for (const auto& s : sections_)
    if (SameTextIgnoringCase(s.name, section)) return &s;
  return nullptr;
}

bool SectionsFile::HasSection(std::string_view section) const { return Find(section) != nullptr; }

std::string SectionsFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
  if (const Section* s = Find(section))
    for (const auto& line : s->lines)
      if (SameTextIgnoringCase(line.key, key)) return line.value;
  return std::string(fallback);
}

const std::vector<SectionsFile::Line>& SectionsFile::Lines(std::string_view section) const {
  // Static, so that a reference to it outlives the call.
  static const std::vector<Line> kNone;
  const Section* s = Find(section);
  return s ? s->lines : kNone;
}

}  // namespace roundup
