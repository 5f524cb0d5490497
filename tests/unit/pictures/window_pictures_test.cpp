// Pictures of the order window: stable, local to what changed, in the
// window's own colours, cut by its shadowed region.
#include <gtest/gtest.h>

#include "base/win1251.h"
#include "unit/pictures/picture_support.h"
#include "ui/kit/application.h"
#include "ui/kit/button.h"
#include "ui/message_dialog.h"
#include "ui/kit/panel.h"
#include "ui/kit/paint_backend.h"
#include "ui/kit/tab_strip.h"
#include "ui/kit/window_renderer.h"
#include "unit/ui_windows/windows_fixture.h"

namespace roundup::testing {
namespace {

using kit::Bitmap;
using kit::OpaquePixel;
using kit::Rect;

// Renders real windows to bitmaps and checks them pixel by pixel. Some tests change one thing
// between two pictures and require the differences to stay within the controls concerned; others
// probe single points for a colour or for transparency. Control positions come from WindowRectOf,
// so the probes follow the layout instead of fixed coordinates. The fixture skips the tests when
// the build cannot paint.
class WindowPictureTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!kit::HasPaintingBackend()) GTEST_SKIP() << "no painting backend in this build";
  }
};

TEST_F(WindowPictureTest, SameWindowGivesSamePixels) {
  TfmCustomMTF& w = MainWindow();
  Bitmap first = kit::RenderWindow(w);
  Bitmap second = kit::RenderWindow(w);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.size(), (kit::Size{w.width(), w.height()}));
  // The comparisons of two pictures below rely on this: if rendering varied by itself, a
  // difference would prove nothing.
  EXPECT_TRUE(first == second);
}

TEST_F(WindowPictureTest, OrderNumberChangesOnlyItsLabel) {
  TfmCustomMTF& w = MainWindow();
  w.lblNOrder().SetCaption("4711");
  Bitmap before = kit::RenderWindow(w);
  // One digit longer than before, so the text changes in width as well as in shape.
  w.lblNOrder().SetCaption("98765");
  Bitmap after = kit::RenderWindow(w);
  KeepPicture(before, "order-number-before");
  KeepPicture(after, "order-number-after");

  const Rect label = WindowRectOf(w, w.lblNOrder());
  std::vector<kit::Point> changed = ChangedPixels(before, after);
  // Without a difference the loop below would have nothing to check and would pass.
  ASSERT_FALSE(changed.empty());
  for (kit::Point p : changed) EXPECT_TRUE(label.Contains(p)) << p.x << "," << p.y;
  // The number's text is drawn, and only inside the label.
  Rect around = label.Inflate(30, 10);
  // The widened area is cut at 0, since a label near the window's edge would otherwise give
  // negative coordinates.
  std::vector<kit::Point> dark = DarkPixelsIn(after, Rect::FromEdges(std::max(0, around.left), std::max(0, around.top),
                                                                     around.right(), around.bottom()));
  ASSERT_FALSE(dark.empty());
  for (kit::Point p : DarkPixelsIn(after, label.Inflate(30, 10)))
    if (!label.Contains(p)) {
      // Dark pixels around the label belong to other controls: unchanged.
      EXPECT_EQ(before.At(p.x, p.y), after.At(p.x, p.y));
    }
}

TEST_F(WindowPictureTest, PanelsAndTabsShowTheirColours) {
  TfmCustomMTF& w = MainWindow();
  Bitmap picture = kit::RenderWindow(w);
  ASSERT_FALSE(picture.empty());

  const Rect free_space = WindowRectOf(w, w.pnlHdrFreeSpace());
  // Its top left corner: the category's field takes its middle.
  EXPECT_EQ(picture.At(free_space.left + 2, free_space.top + 2), OpaquePixel(kit::Rgb(255, 255, 224)));

  kit::TabStrip& tabs = w.tbsPages();
  const Rect strip = WindowRectOf(w, tabs);
  // At least two tabs are needed for the loop to meet one that is not selected.
  ASSERT_GE(tabs.tabs().size(), 2u);
  for (int i = 0; i < static_cast<int>(tabs.tabs().size()); ++i) {
    // TabRect is relative to the strip, so it is moved by the strip's place in the window.
    Rect tab = tabs.TabRect(i).Offset(strip.left, strip.top);
    kit::Color expected = i == tabs.tab_index() ? kit::Rgb(255, 255, 224) : kit::Rgb(238, 238, 238);
    // Two pixels in from the corner, to stay off the tab's outer edge and its caption.
    EXPECT_EQ(picture.At(tab.left + 2, tab.top + 2), OpaquePixel(expected)) << "tab " << i;
  }
  Rect last = tabs.TabRect(static_cast<int>(tabs.tabs().size()) - 1).Offset(strip.left, strip.top);
  // A point 4 pixels past the last tab shows the strip's own background.
  EXPECT_EQ(picture.At(last.right() + 4, strip.top + strip.height / 2), OpaquePixel(kit::Rgb(255, 255, 208)));
}

