// Each component of the kit paints itself, and only inside its own
// rectangle; the states that matter show in their colours.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/win1251.h"
#include "unit/pictures/picture_support.h"
#include "ui/kit/button.h"
#include "ui/kit/check_list_box.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/group_box.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/masked_edit.h"
#include "ui/kit/memo.h"
#include "ui/kit/page_control.h"
#include "ui/kit/paint_backend.h"
#include "ui/kit/panel.h"
#include "ui/kit/radio_button.h"
#include "ui/kit/rich_edit.h"
#include "ui/kit/shape.h"
#include "ui/kit/string_grid.h"
#include "ui/kit/tab_strip.h"
#include "ui/kit/window_renderer.h"

namespace roundup::testing {
namespace {

using kit::Bitmap;
using kit::Control;
using kit::OpaquePixel;
using kit::Rect;

// Texts as the kit holds them: Windows-1251.
std::string T(const char* utf8) { return Utf8ToCp1251(utf8); }

// Renders a form off screen with kit::RenderWindow and judges components by the pixels that come
// back. One test runs through a table of factories: it pictures the bare form once, adds a
// component, pictures the form again and requires the differing pixels to lie within the
// component's rectangle. The other test places a list, a grid and a label side by side and probes
// chosen points for the colours their states call for. Both start from the form that SetUp
// prepares, and googletest builds a new fixture for each test, so nothing carries over between
// them.
class ComponentPaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once and googletest then leaves out the test body, so the
    // tests below may assume that rendering works.
    if (!kit::HasPaintingBackend()) GTEST_SKIP() << "no painting backend in this build";
    // The border and the caption take up space around the client area; the expected rectangle in
    // the first test adds both.
    form_.SetBorder(kit::FormBorder::kSingle);
    form_.SetBounds(0, 0, 400, 300);
    form_.SetCaption("Form");
  }
  kit::Form form_;
};

// The kind goes into failure messages and picture names, so it has to be unique and fit for a file
// name. The factory adds the component to the form it is given and returns a reference, which
// stays usable until the test destroys the component.
struct ComponentCase {
  const char* kind;
  std::function<Control&(kit::Form&)> make;
};

// A component with content at (40, 30) sized 200 x 120.
const ComponentCase kComponents[] = {
    {"Label", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Label>("c");
       // Word wrap is on, so a caption this long can spill downwards as well as to the right.
       c.SetCaption(T("&Счет и долгий текст, который переносится на другие строки"));
       c.SetWordWrap(true);
       return c;
     }},
    {"Panel", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Panel>("c");
       c.SetCaption(T("Панель"));
       c.SetBevelInner(kit::Bevel::kLowered);
       c.SetBorderStyle(kit::BorderStyle::kSingle);
       return c;
     }},
    {"Edit", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Edit>("c");
       c.SetText(T("ИВАНОВ ИВАН ИВАНОВИЧ, улица Длинная, дом сорок два"));
       return c;
     }},
    {"MaskedEdit", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::MaskedEdit>("c");
       c.SetEditMask("!99/99/9999;1; ");
       c.SetText("15.03.2024");
       return c;
     }},
    {"Memo", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Memo>("c");
       c.SetLines({T("первая строка"), T("вторая строка, длиннее чем поле шириной в двести точек"), "", "x", "y",
                   "z", T("и"), T("еще"), T("много"), T("строк")});
       c.SetScrollBars(kit::ScrollBars::kBoth);
       return c;
     }},
    {"RichEdit", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::RichEdit>("c");
       for (int i = 0; i < 12; ++i) c.AddLine(T("10:00 вызов абонента B, длинная строка истории"), i % 2 == 0, kit::kRed);
       return c;
     }},
    {"ListBox", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::ListBox>("c");
       // Twenty items in a height of 120 would leave 6 pixels for a row, so the list has more
       // content than it can show and must cut it.
       for (int i = 0; i < 20; ++i) c.AddItem(T("услуга номер ") + std::to_string(i) + T(" с длинным названием"));
       c.SetItemIndex(2);
       return c;
     }},
    {"CheckListBox", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::CheckListBox>("c");
       for (int i = 0; i < 20; ++i) c.AddItem(T("отметка ") + std::to_string(i));
       c.SetChecked(1, true);
       c.SetItemIndex(1);
       return c;
     }},
    {"StringGrid", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::StringGrid>("c");
       // The rows are made before the loop fills them; 30 rows in 120 pixels would be 4 pixels
       // each, so the grid overflows downwards.
       c.SetRowCount(30);
       for (int r = 0; r < 30; ++r) c.SetCell(1, r, T("8-812-555-55-55 и еще текст"));
       return c;
     }},
    {"TabStrip", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::TabStrip>("c");
       c.SetTabs({T(" Осн.поля"), T(" Доп.поля"), T(" История "), T(" Еще одна "), T(" И еще одна вкладка ")});
       // Index 1 means the second tab, so the tabs have to be set first.
       c.SetTabIndex(1);
       return c;
     }},
    {"PageControl", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::PageControl>("c");
       c.AddPage("p1", T("Первая страница"));
       c.AddPage("p2", T("Вторая страница с длинным названием"));
       c.SetActivePageIndex(0);
       return c;
     }},
    {"Button", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Button>("c");
       c.SetCaption(T("&Отмена и очень длинная надпись на кнопке"));
       c.SetDefault(true);
       return c;
     }},
    {"GroupBox", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::GroupBox>("c");
       c.SetCaption(T("&Услуги и отметки заказа, длинная надпись рамки"));
       return c;
     }},
    {"Shape", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Shape>("c");
       c.SetShape(kit::ShapeKind::kEllipse);
       c.SetBrushColor(kit::kBlue);
       return c;
     }},
    {"RadioButton", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::RadioButton>("c");
       c.SetCaption(T("&Да, с очень длинной надписью справа от кружка"));
       c.SetChecked(true);
       return c;
     }},
    {"Image", [](kit::Form& f) -> Control& {
       auto& c = f.Add<kit::Image>("c");
       // The image gets its bounds here already, before its picture is sized and filled; the test
       // sets the same bounds again later.
       c.SetBounds(40, 30, 200, 120);
       c.SetPictureSize(400, 300);  // larger than the image: cut at its bounds
       c.canvas().brush_color = kit::kGreen;
       c.canvas().FillRect({0, 0, 400, 300});
       return c;
     }},
};

