/*
 * Keeps the text, selection and modified mark of a one-line edit, which change along two paths.
 * Text set from code goes through StoreText, which resets selection and mark; typing, Backspace
 * and Delete go through ReplaceSelection, which sets the mark. Both paths call change_event last,
 * when the state is complete.
 */
#include "ui/kit/edit.h"

#include "ui/kit/control_painting.h"
#include "ui/kit/font_metrics.h"

#include <algorithm>

#include "base/win1251.h"

namespace roundup::kit {

Edit::Edit() {
  SetTabStop(true);
  SetBorderStyle(BorderStyle::kSingle);
  SetColor(kWindow);
}

void Edit::SetText(std::string_view text) {
  // The early return also stops an on_change handler that writes the same text back from raising
  // the event again.
  if (text == text_) return;
  StoreText(std::string(text));
}

void Edit::StoreText(std::string text) {
  text_ = std::move(text);
  sel_start_ = 0;
  sel_length_ = 0;
  modified_ = false;
  change_event();
}

void Edit::SetSelection(int start, int length) {
  const int n = static_cast<int>(text_.size());
  sel_start_ = std::clamp(start, 0, n);
  // The start is clamped first because the limit of the length depends on it: in a text of 5, (3,
  // 10) becomes start 3, length 2.
  sel_length_ = std::clamp(length, 0, n - sel_start_);
}

void Edit::SetSelStart(int pos) { SetSelection(pos, 0); }
void Edit::SetSelLength(int length) { SetSelection(sel_start_, length); }
void Edit::SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

char Edit::ApplyCase(char ch) const {
  switch (char_case_) {
    case CharCase::kUpper: return UpperChar(ch);
    case CharCase::kLower: return LowerChar(ch);
    default: return ch;
  }
}

void Edit::ReplaceSelection(std::string_view text) {
  std::string insert(text);
  if (max_length_ > 0) {
    // The selected characters count as free room: with a maximum of 10, a text of 8 and 3
    // selected, 5 characters fit.
    int room = max_length_ - (static_cast<int>(text_.size()) - sel_length_);
    // Text set from code may already exceed the maximum. Then nothing is inserted, but the
    // selection is still removed.
    if (room < 0) room = 0;
    if (static_cast<int>(insert.size()) > room) insert.resize(room);
  }
  text_.replace(sel_start_, sel_length_, insert);
  sel_start_ += static_cast<int>(insert.size());
  sel_length_ = 0;
  modified_ = true;
  change_event();
}

bool Edit::WantsKey(Key key, ShiftState shift) const {
  switch (key) {
    // Claiming the arrows keeps the form from using them to move the focus.
    case keys::kLeft:
    case keys::kRight:
    case keys::kUp:
    case keys::kDown:
      return true;
    default:
      return WinControl::WantsKey(key, shift);
  }
}

void Edit::DefaultKeyDown(Key key, ShiftState shift) {
  const int n = static_cast<int>(text_.size());
  const int caret_pos = caret();
  auto move = [&](int to) {
    to = std::clamp(to, 0, n);
    if (shift.shift) {
      // Extending from the selection's fixed end (its start).
      int anchor = sel_start_;
      if (to >= anchor) SetSelection(anchor, to - anchor);
      else SetSelection(to, anchor - to);
    } else {
      SetSelection(to, 0);
    }
  };
  switch (key) {
    // Without Shift, Left and Right collapse a selection to its start or end instead of stepping
    // one character.
    case keys::kLeft: move(sel_length_ > 0 && !shift.shift ? sel_start_ : caret_pos - 1); break;
    case keys::kRight: move(sel_length_ > 0 && !shift.shift ? caret_pos : caret_pos + 1); break;
    case keys::kHome: move(0); break;
    case keys::kEnd: move(n); break;
    case keys::kDelete:
      // Checked here because ReplaceSelection itself works on read-only edits.
      if (read_only_) break;
      if (sel_length_ == 0) {
        if (caret_pos >= n) break;
        SetSelection(caret_pos, 1);
      }
      ReplaceSelection("");
      break;
    default:
      break;
  }
}

void Edit::DefaultKeyPress(char ch) {
  if (read_only_) return;
  if (ch == '\b') {
    if (sel_length_ == 0) {
      if (sel_start_ == 0) return;
      SetSelection(sel_start_ - 1, 1);
    }
    ReplaceSelection("");
    return;
  }
  // The cast matters where char is signed: letters from 0x80 up would be negative and dropped as
  // control characters.
  if (static_cast<unsigned char>(ch) < 0x20) return;
  ReplaceSelection(std::string(1, ApplyCase(ch)));
}

std::optional<Property> Edit::FindProperty(std::string_view name) {
  if (SameName(name, "Text"))
    return Property::Text([this] { return text_; }, [this](std::string_view v) { SetText(v); });
  if (SameName(name, "PasswordChar"))
    return Property::Char([this] { return password_char_; }, [this](char c) { password_char_ = c; });
  return WinControl::FindProperty(name);
}

void Edit::Describe(DumpEntry& entry) const {
  entry.attributes.push_back("text=" + QuoteForDump(text_));
  WinControl::Describe(entry);
  if (read_only_) entry.attributes.push_back("read-only");
  if (modified_) entry.attributes.push_back("modified");
  if (Focused()) {
    entry.attributes.push_back(Numbered("caret=", caret()));
    if (sel_length_ > 0) entry.attributes.push_back(Numbered("selected=", sel_length_));
  }
}

}  // namespace roundup::kit

namespace roundup::kit {

void Edit::Paint(Painter& painter) {
  PaintFrameAndEnterClient(painter, *this);
  // The mask is as long as the text, so selection and caret positions fit it unchanged.
  std::string shown = password_char_ ? std::string(text_.size(), password_char_) : text_;
  // Centres the line vertically; a line higher than the client area starts at 0, so its top stays
  // in view.
  const Point at{1, std::max(0, (client_height() - LineHeight(font())) / 2)};
  const bool focused = Focused();
  PaintEditLine(painter, at, shown, font(), TextColorOf(*this), focused ? sel_start_ : 0,
                focused ? sel_length_ : 0, focused ? caret() : -1);
}

}  // namespace roundup::kit
