// A party's service notes and services, picked from the offered items in a
// check list that opens at the grid's cell. The blank prices the party anew
// and may refuse; the grid then shows what the blank kept.
#include <vector>

#include "base/comma_list.h"
#include "conference/conference_mtf.h"
#include "conference/fm_conference_mtf.h"
#include "frame/object_hold.h"
#include "ui/kit/string_grid.h"
#include "ui/show_list_form.h"
#include "ui/trim_text.h"

namespace roundup {

void TfmConferenceMTF::PickCellItems() {
  kit::StringGrid& g = *sgConfPhones_;
  const int col = g.col();
  const int row = g.row();
  tConferenceMTF* blank = Conference();
  if ((col != kColNotes && col != kColServices) || !blank) return;
  tObjectHold hold(blank);

  std::vector<std::string> offered;
  if (col == kColNotes) blank->GetNoteList(&offered);
  else blank->GetServiceList(&offered);
  if (!StillBound(blank)) return;
  std::vector<CheckListItem> items;
  for (std::string& text : offered) items.push_back({std::move(text), 0});

  const kit::Rect cell = g.CellRect(col, row);
  const bool confirmed =
      ShowCheckList(&g, cell.top + 1, cell.left + 1, nullptr, items, list_height::kAnchor, cell.width - 2);
  if (!confirmed || !StillBound(blank)) return;
  blank->CommitWindowEdits();
  if (!StillBound(blank) || g.row() != row || g.col() != col) return;

  std::vector<std::string> chosen = ReadCommaList(TrimText(g.cell(col, row)));
  for (const CheckListItem& item : items)
    if (item.value == 1) chosen.push_back(item.text);
  // The committed rows are numbered without the rows that have no phone.
  const int party = PartyIndexOfRow(row);
  if (party >= 0) {
    if (col == kColNotes) blank->SetPartyNotes(party, WriteCommaList(chosen));
    else blank->SetPartyServices(party, WriteCommaList(chosen));
    if (!StillBound(blank)) return;
  }
  blank->RefreshWindow();
}

}  // namespace roundup