TEST_F(ComponentPaintingTest, EachComponentPaintsOnlyInsideItsRectangle) {
  // One picture of the bare form serves as the baseline for the whole table, which holds only
  // because each pass destroys its component at the end.
  Bitmap empty = kit::RenderWindow(form_);
  for (const ComponentCase& c : kComponents) {
    Control& control = c.make(form_);
    // Set after the factory has run, so a component that sized itself to its content is still
    // measured against the common rectangle.
    control.SetBounds(40, 30, 200, 120);
    Bitmap painted = kit::RenderWindow(form_);
    KeepPicture(painted, std::string("component-") + c.kind);
    // Bounds are relative to the client area but the picture includes the frame and caption. With
    // a frame of 4 and a caption of 20, say, the rectangle would start at (44, 54).
    const Rect rect{form_.FrameWidth() + 40, form_.FrameWidth() + form_.CaptionHeight() + 30, 200, 120};
    std::vector<kit::Point> changed = ChangedPixels(empty, painted);
    // Without this check a component that paints nothing would pass the test, since no pixel would
    // lie outside.
    EXPECT_FALSE(changed.empty()) << c.kind << " painted nothing";
    int outside = 0;
    for (kit::Point p : changed) outside += !rect.Contains(p);
    // A non-fatal check, so a failure still reaches the Destroy call and the remaining components
    // are tested too.
    EXPECT_EQ(outside, 0) << c.kind << " painted outside its rectangle";
    form_.Destroy(control);
  }
}

TEST_F(ComponentPaintingTest, StatesShowInTheirColours) {
  auto& list = form_.Add<kit::ListBox>("list");
  // The three controls must not overlap, or a probe could read a neighbour: the list ends at x 160
  // and y 110, the grid starts at x 170 and the label at y 120.
  list.SetBounds(10, 10, 150, 100);
  for (const std::string& item : {T("один"), T("два"), T("три")}) list.AddItem(item);
  list.SetItemIndex(1);
  auto& grid = form_.Add<kit::StringGrid>("grid");
  grid.SetBounds(170, 10, 200, 100);
  grid.SetFixedColor(kit::Rgb(200, 220, 240));
  auto& label = form_.Add<kit::Label>("label");
  label.SetBounds(10, 120, 150, 20);
  label.SetCaption(T("Недоступно"));
  label.SetEnabled(false);

  Bitmap picture = kit::RenderWindow(form_);
  KeepPicture(picture, "component-states");
  // Turns a point given relative to an item or cell into a picture pixel: the control's place in
  // the window, plus its client edge, plus the item's own offset, plus (dx, dy).
  auto at = [&](const Control& c, const Rect& inner, int dx, int dy) {
    Rect r = WindowRectOf(form_, c);
    const int edge = c.ClientEdge();
    return picture.At(r.left + edge + inner.left + dx, r.top + edge + inner.top + dy);
  };
  const Rect selected = list.ItemRect(1);
  // Item 1 is the selected one. The probe sits 2 pixels from the right end of the row, clear of
  // the short text at the left.
  EXPECT_EQ(at(list, selected, selected.width - 2, selected.height / 2), OpaquePixel(kit::kHighlight));
  const Rect fixed = grid.CellRect(1, 0);
  // Column 1 of row 0 is a fixed cell and takes the colour set above, while column 1 of row 1
  // below is an ordinary one. The cells hold no text that could cover the probed corner.
  EXPECT_EQ(at(grid, fixed, fixed.width - 2, fixed.height - 2), OpaquePixel(kit::Rgb(200, 220, 240)));
  const Rect cell = grid.CellRect(1, 1);
  EXPECT_EQ(at(grid, cell, cell.width - 2, cell.height - 2), OpaquePixel(kit::kWindow));

  // A disabled label's text is grey: none of its pixels is darker than grey.
  Rect label_rect = WindowRectOf(form_, label);
  bool grey_text = false;
  for (int y = label_rect.top; y < label_rect.bottom(); ++y)
    for (int x = label_rect.left; x < label_rect.right(); ++x) {
      kit::Color c = kit::ColorOfPixel(picture.At(x, y));
      // Only red is compared, which is enough to tell greys apart. A grey of 128 passes here and
      // counts as text below 180; black text would fail, and a background of 240 is not counted as
      // text.
      EXPECT_GE(kit::RedOf(c), 120) << x << "," << y;
      grey_text = grey_text || kit::RedOf(c) < 180;
    }
  // Guards against an empty label, which would pass the darkness check without showing any text.
  EXPECT_TRUE(grey_text);
}

}  // namespace
}  // namespace roundup::testing
