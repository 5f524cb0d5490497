// The module's table of numbered UI texts, 1 to 100, with their Russian
// defaults; the language file may replace them at start-up. Numbers without a
// default are empty. Read by every window, dialog and display of the module;
// host's user-interface thread only.
#pragma once

#include <string>
#include <string_view>

namespace roundup {

inline constexpr int kUiTextCount = 100;

// Numbers that the module's code names.
namespace ui_text {
inline constexpr int kCallingPartyCaption = 2;
inline constexpr int kOrderCostPrefix = 3;
inline constexpr int kMaxDurationPrefix = 4;
inline constexpr int kUnlimited = 5;
inline constexpr int kDurationFormat = 6;
inline constexpr int kTalkPrefix = 7;
inline constexpr int kTalkFormat = 8;
inline constexpr int kActive = 9;
inline constexpr int kPreview = 10;
inline constexpr int kDebit = 11;
inline constexpr int kCredit = 12;
inline constexpr int kUnlimitedAccount = 13;
inline constexpr int kCategories = 14;
inline constexpr int kWarningCaption = 50;   // 50..53: captions by dialog kind
inline constexpr int kYesButton = 54;        // 54..58, 61..66: dialog buttons
inline constexpr int kTariffErrorFirst = 74;
inline constexpr int kTariffErrorLast = 94;
inline constexpr int kConferenceKindName = 100;
}  // namespace ui_text

// Text `number`; an empty text for numbers outside 1..100.
const std::string& UiText(int number);
// Replaces text `number` (ignored outside 1..100).
void SetUiText(int number, std::string_view text);
// The built-in text of `number` (empty when it has none).
std::string_view DefaultUiText(int number);
// Gives every text its built-in value (done when the module is loaded).
void ResetUiTexts();

}  // namespace roundup
