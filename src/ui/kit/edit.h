// A one-line text edit: text, modified mark, read-only, maximum length, letter
// case of typed characters, caret and selection, and on_change. Setting the
// text from code clears the modified mark (as the platform does) and puts the
// caret at the start; typing marks it modified. Typed characters follow the
// letter case; text set from code is kept as given.
#pragma once

#include <functional>
#include <string>

#include "ui/kit/win_control.h"

namespace roundup::kit {

enum class CharCase { kNormal, kUpper, kLower };

class Edit : public WinControl {
 public:
  Edit();
  std::string_view Kind() const override { return "Edit"; }
  bool FocusOnClick() const override { return true; }

  const std::string& text() const { return text_; }
  // Replaces the text (nothing happens when it is the same): modified mark
  // cleared, caret at the start, on_change raised.
  virtual void SetText(std::string_view text);

  bool modified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }
  bool read_only() const { return read_only_; }
  void SetReadOnly(bool on) { read_only_ = on; }
  int max_length() const { return max_length_; }
  void SetMaxLength(int n) { max_length_ = n < 0 ? 0 : n; }
  CharCase char_case() const { return char_case_; }
  void SetCharCase(CharCase c) { char_case_ = c; }
  char password_char() const { return password_char_; }
  void SetPasswordChar(char c) { password_char_ = c; }

  // Selection (the caret stands at its end).
  int sel_start() const { return sel_start_; }
  int sel_length() const { return sel_length_; }
  int caret() const { return sel_start_ + sel_length_; }
  void SetSelStart(int pos);
  void SetSelLength(int length);
  void SelectAll();
  std::string SelText() const { return text_.substr(sel_start_, sel_length_); }
  // Replaces the selection with `text` as typing does (caret after it,
  // modified mark set, on_change raised); works on read-only edits too, as the
  // platform's replace-selection does. The maximum length cuts what is inserted.
  void ReplaceSelection(std::string_view text);
  void Clear() { SetText(""); }

  bool WantsKey(Key key, ShiftState shift) const override;

  std::function<void(Edit&)> on_change;

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  virtual void change_event() {
    if (on_change) on_change(*this);
  }
  void DefaultKeyDown(Key key, ShiftState shift) override;
  void DefaultKeyPress(char ch) override;
  std::optional<Property> FindProperty(std::string_view name) override;
  // Sets the text without the checks of SetText (for kinds that format it).
  void StoreText(std::string text);
  void SetSelection(int start, int length);
  char ApplyCase(char ch) const;

 private:
  std::string text_;
  bool modified_ = false;
  bool read_only_ = false;
  int max_length_ = 0;
  CharCase char_case_ = CharCase::kNormal;
  char password_char_ = 0;
  int sel_start_ = 0;
  int sel_length_ = 0;
};

}  // namespace roundup::kit
