/*
 * Keeps a table of cells with a current cell, a scroll position and an in-place editor, and paints
 * it. Size changes go through Resize, which keeps the vectors as long as the counts and the
 * positions inside them. Keys and clicks end in SetCurrentCell, which asks the handler before it
 * moves, scrolls or closes the editor. Painting has two stages: Paint() draws the cells on the
 * canvas, where owner-draw handlers can add to them, and Paint(Painter&) plays the canvas onto the
 * painter and adds the editor, focus and scroll bar.
 */
#include "ui/kit/string_grid.h"

#include <algorithm>

#include "ui/kit/control_painting.h"
#include "ui/kit/font_metrics.h"
#include "ui/kit/screen.h"

namespace roundup::kit {
namespace {
// cell() returns a reference, so an index outside the grid needs an object that outlives the call.
const std::string kEmpty;
}

StringGrid::StringGrid() {
  SetTabStop(true);
  SetBorderStyle(BorderStyle::kSingle);
  SetColor(kWindow);
  Resize();
}

// Surviving cells, widths and heights keep their values, and new columns and rows get the
// defaults. The counts must be set first, with at least one column and row not fixed, or the
// clamps below could get a lower bound above the upper one.
void StringGrid::Resize() {
  cells_.resize(row_count_);
  for (auto& row : cells_) row.resize(col_count_);
  col_widths_.resize(col_count_, default_col_width_);
  row_heights_.resize(row_count_, default_row_height_);
  col_ = std::clamp(col_, std::min(fixed_cols_, col_count_ - 1), std::max(0, col_count_ - 1));
  row_ = std::clamp(row_, std::min(fixed_rows_, row_count_ - 1), std::max(0, row_count_ - 1));
  top_row_ = std::clamp(top_row_, fixed_rows_, std::max(fixed_rows_, row_count_ - 1));
}

void StringGrid::SetColCount(int n) {
  col_count_ = std::max(1, n);
  // Leaves at least one column that is not fixed: shrinking to 1 column with 1 fixed sets the
  // fixed count to 0.
  if (fixed_cols_ >= col_count_) fixed_cols_ = col_count_ - 1;
  Resize();
}

void StringGrid::SetRowCount(int n) {
  row_count_ = std::max(1, n);
  if (fixed_rows_ >= row_count_) fixed_rows_ = row_count_ - 1;
  Resize();
}

void StringGrid::SetFixedCols(int n) {
  fixed_cols_ = std::clamp(n, 0, col_count_ - 1);
  if (col_ < fixed_cols_) col_ = fixed_cols_;
}

void StringGrid::SetFixedRows(int n) {
  // At most all rows but one can be fixed: asking for 9 in a grid of 5 gives 4. The current row
  // and the top row are then pushed below the fixed ones.
  fixed_rows_ = std::clamp(n, 0, row_count_ - 1);
  if (row_ < fixed_rows_) row_ = fixed_rows_;
  top_row_ = std::max(top_row_, fixed_rows_);
}

const std::string& StringGrid::cell(int col, int row) const {
  if (row < 0 || row >= row_count_ || col < 0 || col >= col_count_) return kEmpty;
  return cells_[row][col].text;
}

void StringGrid::SetCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= row_count_ || col < 0 || col >= col_count_) return;
  cells_[row][col].text = std::string(text);
}

std::intptr_t StringGrid::cell_value(int col, int row) const {
  if (row < 0 || row >= row_count_ || col < 0 || col >= col_count_) return 0;
  return cells_[row][col].value;
}

void StringGrid::SetCellValue(int col, int row, std::intptr_t value) {
  if (row < 0 || row >= row_count_ || col < 0 || col >= col_count_) return;
  cells_[row][col].value = value;
}

void StringGrid::DeleteRow(int row) {
  // The last row that is not fixed can't be deleted: with 1 fixed row, deletion stops at 2 rows.
  if (row < 0 || row >= row_count_ || row_count_ <= fixed_rows_ + 1) return;
  // The row is erased from both vectors before Resize runs; otherwise Resize would cut off the
  // last row instead. The current row keeps its number unless it now lies past the end.
  cells_.erase(cells_.begin() + row);
  row_heights_.erase(row_heights_.begin() + row);
  --row_count_;
  Resize();
}

int StringGrid::col_width(int col) const {
  return col >= 0 && col < col_count_ ? col_widths_[col] : 0;
}

