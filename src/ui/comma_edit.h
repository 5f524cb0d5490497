// Comma-list edits: an edit holding a list of phone numbers that the operator
// may only append to. The edit is read-only while the operator types; these
// functions, called from its enter, key and exit events, do the editing
// themselves and protect what the edit held when it was entered (its fixed
// length, which the caller keeps per edit). Used by the order windows.
#pragma once

#include "ui/kit/keys.h"

namespace roundup {

namespace kit {
class Edit;
}

// On entering: the text is trimmed and gets a final "," unless it is empty or
// has one; the fixed length is the trimmed text's length without that comma;
// the caret goes to the end with nothing selected. The modified mark stays.
void CommaEditEnter(kit::Edit& edit, int& fixed_length);

// Any key is consumed (key set to 0). Backspace deletes the character before
// the caret when the caret stands more than one character beyond the fixed
// length; the edit is marked modified when its trimmed text changed.
void CommaEditKeyDown(kit::Edit& edit, int fixed_length, kit::Key& key);

// Every character is consumed (set to 0). At the fixed length only a blank or
// "," is taken; beyond it also "-", ".", digits, Latin letters, "_" and the
// Windows-1251 letters 192..255. A taken character replaces the selection at
// the caret (only the caret when the selection reaches into the fixed part)
// and marks the edit modified.
void CommaEditKeyPress(kit::Edit& edit, int fixed_length, char& ch);

// On leaving: the text is trimmed and loses a final ","; when that changed it,
// the new text is set with the modified mark kept as it was. The fixed length
// becomes the text's length; the caret goes to the end.
void CommaEditExit(kit::Edit& edit, int& fixed_length);

}  // namespace roundup
