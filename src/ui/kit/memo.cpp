/*
 * Treats the single text of an edit as a list of lines. SetLines joins lines into that text and
 * lines() splits it again on each call, so no separate list has to be kept in step. Painting, the
 * dump and the "Lines" property all read the split form. Typed Enter and Tab insert characters
 * only when the memo wants them.
 */
#include "ui/kit/memo.h"

#include "ui/kit/control_painting.h"
#include "ui/kit/font_metrics.h"
#include "ui/kit/screen.h"

namespace roundup::kit {

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.emplace_back(text.substr(start, i - start));
      // Takes "\r\n" as one break; otherwise it would add an empty line. "a\r\n\r\nb" gives "a",
      // "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Nothing is added after a final break, so "a\r\n" is one line, and a last empty line given to
  // SetLines does not come back from lines().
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
    // Returns even when nothing was inserted, so the base edit does not see the character; Tab
    // below works alike.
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
  // Relies on Edit::Describe having put the text first among the attributes; a change of order
  // there would remove another one.
  entry.attributes.erase(entry.attributes.begin());  // the text is shown as lines
  for (const std::string& line : lines()) entry.details.push_back(QuoteForDump(line));
}

}  // namespace roundup::kit

namespace roundup::kit {

void Memo::Paint(Painter& painter) {
  PaintFrameAndEnterClient(painter, *this);
  const bool vertical = scroll_bars_ == ScrollBars::kVertical || scroll_bars_ == ScrollBars::kBoth;
  const bool horizontal = scroll_bars_ == ScrollBars::kHorizontal || scroll_bars_ == ScrollBars::kBoth;
  const Rect client = ClientRect();
  const int text_width = client.width - 2 - (vertical ? Screen::ScrollBarWidth() : 0);
  const int lh = LineHeight(font());
  const bool focused = Focused();
  // The caret's line and column among the stored lines.
  int caret_line = 0, caret_column = 0;
  for (int i = 0; i < caret() && i < static_cast<int>(text().size()); ++i) {
    if (text()[static_cast<size_t>(i)] == '\n') {
      ++caret_line;
      caret_column = 0;
    } else if (text()[static_cast<size_t>(i)] != '\r') {
      ++caret_column;
    }
  }
  int y = 0;
  int line_no = 0;
  for (const std::string& line : lines()) {
    std::vector<std::string> parts = WrapText(font(), line, word_wrap_ ? text_width : 0);
    for (size_t p = 0; p < parts.size(); ++p) {
      const bool caret_here = focused && line_no == caret_line && p == 0;
      PaintEditLine(painter, {1, y}, parts[p], font(), TextColorOf(*this), 0, 0,
                    caret_here ? caret_column : -1);
      y += lh;
    }
    ++line_no;
  }
  // Covers a caret with no line to carry it: an empty text, or one ending in a break. For "a\r\n"
  // with the caret at 3, caret_line and line_no are both 1, and the bar goes below the last line.
  if (focused && caret_line >= line_no) painter.FillRect({1, y, 1, lh}, kBlack);
  PaintScrollBars(painter, client, vertical, horizontal);
}

}  // namespace roundup::kit