void StringGrid::SetColWidth(int col, int width) {
  if (col >= 0 && col < col_count_) col_widths_[col] = std::max(0, width);
}

void StringGrid::SetDefaultColWidth(int w) {
  default_col_width_ = w;
  // Overwrites widths set earlier for single columns, so call SetColWidth after this.
  std::fill(col_widths_.begin(), col_widths_.end(), w);
}

int StringGrid::row_height(int row) const {
  return row >= 0 && row < row_count_ ? row_heights_[row] : 0;
}

void StringGrid::SetRowHeight(int row, int height) {
  if (row >= 0 && row < row_count_) row_heights_[row] = std::max(0, height);
}

void StringGrid::SetDefaultRowHeight(int h) {
  default_row_height_ = h;
  std::fill(row_heights_.begin(), row_heights_.end(), h);
}

void StringGrid::SetOptions(unsigned options) {
  options_ = options;
  if (!HasOption(kGridEditing)) editor_mode_ = false;
  // SetEditorMode refuses without the editing option, so options_ has to be stored before this
  // call.
  if (HasOption(kGridAlwaysShowEditor) && HasOption(kGridEditing)) SetEditorMode(true);
}

bool StringGrid::SetCurrentCell(int col, int row) {
  if (col < fixed_cols_ || col >= col_count_ || row < fixed_rows_ || row >= row_count_) return false;
  bool can_select = true;
  // The handler is asked even when the target is already the current cell, and nothing has changed
  // yet if it refuses.
  if (on_select_cell) on_select_cell(*this, col, row, can_select);
  if (!can_select) return false;
  const bool moved = col != col_ || row != row_;
  col_ = col;
  row_ = row;
  // A move closes the editor unless it is always shown. In that case it stays open on the new cell
  // and is marked fresh, so the first character typed replaces that cell's text.
  if (moved && editor_mode_ && !HasOption(kGridAlwaysShowEditor)) editor_mode_ = false;
  if (moved && editor_mode_) editor_fresh_ = true;
  // Scrolls just far enough. With top row 1, 4 visible rows of equal height and a move to row 6,
  // the top becomes 6 - 4 + 1 = 3, so rows 3 to 6 show.
  if (row_ < top_row_) top_row_ = row_;
  else if (row_ >= top_row_ + VisibleRowCount()) top_row_ = row_ - VisibleRowCount() + 1;
  return true;
}

void StringGrid::SetTopRow(int row) {
  top_row_ = std::clamp(row, fixed_rows_, std::max(fixed_rows_, row_count_ - 1));
}

int StringGrid::RowsHeight() const {
  int h = 0;
  for (int r = 0; r < row_count_; ++r) h += row_heights_[r] + grid_line_width_;
  return h;
}

Rect StringGrid::ClientRect() const {
  Rect r = WinControl::ClientRect();
  const bool vertical = scroll_bars_ == ScrollBars::kVertical || scroll_bars_ == ScrollBars::kBoth;
  // The bar's width is reserved only when the rows with their grid lines are higher than the
  // client area. Paint(Painter&) relies on this narrowing to decide whether to draw the bar.
  if (vertical && RowsHeight() > r.height) r.width = std::max(0, r.width - Screen::ScrollBarWidth());
  return r;
}

// Counts the rows that fit whole below the fixed ones. With height 120, one fixed row and 25
// pixels per row including its line, 95 remain and 3 rows fit. The result is at least 1, so paging
// still moves.
int StringGrid::VisibleRowCount() const {
  int space = client_height();
  for (int r = 0; r < fixed_rows_; ++r) space -= row_heights_[r] + grid_line_width_;
  int n = 0;
  for (int r = top_row_; r < row_count_; ++r) {
    space -= row_heights_[r] + grid_line_width_;
    if (space < 0) break;
    ++n;
  }
  return std::max(1, n);
}

Rect StringGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return {};
  // Fixed rows stay in place, while other rows have a rectangle only inside the visible range.
  if (row >= fixed_rows_ && (row < top_row_ || row >= top_row_ + VisibleRowCount())) return {};
  int x = 0;
  for (int c = 0; c < col; ++c) x += col_widths_[c] + grid_line_width_;
  int y = 0;
  // Adds up the fixed rows, then the rows from the top row on. With 1 fixed row, top row 3 and 25
  // pixels per row, row 4 starts at 25 + 25 = 50.
  for (int r = 0; r < std::min(row, fixed_rows_); ++r) y += row_heights_[r] + grid_line_width_;
  if (row >= fixed_rows_)
    for (int r = top_row_; r < row; ++r) y += row_heights_[r] + grid_line_width_;
  return {x, y, col_widths_[col], row_heights_[row]};
}

