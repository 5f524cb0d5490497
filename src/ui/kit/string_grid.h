// A grid of text cells with attached values: fixed rows and columns, column
// widths and row heights, the current cell (every move asks on_select_cell,
// which may refuse), the top visible row, in-place editing (the "editing"
// option; typing into a cell replaces its text, further typing appends,
// Backspace removes the last character), and owner drawing of cells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/canvas.h"
#include "ui/kit/win_control.h"

namespace roundup::kit {

enum GridOption : unsigned {
  kGridFixedVertLine = 1,
  kGridFixedHorzLine = 2,
  kGridVertLine = 4,
  kGridHorzLine = 8,
  kGridEditing = 16,
  kGridTabs = 32,
  kGridAlwaysShowEditor = 64,
  kGridThumbTracking = 128,
  kGridRowSelect = 256,
};

struct GridDrawState {
  bool selected = false;
  bool focused = false;
  bool fixed = false;
};

class StringGrid : public WinControl {
 public:
  StringGrid();
  std::string_view Kind() const override { return "StringGrid"; }
  bool FocusOnClick() const override { return true; }

  int col_count() const { return col_count_; }
  int row_count() const { return row_count_; }
  // Resizing keeps the cells that remain and moves the current cell inside.
  void SetColCount(int n);
  void SetRowCount(int n);
  int fixed_cols() const { return fixed_cols_; }
  int fixed_rows() const { return fixed_rows_; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);

  const std::string& cell(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);
  std::intptr_t cell_value(int col, int row) const;
  void SetCellValue(int col, int row, std::intptr_t value);
  // Removes a row: the rows below move up (texts and values).
  void DeleteRow(int row);

  int col_width(int col) const;
  void SetColWidth(int col, int width);
  int default_col_width() const { return default_col_width_; }
  void SetDefaultColWidth(int w);
  int row_height(int row) const;
  void SetRowHeight(int row, int height);
  int default_row_height() const { return default_row_height_; }
  // Sets every row's height.
  void SetDefaultRowHeight(int h);
  int grid_line_width() const { return grid_line_width_; }
  void SetGridLineWidth(int w) { grid_line_width_ = w; }

  unsigned options() const { return options_; }
  void SetOptions(unsigned options);
  bool HasOption(GridOption o) const { return (options_ & o) != 0; }
  void SetOption(GridOption o, bool on) { SetOptions(on ? (options_ | o) : (options_ & ~unsigned(o))); }
  ScrollBars scroll_bars() const { return scroll_bars_; }
  void SetScrollBars(ScrollBars s) { scroll_bars_ = s; }
  Color fixed_color() const { return fixed_color_; }
  void SetFixedColor(Color c) { fixed_color_ = c; }
  bool default_drawing() const { return default_drawing_; }
  void SetDefaultDrawing(bool on) { default_drawing_ = on; }

  // The current cell.
  int col() const { return col_; }
  int row() const { return row_; }
  // Moves the current cell when it lies in the non-fixed part and
  // on_select_cell allows it; ends in-place editing.
  bool SetCurrentCell(int col, int row);
  int top_row() const { return top_row_; }
  void SetTopRow(int row);
  int VisibleRowCount() const;

  // In-place editing of the current cell (needs the editing option).
  bool editor_mode() const { return editor_mode_; }
  void SetEditorMode(bool on);

  // Without the vertical scroll bar unless the rows overflow the height.
  Rect ClientRect() const override;
  // The cell's rectangle in client coordinates (empty when scrolled away).
  Rect CellRect(int col, int row) const;

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  void Paint();

  // A click on cell (col, row); ClickItem(i) clicks cell (i % cols, i / cols).
  void ClickCell(int col, int row);
  void ClickItem(int index) override;

  bool WantsKey(Key key, ShiftState shift) const override;

  std::function<void(StringGrid&, int col, int row, bool& can_select)> on_select_cell;
  std::function<void(StringGrid&, int col, int row, const Rect& rect, GridDrawState state)> on_draw_cell;

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override;

 protected:
  void DefaultKeyDown(Key key, ShiftState shift) override;
  void DefaultKeyPress(char ch) override;
  void scale_event(int numerator, int denominator) override;

 private:
  struct Cell {
    std::string text;
    std::intptr_t value = 0;
  };
  void Resize();
  bool CanEditCurrent() const;
  bool MoveBy(int dcol, int drow);
  int RowsHeight() const;

  int col_count_ = 5;
  int row_count_ = 5;
  int fixed_cols_ = 1;
  int fixed_rows_ = 1;
  std::vector<std::vector<Cell>> cells_;  // [row][col]
  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  int default_col_width_ = 64;
  int default_row_height_ = 24;
  int grid_line_width_ = 1;
  unsigned options_ = kGridFixedVertLine | kGridFixedHorzLine | kGridVertLine | kGridHorzLine;
  ScrollBars scroll_bars_ = ScrollBars::kBoth;
  Color fixed_color_ = kButtonFace;
  bool default_drawing_ = true;
  int col_ = 1;
  int row_ = 1;
  int top_row_ = 1;
  bool editor_mode_ = false;
  bool editor_fresh_ = false;  // the editor's text is selected: typing replaces it
  Canvas canvas_;
};

}  // namespace roundup::kit
