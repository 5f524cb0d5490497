// The order commands of the window's popup menu, as the operator confirms
// them: the questions asked before a command is carried out and the text shown
// when there is no call to attach. The commands themselves are operations of
// the order window (CmdArchive, CmdAnnul, ...). Used by the order windows.
#pragma once

#include <string_view>

namespace roundup {

// The confirmation of a command: a warning with OK and Cancel that answers
// Cancel by itself after 10 seconds. True only for OK.
bool ConfirmBlankCommand(std::string_view question);

inline constexpr int kConfirmationSeconds = 10;

}  // namespace roundup
