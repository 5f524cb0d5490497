/*
 * Stores text as lines of styled runs and paints them from the top visible line down, with the
 * caret drawn between the characters. Adding lines moves neither the caret nor the view, so a
 * writer that wants to show the newest text calls MoveCaretToEnd and then ScrollCaretIntoView.
 * Caret columns count bytes across all runs of a line, which is why painting tracks a running
 * column beside the x position.
 */
#include "ui/kit/rich_edit.h"

#include "ui/kit/control_painting.h"
#include "ui/kit/screen.h"

#include <algorithm>
#include <cstdio>

#include "ui/kit/font_metrics.h"

namespace roundup::kit {

RichEdit::RichEdit() {
  SetTabStop(true);
  SetBorderStyle(BorderStyle::kSingle);
  SetColor(kWindow);
}

std::string RichEdit::LineText(int index) const {
  std::string out;
  if (index < 0 || index >= line_count()) return out;
  for (const TextRun& run : lines_[index]) out += run.text;
  return out;
}

std::vector<std::string> RichEdit::PlainLines() const {
  std::vector<std::string> out;
  for (int i = 0; i < line_count(); ++i) out.push_back(LineText(i));
  return out;
}

void RichEdit::Clear() {
  lines_.clear();
  caret_line_ = caret_column_ = top_line_ = 0;
}

void RichEdit::AddLine(RichLine line) { lines_.push_back(std::move(line)); }

void RichEdit::MoveCaretToEnd() {
  caret_line_ = std::max(0, line_count() - 1);
  caret_column_ = static_cast<int>(LineText(caret_line_).size());
}

// The division drops a partly visible line: a height of 100 with lines of 16 gives 6. The minimum
// of 1 keeps the scrolling arithmetic valid in a very low control.
int RichEdit::VisibleLineCount() const { return std::max(1, client_height() / LineHeight(font())); }

void RichEdit::ScrollCaretIntoView() {
  const int visible = VisibleLineCount();
  if (caret_line_ < top_line_) top_line_ = caret_line_;
  else if (caret_line_ >= top_line_ + visible) top_line_ = caret_line_ - visible + 1;
}

bool RichEdit::WantsKey(Key key, ShiftState shift) const {
  switch (key) {
    case keys::kLeft:
    case keys::kRight:
    case keys::kUp:
    case keys::kDown:
      return true;
    default:
      return WinControl::WantsKey(key, shift);
  }
}

std::optional<Property> RichEdit::FindProperty(std::string_view name) {
  if (SameName(name, "Lines"))
    return Property::List([this] { return PlainLines(); },
                          [this](std::vector<std::string> v) {
                            // Clear also resets the caret and the scroll position. Each new line
                            // is one run that takes the font's style as it is now; a later font
                            // change does not restyle it.
                            Clear();
                            for (const std::string& l : v) AddLine(l, font().bold(), font().color);
                          });
  return WinControl::FindProperty(name);
}

void RichEdit::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  if (read_only_) entry.attributes.push_back("read-only");
  if (top_line_ > 0) entry.attributes.push_back(Numbered("top=", top_line_));
  for (const RichLine& line : lines_) {
    std::string text;
    for (const TextRun& run : line) {
      // Runs in another style than the control's font are marked {b,#RRGGBB}.
      if (run.bold != font().bold() || run.color != font().color) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", RedOf(run.color), GreenOf(run.color), BlueOf(run.color));
        text += std::string("{") + (run.bold ? "b," : "") + buf + "}";
      }
      text += QuoteForDump(run.text);
    }
    entry.details.push_back(text);
  }
}

}  // namespace roundup::kit

namespace roundup::kit {

void RichEdit::Paint(Painter& painter) {
  PaintFrameAndEnterClient(painter, *this);
  const bool vertical = scroll_bars_ == ScrollBars::kVertical || scroll_bars_ == ScrollBars::kBoth;
  const bool horizontal = scroll_bars_ == ScrollBars::kHorizontal || scroll_bars_ == ScrollBars::kBoth;
  const int lh = LineHeight(font());
  const bool enabled = IsEnabledInTree();
  int y = 0;
  // Tests only the top of a line, so a last line that fits partly is still drawn although
  // VisibleLineCount leaves it out.
  for (int i = top_line_; i < line_count() && y < client_height(); ++i, y += lh) {
    int x = 1;
    int column = 0;
    for (const TextRun& run : lines_[static_cast<size_t>(i)]) {
      Font f = font();
      f.SetBold(run.bold);
      painter.DrawTextLine({x, y}, run.text, f, enabled ? run.color : kGrayText);
      // The range excludes the run's end, so a caret between two runs is drawn once, by the
      // second. With runs "abc" and "de", column 3 fails 3 < 3 in the first and sits at offset 0
      // of the second.
      if (Focused() && i == caret_line_ && caret_column_ >= column &&
          caret_column_ < column + static_cast<int>(run.text.size()))
        painter.FillRect({x + TextWidth(f, std::string_view(run.text).substr(0, caret_column_ - column)), y, 1, lh}, kBlack);
      x += TextWidth(f, run.text);
      column += static_cast<int>(run.text.size());
    }
    // Here column is the length of the whole line, so this draws the caret after the last
    // character and on a line without runs.
    if (Focused() && i == caret_line_ && caret_column_ >= column) painter.FillRect({x, y, 1, lh}, kBlack);
  }
  PaintScrollBars(painter, ClientRect(), vertical, horizontal);
}

}  // namespace roundup::kit