void StringGrid::Paint() {
  canvas_.Clear();
  std::vector<int> rows;
  for (int r = 0; r < fixed_rows_; ++r) rows.push_back(r);
  for (int r = top_row_; r < row_count_ && r < top_row_ + VisibleRowCount(); ++r) rows.push_back(r);
  for (int r : rows) {
    for (int c = 0; c < col_count_; ++c) {
      Rect rect = CellRect(c, r);
      GridDrawState state;
      state.fixed = r < fixed_rows_ || c < fixed_cols_;
      // Row selection marks the whole row except its fixed cells, but focus below stays with the
      // current cell alone.
      state.selected = !state.fixed && r == row_ && (c == col_ || HasOption(kGridRowSelect));
      state.focused = state.selected && c == col_ && Focused();
      canvas_.font = font();
      canvas_.brush_color = state.fixed ? fixed_color_ : color();
      if (default_drawing_) {
        canvas_.FillRect(rect);
        canvas_.TextRect(rect, rect.left + 2, rect.top + 2, cells_[r][c].text);
      }
      // Runs after the default drawing, so a handler draws over it; with default drawing off, the
      // handler supplies the whole cell.
      if (on_draw_cell) on_draw_cell(*this, c, r, rect, state);
    }
  }
}

void StringGrid::ClickCell(int col, int row) {
  // The result is ignored: the click event follows even if the cell was refused.
  SetCurrentCell(col, row);
  click_event();
}

void StringGrid::ClickItem(int index) {
  if (index < 0) return;
  // Items are numbered row by row, fixed cells included: with 5 columns, item 7 is column 2, row
  // 1.
  ClickCell(index % col_count_, index / col_count_);
}

bool StringGrid::WantsKey(Key key, ShiftState shift) const {
  switch (key) {
    case keys::kLeft:
    case keys::kRight:
    case keys::kUp:
    case keys::kDown:
      return true;
    case keys::kTab: return HasOption(kGridTabs);
    default: return WinControl::WantsKey(key, shift);
  }
}

bool StringGrid::MoveBy(int dcol, int drow) {
  // Clamping lets a page step that overshoots land on the first or last row that is not fixed,
  // instead of being rejected by SetCurrentCell.
  return SetCurrentCell(std::clamp(col_ + dcol, fixed_cols_, col_count_ - 1),
                        std::clamp(row_ + drow, fixed_rows_, row_count_ - 1));
}

void StringGrid::DefaultKeyDown(Key key, ShiftState shift) {
  const int page = std::max(1, VisibleRowCount());
  switch (key) {
    case keys::kUp: MoveBy(0, -1); break;
    case keys::kDown: MoveBy(0, 1); break;
    case keys::kLeft:
      if (!editor_mode_) MoveBy(-1, 0);
      break;
    case keys::kRight:
      if (!editor_mode_) MoveBy(1, 0);
      break;
    case keys::kPageUp: MoveBy(0, -page); break;
    case keys::kPageDown: MoveBy(0, page); break;
    case keys::kHome:
      if (!editor_mode_) SetCurrentCell(fixed_cols_, shift.ctrl ? fixed_rows_ : row_);
      break;
    case keys::kEnd:
      if (!editor_mode_) SetCurrentCell(col_count_ - 1, shift.ctrl ? row_count_ - 1 : row_);
      break;
    case keys::kTab:
      if (HasOption(kGridTabs)) {
        int c = col_ + (shift.shift ? -1 : 1), r = row_;
        // Tab wraps within the columns that are not fixed. With 5 columns and 1 fixed, Tab from
        // column 4 goes to column 1 of the next row, and Shift+Tab from column 1 goes to column 4
        // of the row above. At either end of the grid the cell stays.
        if (c >= col_count_) { c = fixed_cols_; ++r; }
        if (c < fixed_cols_) { c = col_count_ - 1; --r; }
        if (r >= fixed_rows_ && r < row_count_) SetCurrentCell(c, r);
      }
      break;
    case keys::kF2:
      SetEditorMode(true);
      // Must follow SetEditorMode, which marks a newly opened editor fresh. Clearing the mark
      // makes typing append to the existing text.
      editor_fresh_ = false;
      break;
    default:
      break;
  }
}

