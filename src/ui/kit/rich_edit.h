// A rich edit that the window writes and the operator reads: lines made of
// runs of text, each bold or not and in its own colour; the caret, the top
// visible line and an update mode (BeginUpdate/EndUpdate, or an UpdateScope
// that ends it also on failure).
#pragma once

#include <string>
#include <vector>

#include "ui/kit/win_control.h"

namespace roundup::kit {

struct TextRun {
  std::string text;
  bool bold = false;
  Color color = kWindowText;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};
using RichLine = std::vector<TextRun>;

class RichEdit : public WinControl {
 public:
  RichEdit();
  std::string_view Kind() const override { return "RichEdit"; }
  bool FocusOnClick() const override { return true; }

  const std::vector<RichLine>& lines() const { return lines_; }
  int line_count() const { return static_cast<int>(lines_.size()); }
  std::string LineText(int index) const;
  std::vector<std::string> PlainLines() const;
  void Clear();
  void AddLine(RichLine line);
  // One run in the given style.
  void AddLine(std::string_view text, bool bold, Color color) {
    AddLine(RichLine{TextRun{std::string(text), bold, color}});
  }

  bool read_only() const { return read_only_; }
  void SetReadOnly(bool on) { read_only_ = on; }
  ScrollBars scroll_bars() const { return scroll_bars_; }
  void SetScrollBars(ScrollBars s) { scroll_bars_ = s; }

  // The caret as (line, column); MoveCaretToEnd puts it after the last text.
  int caret_line() const { return caret_line_; }
  int caret_column() const { return caret_column_; }
  void MoveCaretToEnd();
  int top_line() const { return top_line_; }
  int VisibleLineCount() const;
  // Scrolls so that the caret's line is visible.
  void ScrollCaretIntoView();

  void BeginUpdate() { ++update_count_; }
  void EndUpdate() {
    if (update_count_ > 0) --update_count_;
  }
  bool updating() const { return update_count_ > 0; }
  class UpdateScope {
   public:
    explicit UpdateScope(RichEdit& edit) : edit_(edit) { edit_.BeginUpdate(); }
    ~UpdateScope() { edit_.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    RichEdit& edit_;
  };

  bool WantsKey(Key key, ShiftState shift) const override;
  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  std::optional<Property> FindProperty(std::string_view name) override;

 private:
  std::vector<RichLine> lines_;
  bool read_only_ = false;
  ScrollBars scroll_bars_ = ScrollBars::kBoth;
  int caret_line_ = 0;
  int caret_column_ = 0;
  int top_line_ = 0;
  int update_count_ = 0;
};

}  // namespace roundup::kit
