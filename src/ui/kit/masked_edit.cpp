/*
 * Compiles a mask into a list of positions, each an input class or a fixed literal, and keeps the
 * text aligned with it, one character per position. Text set from code goes through Fit, while
 * keys edit a copy of the text that then replaces the whole at once. With no positions, the calls
 * go to the plain edit.
 */
#include "ui/kit/masked_edit.h"

#include <cctype>

namespace roundup::kit {
namespace {

bool IsLetter(char ch) {
  // The cast keeps bytes above 0x7F positive; std::isalpha is undefined for other negative values,
  // and the comparisons below would fail on a signed char.
  auto u = static_cast<unsigned char>(ch);
  return std::isalpha(u) || u >= 0xC0 || u == 0xA8 || u == 0xB8;
}
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

void MaskedEdit::SetEditMask(std::string_view mask) {
  edit_mask_ = std::string(mask);
  positions_.clear();
  leading_blanks_ = false;
  blank_ = ' ';
  // "mask;save-literals;blank": the last two fields are optional.
  std::string_view body = mask;
  size_t semi = body.find(';');
  if (semi != std::string_view::npos) {
    std::string_view rest = body.substr(semi + 1);
    body = body.substr(0, semi);
    size_t semi2 = rest.find(';');
    // For "!99/99/9999;1; " the rest is "1; ", so the blank is the character after its semicolon,
    // a space. An empty last field leaves the default.
    if (semi2 != std::string_view::npos && semi2 + 1 < rest.size()) blank_ = rest[semi2 + 1];
  }
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    Position p;
    switch (c) {
      // Adds no position: continue skips the push_back below, so "!99/99/9999" yields 10
      // positions, not 11.
      case '!': leading_blanks_ = true; continue;
      case '>':
      case '<': continue;
      case '\\':
        if (i + 1 < body.size()) p.literal = body[++i];
        break;
      case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        p.input = true;
        p.kind = c;
        break;
      case '/': p.literal = '.'; break;
      default: p.literal = c; break;
    }
    positions_.push_back(p);
  }
  // Refits the text already held, because the key handlers index the text and positions_ together.
  if (!positions_.empty()) StoreText(Fit(text()));
}

std::string MaskedEdit::Fit(std::string_view text) const {
  const size_t n = positions_.size();
  std::string t(text);
  // Runs before the cut at the end, so with 10 positions " 01.02.2024" loses its leading space and
  // not its last digit.
  if (leading_blanks_) {
    while (t.size() > n && !t.empty() && t.front() == ' ') t.erase(t.begin());
  }
  if (t.size() > n) t.resize(n);
  while (t.size() < n) t += blank_;
  for (size_t i = 0; i < n; ++i)
    if (!positions_[i].input) t[i] = positions_[i].literal;
  return t;
}

void MaskedEdit::SetText(std::string_view text) {
  if (positions_.empty()) {
    Edit::SetText(text);
    return;
  }
  std::string fitted = Fit(text);
  if (fitted != this->text()) StoreText(std::move(fitted));
}

bool MaskedEdit::Accepts(const Position& p, char ch) const {
  const bool blank = ch == ' ' || ch == blank_;
  switch (p.kind) {
    case '0': return IsDigit(ch);
    case '9': return IsDigit(ch) || blank;
    case '#': return IsDigit(ch) || ch == '+' || ch == '-' || blank;
    case 'L': return IsLetter(ch);
    case 'l': return IsLetter(ch) || blank;
    case 'A': return IsLetter(ch) || IsDigit(ch);
    case 'a': return IsLetter(ch) || IsDigit(ch) || blank;
    case 'C': return true;
    case 'c': return true;
    default: return false;
  }
}

int MaskedEdit::NextInput(int from) const {
  // Returns the number of positions when no input position follows; PreviousInput returns -1 when
  // none precedes.
  int n = static_cast<int>(positions_.size());
  while (from < n && !positions_[from].input) ++from;
  return from;
}

int MaskedEdit::PreviousInput(int before) const {
  int i = before - 1;
  while (i >= 0 && !positions_[i].input) --i;
  return i;
}

void MaskedEdit::BlankRange(std::string& t, int start, int length) const {
  // Literals are skipped, so a selection across them keeps them. The text may not be longer than
  // positions_.
  for (int i = start; i < start + length && i < static_cast<int>(t.size()); ++i)
    if (positions_[i].input) t[i] = blank_;
}

void MaskedEdit::DefaultKeyDown(Key key, ShiftState shift) {
  if (positions_.empty() || key != keys::kDelete) {
    Edit::DefaultKeyDown(key, shift);
    return;
  }
  if (read_only()) return;
  std::string t = text();
  int start = sel_start();
  BlankRange(t, start, sel_length() > 0 ? sel_length() : 1);
  // True when the caret is on a literal, at the end or on a blank already; the text is then left
  // untouched.
  if (t == text()) return;
  // Edit-level replacement keeps the caret where it was.
  SetSelection(0, static_cast<int>(t.size()));
  ReplaceSelection(t);
  SetSelection(start, 0);
}

void MaskedEdit::DefaultKeyPress(char ch) {
  if (positions_.empty()) {
    Edit::DefaultKeyPress(ch);
    return;
  }
  if (read_only()) return;
  std::string t = text();
  int pos = sel_start();
  if (ch == '\b') {
    if (sel_length() > 0) {
      BlankRange(t, pos, sel_length());
    } else {
      // Steps over literals: in "99/99/9999" Backspace at 3 blanks position 1, and the caret moves
      // there.
      pos = PreviousInput(pos);
      if (pos < 0) return;
      t[pos] = blank_;
    }
  } else {
    if (static_cast<unsigned char>(ch) < 0x20) return;
    ch = ApplyCase(ch);
    int at = NextInput(pos);
    // Checked before anything is blanked, so a refused character leaves the selected text intact.
    if (at >= static_cast<int>(positions_.size()) || !Accepts(positions_[at], ch)) return;
    // Must precede the store below, or the typed character would be blanked with the selection.
    BlankRange(t, pos, sel_length());
    t[at] = ch;
    // Moves past literals: in "99/99/9999" a digit typed at 1 puts the caret at 3.
    pos = NextInput(at + 1);
  }
  SetSelection(0, static_cast<int>(t.size()));
  ReplaceSelection(t);
  SetSelection(pos, 0);
}

std::optional<Property> MaskedEdit::FindProperty(std::string_view name) {
  if (SameName(name, "EditMask"))
    return Property::Text([this] { return edit_mask_; }, [this](std::string_view v) { SetEditMask(v); });
  return Edit::FindProperty(name);
}

}  // namespace roundup::kit
