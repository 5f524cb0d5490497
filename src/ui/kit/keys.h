// Virtual key codes, modifier states and menu shortcuts, numbered as the
// platform numbers them so that host key requests carry the same codes. Used by
// the component kit and the windows' key handlers.
#pragma once

#include <cstdint>
#include <string>

namespace roundup::kit {

// A virtual key code; a handler sets it to 0 to consume the key.
using Key = std::uint16_t;

namespace keys {
inline constexpr Key kBackspace = 0x08;
inline constexpr Key kTab = 0x09;
inline constexpr Key kReturn = 0x0D;
inline constexpr Key kShift = 0x10;
inline constexpr Key kControl = 0x11;
inline constexpr Key kAlt = 0x12;
inline constexpr Key kPause = 0x13;
inline constexpr Key kEscape = 0x1B;
inline constexpr Key kSpace = 0x20;
inline constexpr Key kPageUp = 0x21;
inline constexpr Key kPageDown = 0x22;
inline constexpr Key kEnd = 0x23;
inline constexpr Key kHome = 0x24;
inline constexpr Key kLeft = 0x25;
inline constexpr Key kUp = 0x26;
inline constexpr Key kRight = 0x27;
inline constexpr Key kDown = 0x28;
inline constexpr Key kInsert = 0x2D;
inline constexpr Key kDelete = 0x2E;
inline constexpr Key kApps = 0x5D;  // the context-menu key
inline constexpr Key kF1 = 0x70;
inline constexpr Key kF2 = 0x71;
inline constexpr Key kF12 = 0x7B;
inline constexpr Key kF24 = 0x87;
constexpr Key F(int n) { return static_cast<Key>(kF1 + n - 1); }
}  // namespace keys

// Modifier keys held while a key is pressed.
struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool none() const { return !shift && !ctrl && !alt; }
  friend bool operator==(const ShiftState&, const ShiftState&) = default;
};
inline constexpr ShiftState kNoShift{};
inline constexpr ShiftState kShift{true, false, false};
inline constexpr ShiftState kCtrl{false, true, false};
inline constexpr ShiftState kAlt{false, false, true};

// A menu item's shortcut: a key with the exact modifiers that must be held.
struct ShortCut {
  Key key = 0;
  ShiftState shift{};

  bool empty() const { return key == 0; }
  bool Matches(Key k, ShiftState s) const { return key != 0 && key == k && shift == s; }
  friend bool operator==(const ShortCut&, const ShortCut&) = default;
};

// "Ctrl+PgUp", "Ins", "F5", "A": how a menu shows the shortcut.
std::string ShortCutText(const ShortCut& shortcut);

// The virtual key of a typed character (letters, digits, blank), or 0 when the
// character has no key of its own on the Latin layout.
Key KeyOfChar(char ch);

// The character a key produces by itself (Enter, Esc, Backspace, Tab, blank), or 0.
char CharOfKey(Key key);

}  // namespace roundup::kit
