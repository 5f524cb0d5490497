/*
 * Checks the arithmetic of placing and scaling controls against exact pixel values. ShadowedWindow
 * builds a nested frame of aligned panels, and the layout tests resize, scale or move it and
 * compare the resulting rectangles. Screen metrics are set before the window is built, because the
 * scaling steps work from them. The last test fixes the numbers of the font model that text
 * measuring rests on.
 */
#include <gtest/gtest.h>

#include "fake_clock.h"
#include "platform/screen.h"
#include "ui/kit/edit.h"
#include "ui/kit/font_metrics.h"
#include "ui/kit/form.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/kit/string_grid.h"

namespace roundup::kit {
namespace {

// The order window's frame: shadows right and bottom, a bevelled main panel
// filling the rest, a header at its top.
struct ShadowedWindow {
  // Fills the members in order, from the form down to the edit inside the header. The main panel
  // is given its font before its children exist, and the edit, which sets none, later reports the
  // same height of 13.
  ShadowedWindow() {
    form.SetBorder(FormBorder::kDialog);
    form.SetClientSize(439, 522);
    right = &form.Add<Panel>("pnlRShadow");
    right->SetWidth(8);
    right->SetAlign(Align::kRight);
    bottom = &form.Add<Panel>("pnlBShadow");
    bottom->SetHeight(10);
    bottom->SetAlign(Align::kBottom);
    main = &form.Add<Panel>("MainPanel");
    main->SetAlign(Align::kClient);
    main->SetBevelOuter(Bevel::kNone);
    main->SetBevelInner(Bevel::kLowered);
    main->SetBorderWidth(2);
    main->SetBorderStyle(BorderStyle::kSingle);
    main->EditFont([](Font& f) { f.height = 13; });
    header = &main->Add<Panel>("pnlHeader");
    header->SetHeight(51);
    header->SetAlign(Align::kTop);
    edit = &header->Add<Edit>("edX");
    edit->SetBounds(300, 10, 100, 21);
  }
  Form form;
  Panel *right, *bottom, *main, *header;
  Edit* edit;
};

TEST(Layout, AlignedPanelsShareTheClientAreaInsideBevelsAndBorders) {
  testing::FakeClock clock;
  ShadowedWindow w;
  // The dialog frame adds 3 pixels on each side, and the height also gains a 19-pixel caption.
  EXPECT_EQ(w.form.width(), 439 + 6);
  EXPECT_EQ(w.form.height(), 522 + 6 + 19);
  // Bottom-aligned controls are placed before right-aligned ones.
  EXPECT_EQ(w.bottom->bounds(), (Rect{0, 512, 439, 10}));
  // The bottom panel has already taken the full width of 439 and 10 pixels of height, so the right
  // one gets only 522 - 10 = 512. The main panel then fills what is left, 439 - 8 = 431 wide.
  EXPECT_EQ(w.right->bounds(), (Rect{431, 0, 8, 512}));
  EXPECT_EQ(w.main->bounds(), (Rect{0, 0, 431, 512}));
  // Single border (2) outside the client; border width 2 and one bevel inside.
  EXPECT_EQ(w.header->bounds(), (Rect{3, 3, 431 - 4 - 6, 51}));
  EXPECT_EQ(w.edit->font().height, 13);  // follows the main panel's font
  w.form.SetBounds(100, 50, w.form.width(), w.form.height());
  // Adds up every offset on the way out: form position, form frame 3, the main panel's border 2,
  // and the header's place 3 inside it. The vertical sum also has the caption's 19.
  EXPECT_EQ(w.header->ClientToScreen({0, 0}), (Point{100 + 3 + 2 + 3, 50 + 3 + 19 + 2 + 3}));
}

TEST(Layout, ScalingForAnEightHundredPixelScreen) {
  testing::FakeClock clock;
  platform::SetScreenMetrics({800, 600, 96});
  ShadowedWindow w;
  auto& list = w.main->Add<ListBox>("lbx");
  list.SetItemHeight(16);
  auto& grid = w.main->Add<StringGrid>("sg");
  grid.SetColWidth(1, 120);
  // The factor is 800 / 1024 = 0.78125. It reaches positions, sizes, fonts, list item heights and
  // grid column widths, each rounded on its own.
  w.form.ScaleBy(Screen::Width(), 1024);
  EXPECT_EQ(w.form.client_width(), 343);   // 439 x 800 / 1024 = 342.97
  EXPECT_EQ(w.form.client_height(), 408);  // 522 x 0.78125 = 407.8
  EXPECT_EQ(w.right->width(), 6);          // 8 x 0.78125 = 6.25
  EXPECT_EQ(w.header->height(), 40);       // 51 x 0.78125 = 39.84
  // 300, 10, 100 and 21 become 234.375, 7.81, 78.125 and 16.41 before rounding.
  EXPECT_EQ(w.edit->bounds(), (Rect{234, 8, 78, 16}));
  EXPECT_EQ(w.main->font().height, 10);    // 13 x 0.78125 = 10.16
  EXPECT_EQ(w.edit->font().height, 10);
  EXPECT_EQ(w.form.font().height, 9);      // 11 x 0.78125 = 8.59
  EXPECT_EQ(list.item_height(), 13);       // 16 x 0.78125 = 12.5, halves away from zero
  EXPECT_EQ(grid.col_width(1), 94);        // 120 x 0.78125 = 93.75
  // Aligned controls were laid out again in the smaller client.
  EXPECT_EQ(w.right->bounds(), (Rect{337, 0, 6, 400}));
}

TEST(Layout, ScaledFormsGrowOnAHundredTwentyDotsPerInchScreenOnce) {
  testing::FakeClock clock;
  platform::SetScreenMetrics({1280, 1024, 120});
  ShadowedWindow w;
  w.form.ApplyScreenDpi();
  // The repeated call must change nothing; applied twice, the width would be near 686 instead of
  // 549.
  w.form.ApplyScreenDpi();
  EXPECT_EQ(w.form.client_width(), 549);  // 439 x 1.25 = 548.75
  EXPECT_EQ(w.main->font().height, 16);   // 13 x 1.25 = 16.25
  // 16 pixels x 72 / 120 = 9.6 points, which rounds to 10.
  EXPECT_EQ(w.main->font().size(), 10);   // in points at 120 dots per inch
  EXPECT_EQ(Screen::CaptionHeight(), 24);
  ShadowedWindow fixed;
  fixed.form.SetScaled(false);
  fixed.form.ApplyScreenDpi();
  EXPECT_EQ(fixed.form.client_width(), 439);
}

TEST(Layout, AnchoredChildrenFollowTheirParentsSize) {
  testing::FakeClock clock;
  Form form;
  form.SetBorder(FormBorder::kNone);
  form.SetClientSize(200, 100);
  auto& stretch = form.Add<Panel>("stretch");
  stretch.SetBounds(10, 10, 100, 20);
  // Held on both left and right, the panel keeps both margins and stretches: the client grows by
  // 60, so the width goes from 100 to 160. The top anchor alone keeps its vertical place and
  // height.
  stretch.SetAnchors(kAnchorLeft | kAnchorTop | kAnchorRight);
  auto& stick = form.Add<Panel>("stick");
  stick.SetBounds(150, 70, 40, 20);
  // Without left and top anchors the panel moves instead of growing, by 60 across and 30 down.
  stick.SetAnchors(kAnchorRight | kAnchorBottom);
  form.SetClientSize(260, 130);
  EXPECT_EQ(stretch.bounds(), (Rect{10, 10, 160, 20}));
  EXPECT_EQ(stick.bounds(), (Rect{210, 100, 40, 20}));
}

TEST(FontMetrics, TheModelsNumbers) {
  testing::FakeClock clock;
  Font sans;  // "MS Sans Serif" 8 points at 96 dots per inch
  EXPECT_EQ(sans.height, 11);
  EXPECT_EQ(sans.size(), 8);
  EXPECT_EQ(CharWidth(sans), 6);
  EXPECT_EQ(LineHeight(sans), 13);
  Font bold = MakeFont("MS Sans Serif", 15, kBold);
  EXPECT_EQ(CharWidth(bold), 9);
  EXPECT_EQ(AverageLetterSize(bold), (Size{9, 18}));
  EXPECT_EQ(TextWidth(sans, "ab\tc"), 48 + 6);  // the tab goes to 8 characters
  // The third argument moves the tab stop to 20 pixels, so the "c" ends at 20 + 6 = 26.
  EXPECT_EQ(TextWidth(sans, "ab\tc", 20), 26);
  EXPECT_EQ(MeasureText(sans, "one two three", 50), (Size{42, 26}));  // "one two" / "three"
  // Both kinds of line break count once each, giving three lines of 13. The width is that of the
  // longest line, six letters of "second" at 6 pixels.
  EXPECT_EQ(MeasureText(sans, "first\r\nsecond\nthird"), (Size{36, 39}));
  // A word without blanks is not split, so its 15 letters give 90 pixels even though the limit is
  // 30.
  EXPECT_EQ(MeasureText(sans, "unbreakableword", 30), (Size{90, 13}));
  sans.SetSize(10);
  // 10 points x 96 / 72 = 13.33, stored as 13 pixels.
  EXPECT_EQ(sans.height, 13);
}

}  // namespace
}  // namespace roundup::kit
