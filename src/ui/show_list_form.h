// TShowListForm: the borderless pop-up list that drops down under (or above)
// a field of an order window, to pick one item or to tick several items of a
// check list. Each call creates the list for one question, shows it modally
// and frees it. Used by the order windows; host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/form.h"

namespace roundup {

namespace kit {
class CheckListBox;
class ListBox;
}  // namespace kit

// Width codes: 0 or more is the width in pixels.
namespace list_width {
inline constexpr int kFitItems = -1;   // the widest item, its border and 10 pixels
inline constexpr int kAnchor = -2;     // the anchor's width
}  // namespace list_width

// Height codes: 0 or more is a height in pixels; the items decide the height in
// the end whatever the code, but -3 and -4 open the list above the position.
namespace list_height {
inline constexpr int kAnchor = -2;        // the anchor's height
inline constexpr int kAbove = -3;
inline constexpr int kAnchorAbove = -4;   // the anchor's height, above
}  // namespace list_height

// One item of a check list: ticked when its value is 1.
struct CheckListItem {
  std::string text;
  std::intptr_t value = 0;
};

class TShowListForm : public kit::Form {
 public:
  enum class Mode { kPick, kCheck };

  explicit TShowListForm(Mode mode = Mode::kPick);

  Mode mode() const { return mode_; }
  kit::ListBox& lbItems() const { return *lbItems_; }
  kit::CheckListBox& clbItems() const { return *clbItems_; }
  // The list the operator sees in this mode.
  kit::ListBox& VisibleList() const;
  // The index taken when the list closed with OK (-1 before).
  int chosen_index() const { return chosen_index_; }

  // Puts the window at (left, top) in the anchor's client coordinates (screen
  // coordinates without an anchor), fills the visible list and sizes the
  // window by the codes, then fits it inside the bounding control's client
  // area (the screen without one).
  void Place(const kit::Control* anchor, int top, int left, const kit::Control* bound,
             const std::vector<std::string>& items, int height_code, int width_code);

 protected:
  void activate_event() override;
  void key_down_event(kit::Key& key, kit::ShiftState shift) override;

 private:
  void TakeSelection();

  Mode mode_;
  kit::ListBox* lbItems_ = nullptr;
  kit::CheckListBox* clbItems_ = nullptr;
  int chosen_index_ = -1;
};

// The operator picks one item: its index, or -1 when the list was cancelled
// or closed with nothing selected. A preselected index outside the items is
// ignored.
int ShowPickList(const kit::Control* anchor, int top, int left, const kit::Control* bound, int index,
                 const std::vector<std::string>& items, int height_code, int width_code);

// The operator ticks items: true when confirmed, and then each item's value is
// 1 when ticked and 0 otherwise; without confirmation the items are unchanged.
bool ShowCheckList(const kit::Control* anchor, int top, int left, const kit::Control* bound,
                   std::vector<CheckListItem>& items, int height_code, int width_code);

}  // namespace roundup
