// The standard order window's chosen lists (service notes and services) and
// its category: what the operator may add from the offered items, remove, or
// pick from the list of categories.
#include <algorithm>

#include "base/comma_list.h"
#include "frame/object_hold.h"
#include "standard/custom_mtf5.h"
#include "standard/fm_custom_mtf5.h"
#include "ui/kit/edit.h"
#include "ui/kit/list_box.h"
#include "ui/order_categories.h"
#include "ui/show_list_form.h"

namespace roundup {

// Space or Alt+Down offers items to add, and Backspace removes the selected one. The key is zeroed
// before the handler runs so that the list box does not act on it too; Backspace without a
// selection passes through unchanged.
void TfmCustomMTF5::ChosenListKeyDown(kit::ListBox& list, kit::Key& key, kit::ShiftState shift) {
  if (key == kit::keys::kSpace || (key == kit::keys::kDown && shift.alt)) {
    key = 0;
    OfferChosenItems(list);
  } else if (key == kit::keys::kBackspace && list.item_index() >= 0) {
    key = 0;
    RemoveChosenItem(list);
  }
}

// Shows the services or the notes, depending on which list box was passed, and appends the ticked
// ones to that list.
void TfmCustomMTF5::OfferChosenItems(kit::ListBox& list) {
  tCustomMTF5* blank = Blank();
  if (!blank) return;
  tObjectHold hold(blank);
  std::vector<std::string> offered;
  if (&list == lbxServices_) blank->GetServiceList(&offered);
  else blank->GetNoteList(&offered);
  if (!StillBound(blank)) return;
  std::vector<CheckListItem> items;
  // Each item starts with value 0, unticked; the loop after the dialog adds only those whose value
  // has become 1.
  for (std::string& text : offered) items.push_back({std::move(text), 0});
  const bool confirmed =
      ShowCheckList(&list, 0, 0, nullptr, items, list_height::kAbove, list_width::kAnchor);
  if (!confirmed || !StillBound(blank)) return;
  // Pending edits of the window are committed before the list changes, and the binding is tested
  // again because the commit may alter it.
  blank->CommitWindowEdits();
  if (!StillBound(blank)) return;
  for (const CheckListItem& item : items)
    if (item.value == 1) list.AddItem(item.text);
  ApplyChosenList(list);
}

void TfmCustomMTF5::RemoveChosenItem(kit::ListBox& list) {
  tCustomMTF5* blank = Blank();
  if (!blank) return;
  tObjectHold hold(blank);
  blank->CommitWindowEdits();
  if (!StillBound(blank)) return;
  // Read after the commit, since the selection or the count may have changed by then.
  const int index = list.item_index();
  if (index < 0 || index >= list.count()) return;
  list.DeleteItem(index);
  // The selection stays at the same position or moves to the new last item: deleting index 2 of
  // three selects 1, and deleting the only item gives -1, no selection.
  list.SetItemIndex(std::min(index, list.count() - 1));
  ApplyChosenList(list);
}

// The whole list is written out again as one comma list, so adding and removing share this path.
void TfmCustomMTF5::ApplyChosenList(kit::ListBox& list) {
  const std::string comma_list = WriteCommaList(list.items());
  if (&list == lbxServices_) ApplyServices(comma_list);
  else ApplyServNotes(comma_list);
}

void TfmCustomMTF5::CategoryKeyDown(kit::Key& key) {
  if (key != kit::keys::kSpace) return;
  key = 0;
  const std::vector<std::string>& categories = OrderCategories();
  // The list opens on the category now in the field. A cancelled list returns a negative index and
  // leaves the field alone.
  const int chosen = ShowPickList(edCategType_, 0, 0, nullptr, OrderCategoryIndex(edCategType_->text()),
                                  categories, -1, list_width::kAnchor);
  if (chosen < 0 || chosen >= static_cast<int>(categories.size())) return;
  edCategType_->SetText(categories[chosen]);
  // Marks the picked category as changed, as if the operator had typed it.
  edCategType_->SetModified(true);
}

}  // namespace roundup
