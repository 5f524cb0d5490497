/*
 * Lets the operator append to a comma list without changing the items already there. Entering the
 * edit records their length in fixed_length and puts a comma after them; the key handlers do the
 * editing themselves and compare the caret with that length. Leaving drops one trailing comma. The
 * caller keeps fixed_length between the calls, so entry has to come before any key.
 */
#include "ui/comma_edit.h"

#include <string>

#include "ui/kit/edit.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// Replaces the text from code without losing the operator's modified mark
// (setting a text clears it).
void SetTextKeepingMark(kit::Edit& edit, const std::string& text) {
  if (text == edit.text()) return;
  // Read before SetText, which would clear it.
  const bool modified = edit.modified();
  edit.SetText(text);
  edit.SetModified(modified);
}

void CaretToEnd(kit::Edit& edit) {
  edit.SetSelStart(Length(edit.text()));
  edit.SetSelLength(0);
}

bool IsListCharacter(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  return ch == ' ' || ch == ',' || ch == '-' || ch == '.' || ch == '_' || (ch >= '0' && ch <= '9') ||
         (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || c >= 192;
}

}  // namespace

void CommaEditEnter(kit::Edit& edit, int& fixed_length) {
  std::string text(TrimText(edit.text()));
  if (!text.empty() && text.back() == ',') {
    // The comma itself is not counted: "12,34," and "12,34" both give 5.
    fixed_length = Length(text) - 1;
  } else {
    fixed_length = Length(text);
    if (!text.empty()) text += ',';
  }
  SetTextKeepingMark(edit, text);
  CaretToEnd(edit);
}

void CommaEditKeyDown(kit::Edit& edit, int fixed_length, kit::Key& key) {
  // The extra 1 protects the comma after the fixed part: with length 5, Backspace works from caret
  // 7 but not from 6.
  if (key == kit::keys::kBackspace && edit.caret() > fixed_length + 1) {
    const std::string before(TrimText(edit.text()));
    const bool modified = edit.modified();
    edit.SetSelStart(edit.caret() - 1);
    edit.SetSelLength(1);
    edit.ReplaceSelection("");
    // Texts are compared trimmed, so deleting only a trailing space does not mark the edit as
    // modified.
    edit.SetModified(modified || std::string(TrimText(edit.text())) != before);
  }
  // Cleared for every key, not just a handled Backspace.
  key = 0;
}

void CommaEditKeyPress(kit::Edit& edit, int fixed_length, char& ch) {
  const int caret = edit.caret();
  const bool separator = ch == ' ' || ch == ',';
  // Right at the end of the fixed part only a separator may go in, so typed characters cannot
  // lengthen the last old item.
  const bool accepted = (caret == fixed_length && separator) || (caret > fixed_length && IsListCharacter(ch));
  if (accepted) {
    // A selection reaching into the protected part would take it away with it.
    if (edit.sel_start() < fixed_length) {
      edit.SetSelStart(caret);
      edit.SetSelLength(0);
    }
    edit.ReplaceSelection(std::string(1, ch));
    edit.SetModified(true);
  }
  ch = 0;
}

void CommaEditExit(kit::Edit& edit, int& fixed_length) {
  std::string text(TrimText(edit.text()));
  if (!text.empty() && text.back() == ',') text.pop_back();
  SetTextKeepingMark(edit, text);
  fixed_length = Length(edit.text());
  CaretToEnd(edit);
}

}  // namespace roundup
