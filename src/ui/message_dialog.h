// The module's own message dialog: a text with the icon of its kind, a row of
// buttons captioned from the UI texts, a default and a cancel button, and a
// one-second countdown that closes it with a given result. The order window's
// confirmations use it. Host's user-interface thread only.
#pragma once

#include <string>
#include <string_view>

#include "ui/kit/form.h"

namespace roundup {

namespace kit {
class Label;
class Image;
class Timer;
}  // namespace kit

enum class MsgDlgKind { kWarning = 0, kError = 1, kInformation = 2, kConfirmation = 3, kCustom = 4 };

// Buttons by bit number.
enum MsgDlgButton : unsigned {
  kMbYes = 1u << 0,
  kMbNo = 1u << 1,
  kMbOk = 1u << 2,
  kMbCancel = 1u << 3,
  kMbAbort = 1u << 4,
  kMbRetry = 1u << 5,
  kMbIgnore = 1u << 6,
  kMbAll = 1u << 7,
  kMbNoToAll = 1u << 8,
  kMbYesToAll = 1u << 9,
  kMbHelp = 1u << 10,
};

// The text put before each dialog's caption; nothing in the module sets it.
const std::string& DialogTitlePrefix();
void SetDialogTitlePrefix(std::string prefix);

class TMessageForm : public kit::Form {
 public:
  // Builds the dialog; a countdown of 0 or less never closes it.
  TMessageForm(std::string_view text, MsgDlgKind kind, unsigned buttons, int timeout_result,
               int timeout_seconds);

  int countdown() const { return countdown_; }
  int timeout_result() const { return timeout_result_; }

 private:
  void Tick();

  int countdown_;
  int timeout_result_;
};

// Shows the dialog modally and answers its modal result (2, Cancel, when
// nothing answers it and no countdown runs).
int ShowMessageDialog(std::string_view text, MsgDlgKind kind, unsigned buttons, int timeout_result,
                      int timeout_seconds);

}  // namespace roundup
