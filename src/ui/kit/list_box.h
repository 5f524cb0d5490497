// A list box: items (each with an attached value), the selected index (-1 for
// none), the top visible item, item height, tab stops and owner drawing.
// Keyboard and mouse selection raise on_click; setting the index from code
// does not. Paint() draws the visible items into the list's canvas, through
// on_draw_item when the list is owner-drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/canvas.h"
#include "ui/kit/win_control.h"

namespace roundup::kit {

enum class ListStyle { kStandard, kOwnerDrawFixed };

struct OwnerDrawState {
  bool selected = false;
  bool focused = false;
  bool disabled = false;
};

class ListBox : public WinControl {
 public:
  ListBox();
  std::string_view Kind() const override { return "ListBox"; }
  bool FocusOnClick() const override { return true; }

  int count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int i) const { return items_.at(i).text; }
  std::vector<std::string> items() const;
  // Replaces the items; the selection stays when the count is unchanged.
  void SetItems(const std::vector<std::string>& items);
  int AddItem(std::string_view text, std::intptr_t value = 0);
  void InsertItem(int index, std::string_view text, std::intptr_t value = 0);
  void DeleteItem(int index);
  void SetItemText(int index, std::string_view text);
  void Clear();
  std::intptr_t item_value(int i) const { return items_.at(i).value; }
  void SetItemValue(int i, std::intptr_t v) { items_.at(i).value = v; }

  int item_index() const { return item_index_; }
  // Selects an item (an index outside the items selects none) and scrolls it into view.
  void SetItemIndex(int index);
  int top_index() const { return top_index_; }
  void SetTopIndex(int index);

  // Item height in pixels (from the font's line height unless set).
  int item_height() const;
  void SetItemHeight(int h) { item_height_ = h; }
  int VisibleItemCount() const;
  Rect ItemRect(int index) const;
  int ItemAtPos(Point p) const;

  ListStyle style() const { return style_; }
  void SetStyle(ListStyle s) { style_ = s; }
  // Tab stops in dialog units, for items that hold tab characters.
  const std::vector<int>& tab_stops() const { return tab_stops_; }
  void SetTabStops(std::vector<int> stops) { tab_stops_ = std::move(stops); }

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  void Paint();

  // Mouse: selects the item (when there is one), raises on_click and then
  // on_mouse_down at the item, as a left button press does.
  void ClickItem(int index) override;
  void DoubleClickItem(int index) override;

  bool WantsKey(Key key, ShiftState shift) const override;

  std::function<void(ListBox&, int index, const Rect& rect, OwnerDrawState state)> on_draw_item;

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  struct Item {
    std::string text;
    std::intptr_t value = 0;
    bool checked = false;
  };
  // Selection moved by the operator.
  void SelectByOperator(int index);
  void DefaultKeyDown(Key key, ShiftState shift) override;
  void scale_event(int numerator, int denominator) override;
  std::optional<Property> FindProperty(std::string_view name) override;
  virtual std::string DescribeItem(int index) const;
  void ScrollIntoView(int index);

  std::vector<Item> items_;

 private:
  int item_index_ = -1;
  int top_index_ = 0;
  int item_height_ = 0;
  ListStyle style_ = ListStyle::kStandard;
  std::vector<int> tab_stops_;
  Canvas canvas_;
};

}  // namespace roundup::kit
