/*
 * Turns shortcuts into display text and converts between characters and key codes; the two
 * conversions are not full inverses.
 */
#include "ui/kit/keys.h"

namespace roundup::kit {

std::string ShortCutText(const ShortCut& shortcut) {
  if (shortcut.empty()) return {};
  std::string name;
  Key k = shortcut.key;
  switch (k) {
    case keys::kBackspace: name = "BkSp"; break;
    case keys::kTab: name = "Tab"; break;
    case keys::kReturn: name = "Enter"; break;
    case keys::kPause: name = "Pause"; break;
    case keys::kEscape: name = "Esc"; break;
    case keys::kSpace: name = "Space"; break;
    case keys::kPageUp: name = "PgUp"; break;
    case keys::kPageDown: name = "PgDn"; break;
    case keys::kEnd: name = "End"; break;
    case keys::kHome: name = "Home"; break;
    case keys::kLeft: name = "Left"; break;
    case keys::kUp: name = "Up"; break;
    case keys::kRight: name = "Right"; break;
    case keys::kDown: name = "Down"; break;
    case keys::kInsert: name = "Ins"; break;
    case keys::kDelete: name = "Del"; break;
    default:
      if (k >= keys::kF1 && k <= keys::kF24) {
        name = "F";
        // Numbered from kF1, so kF1 + 4 gives 4 + 1, "F5".
        name += std::to_string(k - keys::kF1 + 1);
      } else if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
        name = std::string(1, static_cast<char>(k));
      } else {
        // Keys without a name above show their decimal code.
        name = "#";
        name += std::to_string(k);
      }
  }
  std::string prefix;
  // The modifier order is fixed: Ctrl and Shift with S give "Shift+Ctrl+S".
  if (shortcut.shift.shift) prefix += "Shift+";
  if (shortcut.shift.ctrl) prefix += "Ctrl+";
  if (shortcut.shift.alt) prefix += "Alt+";
  return prefix + name;
}

// Both letter cases map to the capital's code: 'c' is 2 past 'a', so it gives 'C'. Characters
// other than Latin letters, digits and blank give 0.
Key KeyOfChar(char ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<Key>(ch - 'a' + 'A');
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return static_cast<Key>(ch);
  if (ch == ' ') return keys::kSpace;
  return 0;
}

// Letters and digits give 0 here, although KeyOfChar maps them; of its keys, just the blank
// converts back.
char CharOfKey(Key key) {
  switch (key) {
    case keys::kReturn: return '\r';
    case keys::kEscape: return '\x1b';
    case keys::kBackspace: return '\b';
    case keys::kTab: return '\t';
    case keys::kSpace: return ' ';
    default: return 0;
  }
}

}  // namespace roundup::kit
