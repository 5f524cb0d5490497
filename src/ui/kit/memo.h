// A multi-line edit: its text is its lines joined by "\r\n". Enter types a
// line break when the memo wants returns, Tab a tab when it wants tabs;
// otherwise those keys go to the form as dialog keys.
#pragma once

#include <string>
#include <vector>

#include "ui/kit/edit.h"

namespace roundup::kit {

class Memo : public Edit {
 public:
  Memo() = default;
  std::string_view Kind() const override { return "Memo"; }

  std::vector<std::string> lines() const;
  void SetLines(const std::vector<std::string>& lines);

  bool want_returns() const { return want_returns_; }
  void SetWantReturns(bool on) { want_returns_ = on; }
  bool want_tabs() const { return want_tabs_; }
  void SetWantTabs(bool on) { want_tabs_ = on; }
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool on) { word_wrap_ = on; }
  ScrollBars scroll_bars() const { return scroll_bars_; }
  void SetScrollBars(ScrollBars s) { scroll_bars_ = s; }

  bool WantsKey(Key key, ShiftState shift) const override;
  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  void DefaultKeyPress(char ch) override;
  std::optional<Property> FindProperty(std::string_view name) override;

 private:
  bool want_returns_ = true;
  bool want_tabs_ = false;
  bool word_wrap_ = true;
  ScrollBars scroll_bars_ = ScrollBars::kNone;
};

// Splits a text at "\r\n", "\n" or "\r" (a final line break ends the last line).
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace roundup::kit
