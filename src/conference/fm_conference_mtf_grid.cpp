// The grid of called parties: setting it up and filling it from the blank,
// writing it back, which cells the operator may select and type into, how the
// cells are drawn, and the keys that add, move and remove rows.
#include <cmath>
#include <utility>

#include "conference/conference_mtf.h"
#include "conference/fm_conference_mtf.h"
#include "base/win1251.h"
#include "frame/object_hold.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen.h"
#include "ui/kit/string_grid.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// Switches the grid's cell-selection event off for a scope.
class SelectCellOff {
 public:
  explicit SelectCellOff(bool& off) : off_(off), was_(off) { off_ = true; }
  ~SelectCellOff() { off_ = was_; }
  SelectCellOff(const SelectCellOff&) = delete;
  SelectCellOff& operator=(const SelectCellOff&) = delete;

 private:
  bool& off_;
  bool was_;
};

// Halves go to the even neighbour, as the screen's scaling has always rounded.
int RoundWidth(double w) { return static_cast<int>(std::nearbyint(w)); }

bool IsPhoneOrInfo(int col) {
  return col == TfmConferenceMTF::kColPhone || col == TfmConferenceMTF::kColInfo;
}

// Notes and services may always be selected; phones and descriptions of the
// existing parties only while the parties may change, so that a party can be
// added during a talk while the others stay as they are.
bool CellSelectable(int col, int row, bool can_edit, int party_count) {
  if (col == TfmConferenceMTF::kColNotes || col == TfmConferenceMTF::kColServices) return true;
  if (!IsPhoneOrInfo(col)) return false;
  return can_edit || row > party_count;
}

}  // namespace

// ---- setting up and filling ----

void TfmConferenceMTF::InitGrid(bool select_first) {
  kit::StringGrid& g = *sgConfPhones_;
  const int screen = kit::Screen::Width();
  const double s = screen < 1024 ? screen / 1024.0 : 1.0;
  ShowHint("");
  SelectCellOff off(select_cell_off_);

  g.SetScrollBars(kit::ScrollBars::kVertical);
  g.SetColCount(5);
  g.SetRowCount(2);
  const char* headers[] = {"", "Телефон", "Описание", "Отметки", "Услуги"};
  for (int c = 0; c < 5; ++c) {
    g.SetCell(c, 0, Utf8ToCp1251(headers[c]));
    g.SetCell(c, 1, "");
    g.SetCellValue(c, 1, 0);
  }

  g.SetColWidth(kColMargin, RoundWidth(10 * s));
  g.SetColWidth(kColPhone, RoundWidth(120 * s));
  g.SetColWidth(kColNotes, RoundWidth(80 * s));
  g.SetColWidth(kColServices, RoundWidth(110 * s));
  const int others = g.col_width(kColMargin) + g.col_width(kColPhone) + g.col_width(kColNotes) +
                     g.col_width(kColServices);
  g.SetColWidth(kColInfo, g.ClientRect().width - others - 4 * g.grid_line_width() - 4);

  if (select_first) {
    g.SetCurrentCell(kColPhone, 1);
    g.SetOption(kit::kGridEditing, true);
  }
}

void TfmConferenceMTF::FillGrid(tConferenceMTF& blank, bool can_edit) {
  kit::StringGrid& g = *sgConfPhones_;
  const int c = g.col();
  const int r = g.row();
  InitGrid(false);
  SelectCellOff off(select_cell_off_);

  const int parties = blank.GetPartyCount();
  for (int n = 0; n < parties; ++n) {
    if (n >= g.row_count() - 1) g.SetRowCount(g.row_count() + 1);
    const TConfPhoneB party = blank.GetParty(n);
    g.SetCell(kColPhone, n + 1, party.Phone);
    g.SetCell(kColInfo, n + 1, party.Info);
    g.SetCell(kColNotes, n + 1, party.Notes);
    g.SetCell(kColServices, n + 1, party.Services);
  }

  const int row = r > 0 && r < g.row_count() ? r : 1;
  int col;
  if (c > 0 && c < g.col_count()) col = can_edit || c == kColNotes || c == kColServices ? c : kColNotes;
  else col = can_edit ? kColPhone : kColNotes;
  g.SetCurrentCell(col, row);
  g.SetOption(kit::kGridEditing, IsPhoneOrInfo(col) && CellSelectable(col, row, can_edit, parties));
}