TEST_F(WindowPictureTest, OutsideTheRegionIsTransparentAndTheShadowOpaque) {
  TfmCustomMTF& w = MainWindow();
  Bitmap picture = kit::RenderWindow(w);
  ASSERT_FALSE(w.region().empty());
  // Alpha 0 at the corner means the region cut it away; a painted corner would be opaque.
  EXPECT_EQ(kit::AlphaOf(picture.At(0, 0)), 0);

  const Rect shadow = WindowRectOf(w, w.pnlRShadow());
  // The shadow's lower part lies inside the region (the upper part is cut so
  // the shadow looks cast); its middle column there is opaque black.
  const kit::Point inside{shadow.left + shadow.width / 2, shadow.bottom() - 2};
  EXPECT_EQ(picture.At(inside.x, inside.y), OpaquePixel(kit::kBlack));
}

TEST_F(WindowPictureTest, FocusChangesOnlyTheTwoEdits) {
  auto probe = MakeProbe();
  probe->SetBounds(0, 0, 500, 400);
  probe->Show();
  probe->Activate();
  ASSERT_TRUE(probe->FocusControl(probe->edits[0]));
  // Both texts are set before the first picture, so moving the focus is the only change between
  // the two.
  probe->edits[0]->SetText("ABC");
  probe->edits[1]->SetText("DEF");
  Bitmap before = kit::RenderWindow(*probe);
  ASSERT_TRUE(probe->FocusControl(probe->edits[1]));
  Bitmap after = kit::RenderWindow(*probe);
  KeepPicture(after, "focus-in-second-edit");

  std::vector<Rect> edits = {WindowRectOf(*probe, *probe->edits[0]), WindowRectOf(*probe, *probe->edits[1])};
  std::vector<kit::Point> changed = ChangedPixels(before, after);
  ASSERT_FALSE(changed.empty());
  bool first = false, second = false;
  for (kit::Point p : changed) {
    EXPECT_TRUE(InsideAny(p, edits)) << p.x << "," << p.y;
    first = first || edits[0].Contains(p);
    second = second || edits[1].Contains(p);
  }
  // One edit loses the focus and the other gains it, so a change in just one of them is not
  // enough.
  EXPECT_TRUE(first && second);
}

TEST_F(WindowPictureTest, MessageDialogShowsItsIconTextAndButtons) {
  TMessageForm dialog("Архивировать бланк?"_cp, MsgDlgKind::kWarning, kMbOk | kMbCancel, 2, 10);
  Bitmap picture = kit::RenderWindow(dialog);
  KeepPicture(picture, "message-dialog");
  // Fatal, because the probes below use coordinates that must lie within the picture.
  ASSERT_EQ(picture.size(), (kit::Size{dialog.width(), dialog.height()}));

  const Rect message = WindowRectOf(dialog, *dialog.Find<kit::Label>("Message"));
  EXPECT_FALSE(DarkPixelsIn(picture, message).empty());
  const Rect icon = WindowRectOf(dialog, *dialog.Find<kit::Control>("Image"));
  kit::Pixel centre = picture.At(icon.left + icon.width / 2, icon.top + icon.height / 4);
  // A pixel that differs from the dialog's colour and is opaque shows that the icon was drawn
  // there.
  EXPECT_NE(centre, OpaquePixel(dialog.color()));
  EXPECT_EQ(kit::AlphaOf(centre), 255);
  // The default button is framed in black; the other is not.
  const Rect ok = WindowRectOf(dialog, *dialog.Find<kit::Button>("OK"));
  const Rect cancel = WindowRectOf(dialog, *dialog.Find<kit::Button>("Cancel"));
  // The outermost corner pixel belongs to the frame, so it tells the default button from the
  // other.
  EXPECT_EQ(picture.At(ok.left, ok.top), OpaquePixel(kit::kBlack));
  EXPECT_NE(picture.At(cancel.left, cancel.top), OpaquePixel(kit::kBlack));
  // Shrinking the rectangle by 4 on each side leaves out the black frame, so the dark pixels found
  // must come from inside the button.
  for (const auto* button : {&ok, &cancel}) EXPECT_FALSE(DarkPixelsIn(picture, button->Inflate(-4, -4)).empty());
}

}  // namespace
}  // namespace roundup::testing
