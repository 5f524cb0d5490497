// TfmQueryDuplicateAction: the question asked when an order is duplicated,
// what becomes of the current blank: postponed, archived or annulled. Created
// for one question, shown modally and freed. Used by the order windows; host's
// user-interface thread only.
#pragma once

#include "ui/kit/form.h"

namespace roundup {

namespace kit {
class Label;
class ListBox;
class Panel;
}  // namespace kit

// The answers, by item index.
namespace duplicate_action {
inline constexpr int kCancelled = -1;
inline constexpr int kPostpone = 0;
inline constexpr int kArchive = 1;
inline constexpr int kAnnul = 2;
}  // namespace duplicate_action

class TfmQueryDuplicateAction : public kit::Form {
 public:
  // `owner`: the window the dialog is centred on (the screen without one).
  explicit TfmQueryDuplicateAction(const kit::Form* owner = nullptr);

  kit::Panel& pnlRShadow() const { return *pnlRShadow_; }
  kit::Panel& pnlBShadow() const { return *pnlBShadow_; }
  kit::Label& lMsg() const { return *lMsg_; }
  kit::ListBox& lbDuplicateAction() const { return *lbDuplicateAction_; }

 protected:
  void key_down_event(kit::Key& key, kit::ShiftState shift) override;

 private:
  void DrawItem(kit::ListBox& list, int index, const kit::Rect& rect, bool focused, bool selected);

  kit::Panel* pnlRShadow_ = nullptr;
  kit::Panel* pnlBShadow_ = nullptr;
  kit::Label* lMsg_ = nullptr;
  kit::ListBox* lbDuplicateAction_ = nullptr;
};

// Asks the operator (the active window as owner): 0 postpone, 1 archive,
// 2 annul, -1 when cancelled.
int AskDuplicateAction();

}  // namespace roundup