// ---- writing the parties back ----

bool TfmConferenceMTF::PhoneBlank(int row) const { return TrimText(sgConfPhones_->cell(kColPhone, row)).empty(); }

int TfmConferenceMTF::PartyIndexOfRow(int row) const {
  if (row < 1 || row >= sgConfPhones_->row_count() || PhoneBlank(row)) return -1;
  int index = 0;
  for (int r = 1; r < row; ++r)
    if (!PhoneBlank(r)) ++index;
  return index;
}

void TfmConferenceMTF::StoreGridParties(tConferenceMTF& blank) {
  // A row without a phone is left out and the rows after it close up: the
  // parties end at the first index without a phone, so a gap would lose every
  // party after it.
  const kit::StringGrid& g = *sgConfPhones_;
  ConfPhoneList& phones = blank.ConfPhones();
  phones.Clear();
  for (int r = 1; r < g.row_count(); ++r) {
    const int n = PartyIndexOfRow(r);
    if (n < 0) continue;
    phones.Set(ConfPhoneList::PhoneName(n), g.cell(kColPhone, r));
    phones.Set(ConfPhoneList::InfoName(n), g.cell(kColInfo, r));
    phones.Set(ConfPhoneList::NotesName(n), g.cell(kColNotes, r));
    phones.Set(ConfPhoneList::ServicesName(n), g.cell(kColServices, r));
  }
}

// ---- selecting and drawing cells ----

void TfmConferenceMTF::sgConfPhonesSelectCell(int col, int row, bool& can_select) {
  // The grid asks in the middle of a move: the host gets no turn here, so the
  // answer last learnt (filling, enabled states, entering, the row keys) decides.
  kit::StringGrid& g = *sgConfPhones_;
  const tConferenceMTF* blank = Conference();
  can_select = CellSelectable(col, row, blank && parties_editable_, blank ? blank->GetPartyCount() : 0);
  g.SetOption(kit::kGridEditing, can_select && IsPhoneOrInfo(col));
  if (can_select && g.Focused()) ShowHint(g.cell(col, row) + "  ");
}

void TfmConferenceMTF::sgConfPhonesDrawCell(int col, int row, const kit::Rect& rect) {
  kit::StringGrid& g = *sgConfPhones_;
  kit::Canvas& canvas = g.canvas();
  const bool last_editing = row == g.row_count() - 1 && g.HasOption(kit::kGridEditing);
  const kit::Color text = g.font().color;
  canvas.font = g.font();
  if (row == 0) {
    canvas.brush_color = g.fixed_color();
    canvas.font.color = IsPhoneOrInfo(col) && !parties_editable_ ? kit::kGray : text;
  } else if (col == kColMargin) {
    canvas.brush_color = g.fixed_color();
    canvas.font.color = kit::kGray;
  } else {
    canvas.brush_color = kit::kWhite;
    canvas.font.color = IsPhoneOrInfo(col) && !parties_editable_ && !last_editing ? kit::kGray : text;
  }
  canvas.FillRect(rect);
  if (col == kColNotes || col == kColServices) canvas.font.SetBold(false);
  canvas.TextRect(rect, rect.left + 1, rect.top + 1, g.cell(col, row));
}

void TfmConferenceMTF::sgConfPhonesEnter() {
  ShowHint(sgConfPhones_->cell(sgConfPhones_->col(), sgConfPhones_->row()) + "  ");
}

void TfmConferenceMTF::sgConfPhonesExit() { ShowHint(""); }

void TfmConferenceMTF::ShowHint(const std::string& text) { pHint_->SetCaption(text); }

// ---- rows ----

void TfmConferenceMTF::SwapGridRows(int a, int b) {
  kit::StringGrid& g = *sgConfPhones_;
  if (a < 0 || b < 0 || a >= g.row_count() || b >= g.row_count()) return;
  for (int c = 0; c < g.col_count(); ++c) {
    std::string text = g.cell(c, a);
    const std::intptr_t value = g.cell_value(c, a);
    g.SetCell(c, a, g.cell(c, b));
    g.SetCellValue(c, a, g.cell_value(c, b));
    g.SetCell(c, b, text);
    g.SetCellValue(c, b, value);
  }
}