bool StringGrid::CanEditCurrent() const {
  return HasOption(kGridEditing) && col_ >= fixed_cols_ && row_ >= fixed_rows_;
}

void StringGrid::SetEditorMode(bool on) {
  if (on && !CanEditCurrent()) return;
  if (on && !editor_mode_) editor_fresh_ = true;
  editor_mode_ = on;
}

void StringGrid::DefaultKeyPress(char ch) {
  if (!CanEditCurrent()) return;
  // Edits go straight into the stored cell, so there is no separate step to commit or cancel them.
  std::string& text = cells_[row_][col_].text;
  if (ch == '\b') {
    if (!editor_mode_) return;
    if (editor_fresh_) text.clear();
    else if (!text.empty()) text.pop_back();
    editor_fresh_ = false;
    return;
  }
  // Drops control characters. The cast matters where char is signed: letters from 0x80 up would be
  // negative and be dropped too.
  if (static_cast<unsigned char>(ch) < 0x20) return;
  // Opening the editor sets the fresh mark, so the first character replaces the text: typing x and
  // y over "abc" gives "x", then "xy".
  if (!editor_mode_) SetEditorMode(true);
  if (editor_fresh_) text.clear();
  editor_fresh_ = false;
  text += ch;
}

void StringGrid::scale_event(int numerator, int denominator) {
  for (int& w : col_widths_) w = MulDiv(w, numerator, denominator);
  for (int& h : row_heights_) h = MulDiv(h, numerator, denominator);
  // The defaults scale too, so rows and columns added later match: at 120/96 a height of 24
  // becomes 30 and a width of 64 becomes 80.
  default_col_width_ = MulDiv(default_col_width_, numerator, denominator);
  default_row_height_ = MulDiv(default_row_height_, numerator, denominator);
}

void StringGrid::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  std::string cell = Numbered("cell=", col_);
  cell += ',';
  cell += std::to_string(row_);
  entry.attributes.push_back(cell);
  if (editor_mode_) entry.attributes.push_back("editing");
  if (top_row_ > fixed_rows_) entry.attributes.push_back(Numbered("top=", top_row_));
  for (int r = 0; r < row_count_; ++r) {
    std::string line = std::to_string(r);
    line += ':';
    for (int c = 0; c < col_count_; ++c) {
      line += ' ';
      line += QuoteForDump(cells_[r][c].text);
    }
    entry.details.push_back(line);
  }
}

}  // namespace roundup::kit

namespace roundup::kit {

void StringGrid::Paint(Painter& painter) {
  const Rect client = ClientRect();
  {
    PainterStateSaver saver(painter);
    PaintFrameAndEnterClient(painter, *this);
    // The cells and the gaps between them: the gaps show as grid lines.
    const int last_row = std::min(row_count_, top_row_ + VisibleRowCount()) - 1;
    // One silver rectangle goes under the whole block of cells. The cells played over it leave the
    // gaps uncovered, and these appear as lines.
    Rect last = CellRect(col_count_ - 1, last_row);
    if (!last.empty() && (options_ & (kGridVertLine | kGridHorzLine | kGridFixedVertLine | kGridFixedHorzLine)))
      painter.FillRect({0, 0, last.right() + grid_line_width_, last.bottom() + grid_line_width_}, kSilver);
    Paint();
    canvas_.PlayOnto(painter);
    // Drawn after the canvas so that the editor covers the cell's normal picture.
    if (editor_mode_) {
      Rect cell = CellRect(col_, row_);
      painter.FillRect(cell, kWindow);
      PaintEditLine(painter, {cell.left + 2, cell.top + 2}, cells_[row_][col_].text, font(),
                    TextColorOf(*this), 0, 0, Focused() ? static_cast<int>(cells_[row_][col_].text.size()) : -1);
    } else if (Focused() && !HasOption(kGridRowSelect)) {
      painter.DrawFocusRect(CellRect(col_, row_));
    }
  }
  const int edge = ClientEdge();
  // A client narrower than the space inside the edges means ClientRect reserved room for the bar.
  // The first saver's scope has ended, so the origin is moved again here.
  if (client.width < width() - 2 * edge) {
    PainterStateSaver saver(painter);
    painter.Translate(edge, edge);
    PaintScrollBars(painter, {0, 0, width() - 2 * edge, height() - 2 * edge}, true, false);
  }
}

}  // namespace roundup::kit
