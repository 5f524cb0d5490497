#include "ui/kit/memo.h"

namespace roundup::kit {

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

std::vector<std::string> Memo::lines() const { return SplitTextLines(text()); }

void Memo::SetLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += "\r\n";
    joined += lines[i];
  }
  SetText(joined);
}

bool Memo::WantsKey(Key key, ShiftState shift) const {
  if (key == keys::kReturn) return want_returns_;
  if (key == keys::kTab) return want_tabs_;
  return Edit::WantsKey(key, shift);
}

void Memo::DefaultKeyPress(char ch) {
  if (ch == '\r') {
    if (want_returns_ && !read_only()) ReplaceSelection("\r\n");
    return;
  }
  if (ch == '\t') {
    if (want_tabs_ && !read_only()) ReplaceSelection("\t");
    return;
  }
  Edit::DefaultKeyPress(ch);
}

std::optional<Property> Memo::FindProperty(std::string_view name) {
  if (SameName(name, "Lines"))
    return Property::List([this] { return lines(); },
                          [this](std::vector<std::string> v) { SetLines(v); });
  if (SameName(name, "Text")) return std::nullopt;  // a memo publishes its lines only
  return Edit::FindProperty(name);
}

void Memo::Describe(DumpEntry& entry) const {
  Edit::Describe(entry);
  entry.attributes.erase(entry.attributes.begin());  // the text is shown as lines
  for (const std::string& line : lines()) entry.details.push_back(QuoteForDump(line));
}

}  // namespace roundup::kit