void TfmConferenceMTF::AppendGridRow(bool can_edit) {
  kit::StringGrid& g = *sgConfPhones_;
  g.SetRowCount(g.row_count() + 1);
  const int row = g.row_count() - 1;
  for (int c = 0; c < g.col_count(); ++c) {
    g.SetCell(c, row, "");
    g.SetCellValue(c, row, 0);
  }
  g.SetCurrentCell(can_edit ? g.col() : kColPhone, row);
  g.SetEditorMode(true);
}

void TfmConferenceMTF::DeleteGridRow(int row) {
  kit::StringGrid& g = *sgConfPhones_;
  if (row >= 2) {
    g.DeleteRow(row);
    return;
  }
  for (int c = 0; c < g.col_count(); ++c) {
    g.SetCell(c, 1, "");
    g.SetCellValue(c, 1, 0);
  }
}

void TfmConferenceMTF::sgConfPhonesKeyDown(kit::Key& key, kit::ShiftState shift) {
  namespace keys = kit::keys;
  kit::StringGrid& g = *sgConfPhones_;
  const bool plain = !shift.shift && !shift.ctrl && !shift.alt;
  const bool ctrl = shift.ctrl && !shift.shift && !shift.alt;
  const bool alt = shift.alt && !shift.shift && !shift.ctrl;
  const int row = g.row();
  const int last = g.row_count() - 1;
  const bool editing = g.editor_mode();
  const bool picked_column = g.col() == kColNotes || g.col() == kColServices;

  // Backspace and Space reach the cell editor as characters: only where
  // nothing is typed are they the grid's keys.
  if (key == keys::kBackspace) {
    if (!g.HasOption(kit::kGridEditing)) g.SetCell(g.col(), row, "");
    if (!editing) key = 0;
    return;
  }
  if ((key == keys::kSpace && !editing) || (key == keys::kDown && alt)) {
    key = 0;
    if (picked_column) PickCellItems();
    return;
  }
  // The cell editor's caret stays after the last character: Right leaves the
  // cell for the next column, Left only an empty cell.
  if (editing && plain && (key == keys::kRight || (key == keys::kLeft && g.cell(g.col(), row).empty()))) {
    const int col = g.col() + (key == keys::kRight ? 1 : -1);
    key = 0;
    if (col >= 0 && col < g.col_count()) g.SetCurrentCell(col, row);
    return;
  }
  if (key == keys::kDown && plain) {
    if (row != last || PhoneBlank(row)) return;
    key = 0;
    // No row beyond the last party the tariff records can hold.
    if (last >= kMaxPartyRows) return;
    tConferenceMTF* blank = Conference();
    tObjectHold hold(blank);
    const bool can_edit = blank && CanEditParties();
    if ((blank && !StillBound(blank)) || g.row_count() - 1 != last) return;
    AppendGridRow(can_edit);
    return;
  }

  enum class RowKey { kRemoveLast, kSwapUp, kSwapDown, kDelete } action;
  if (key == keys::kUp && plain && row == last && row != 1 && PhoneBlank(row)) action = RowKey::kRemoveLast;
  else if (key == keys::kUp && ctrl && !editing && row >= 2) action = RowKey::kSwapUp;
  else if (key == keys::kDown && ctrl && !editing && row < last) action = RowKey::kSwapDown;
  else if (key == keys::kDelete && ctrl) action = RowKey::kDelete;
  else return;

  tConferenceMTF* blank = Conference();
  tObjectHold hold(blank);
  // Asking gives the host a turn, in which the grid may have been refilled.
  if (!CanEditParties() || !StillBound(blank) || g.row() != row || g.row_count() - 1 != last) return;
  key = 0;
  switch (action) {
    case RowKey::kRemoveLast:
      g.SetCurrentCell(g.col(), row - 1);
      g.DeleteRow(last);
      break;
    case RowKey::kSwapUp:
      SwapGridRows(row, row - 1);
      g.SetCurrentCell(g.col(), row - 1);
      break;
    case RowKey::kSwapDown:
      SwapGridRows(row, row + 1);
      g.SetCurrentCell(g.col(), row + 1);
      break;
    case RowKey::kDelete: DeleteGridRow(row); break;
  }
}

}  // namespace roundup
