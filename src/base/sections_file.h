// A sections-and-keys text file ("[Section]" headers, "key=value" lines), read
// whole from memory: the language file and the host's settings file. Section
// and key names are compared without regard to letter case; lines keep their
// order. Damaged text never fails: lines that are neither are skipped.
// Anyone in the module may use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace roundup {

class SectionsFile {
 public:
  struct Line {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  SectionsFile() = default;
  // Parses the text; CR, LF and CR LF end lines; ';' and '#' start comment lines.
  // Names and values are trimmed of blanks. A later section of the same name
  // adds its lines to the first.
  static SectionsFile Parse(std::string_view text);
  // Reads and parses a file; nullopt when it can't be read.
  static std::optional<SectionsFile> Load(const std::string& path);

  bool HasSection(std::string_view section) const;
  // The first line of that key in the section, or `fallback`.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The section's lines in file order (empty when there is no such section).
  const std::vector<Line>& Lines(std::string_view section) const;
  const std::vector<Section>& Sections() const { return sections_; }

 private:
  const Section* Find(std::string_view section) const;
  std::vector<Section> sections_;
};

}  // namespace roundup
