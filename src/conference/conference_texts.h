// The conference's own copies of its translatable texts: the kind name and the
// twelve labels of the order's displays (UI texts 2 to 13). They are copied once
// at start-up, after the language file had its say. Module-wide; host's
// user-interface thread only.
#pragma once

#include <string>

namespace roundup {

inline constexpr int kConferenceLabelFirst = 2;
inline constexpr int kConferenceLabelCount = 12;

// The kind name as the operator reads it; module-owned text.
const std::string& ConferenceKindName();
void SetConferenceKindName(const std::string& name);

// Label `number` (2..13); empty for any other number.
const std::string& ConferenceLabel(int number);

// Copies the kind name and the labels from the UI texts.
void CopyConferenceTexts();

}  // namespace roundup
