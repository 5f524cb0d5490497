// The information panel: what the drawing library is handed, what the page
// looks like when litehtml draws it, and the error text without a library.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/win1251.h"
#include "platform/library.h"
#include "unit/pictures/picture_support.h"
#include "ui/html_drawer.h"
#include "ui/info_panel.h"
#include "ui/kit/image.h"
#include "ui/kit/paint_backend.h"

namespace roundup::testing {
namespace {

using kit::Bitmap;
using kit::OpaquePixel;
using kit::Rect;

// Draws texts into an image through DrawInfoPanel and changes the HTML library behind it from test
// to test. A stub library shows which arguments arrive, having no library shows the error text,
// and the real one, tested only when HTMDRAW_PATH is defined, shows the finished page. The loaded
// library is shared by the whole process, so TearDown loads the usual one again after each test.
constexpr kit::Pixel kStubPixel = 0xFF123456;
constexpr kit::Color kPageColor = kit::Rgb(0xFF, 0xFF, 0xC0);

// Text built on this head begins with a body tag, and such text reaches the library without the
// wrapper, as the last case of the stub test shows. The page tests therefore control the colour
// and margins themselves.
const std::string kPageHead =
    "<body scroll=\"no\" color=\"#000\" bgcolor=\"#FFFFC0\" topmargin=\"3\" leftmargin=\"5\" "
    "rightmargin=\"0\" bottommargin=\"0\"><font face=\"serif,tahoma\">";

class InfoPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kit::HasPaintingBackend()) GTEST_SKIP() << "no painting backend in this build";
    // The expected sizes below follow from this one: 300 + 10 = 310 wide and 40 + 15 = 55 high.
    image_.SetBounds(0, 0, 300, 40);
  }
  // Runs after a skipped or failed SetUp as well, so the usual library is asked for again in those
  // cases too.
  void TearDown() override { LoadHtmlDrawer(); }  // the library beside the module again

  // The picture's part that the image shows.
  Rect Shown() const { return {0, 0, image_.width(), image_.height()}; }

  kit::Image image_;
};

// T has to match the exported function's signature exactly, because the cast checks nothing.
template <class T>
T StubEntry(void* library, const char* name) {
  return reinterpret_cast<T>(platform::FindSymbol(library, name));
}

TEST_F(InfoPanelTest, TheLibraryGetsTheWrapperTextAndTheRectangle) {
  ASSERT_TRUE(LoadHtmlDrawerFrom(HTMDRAW_STUB_PATH));
  // Loaded already: this only adds a reference, dropped at the end.
  void* stub = platform::LoadLibraryFile(HTMDRAW_STUB_PATH);
  ASSERT_NE(stub, nullptr);
  // Both handles refer to the same loaded library, so these getters read the record that the
  // panel's own drawing call has written.
  auto last_html = StubEntry<const char* (*)()>(stub, "StubLastHtml");
  auto last_rect = StubEntry<const int32_t* (*)()>(stub, "StubLastRect");
  auto last_window = StubEntry<void* (*)()>(stub, "StubLastWindow");
  auto last_dc = StubEntry<void* (*)()>(stub, "StubLastDc");

  const std::string wrapper_head =
      "<body scroll=\"no\" color=\"black\" bgcolor=\"#FFFFC0\" style=\"scrollbar-3dlight-color:#FFFFC0;"
      "scrollbar-arrow-color:#FFFFC0;scrollbar-base-color:#FFFFC0;scrollbar-darkshadow-color:#FFFFC0;"
      "scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;scrollbar-shadow-color:#FFFFC0;\"  "
      "topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" bottommargin=\"0\"><font face=\"serif,tahoma\"><b>";
  // In the first case the outer blanks go, the line break with its tab becomes one <br> and
  // another <br> closes the text. Empty text gets the wrapper but no <br>. Text that already has a
  // body tag is only trimmed.
  struct Case {
    std::string text;
    std::string html;
  } cases[] = {
      {std::string("  Счет закрыт \r\n\tобратитесь к оператору  "_cp),
       wrapper_head + std::string("Счет закрыт<br>обратитесь к оператору<br>"_cp) + "</b></font></body>"},
      {"", wrapper_head + "</b></font></body>"},
      {std::string(" <body>Счет</body> \r\n"_cp), std::string("<body>Счет</body>"_cp)},
  };
  for (const Case& c : cases) {
    DrawInfoPanel(image_, c.text, 0x00120034);
    EXPECT_EQ(last_html(), c.html) << Cp1251ToUtf8(c.text);
    const int32_t* r = last_rect();
    // These are edges, not a position and size: the area runs from -3 to 310 and from -3 to 55, so
    // it begins above and to the left of the picture.
    EXPECT_EQ((std::vector<int32_t>{r[0], r[1], r[2], r[3]}), (std::vector<int32_t>{-3, -3, 310, 55}));
    EXPECT_EQ(last_window(), reinterpret_cast<void*>(std::uintptr_t{0x00120034}));
    EXPECT_EQ(last_dc(), reinterpret_cast<void*>(image_.canvas().handle()));
    EXPECT_NE(last_dc(), nullptr);
  }
  // The picture is 10 wider and 15 higher than the image, and the library drew into it.
  EXPECT_EQ(image_.picture().size(), (kit::Size{310, 55}));
  // The first and last pixels of a 310 x 55 picture; both filled means the drawing reached
  // opposite corners.
  EXPECT_EQ(image_.picture().At(0, 0), kStubPixel);
  EXPECT_EQ(image_.picture().At(309, 54), kStubPixel);
  // One repaint for each of the three cases.
  EXPECT_EQ(image_.repaint_count(), 3);
  // Released last, since the getters live in the library and return pointers into its memory.
  platform::FreeLibraryFile(stub);
}

TEST_F(InfoPanelTest, WithoutTheLibraryTheErrorTextIsDrawn) {
  FreeHtmlDrawer();
  DrawInfoPanel(image_, kPageHead + std::string("Счет"_cp) + "</font></body>", 0);
  EXPECT_EQ(image_.canvas().Texts(), std::vector<std::string>{std::string(kNoHtmlDrawerText)});
  const Bitmap& picture = image_.picture();
  EXPECT_FALSE(DarkPixelsIn(picture, Shown()).empty());
  // Covers the whole picture, including the part beyond the image, and stops at the first
  // page-coloured pixel instead of reporting thousands.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ASSERT_NE(picture.At(x, y), OpaquePixel(kPageColor));
}

#ifdef HTMDRAW_PATH

class HtmlPageTest : public InfoPanelTest {
 protected:
  void SetUp() override {
    InfoPanelTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked about here
    // before going on.
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadHtmlDrawerFrom(HTMDRAW_PATH));
  }
  // Returns a copy, so one picture can be kept while the next is drawn into the same image.
  Bitmap Draw(std::string_view body) {
    DrawInfoPanel(image_, kPageHead + std::string(body) + "</font></body>", 0);
    return image_.picture();
  }
};

TEST_F(HtmlPageTest, PageColourAndMarginsComeFromTheBodyAttributes) {
  Bitmap page = Draw("<b>АКТИВЕН</b> Cчет:<b>ДЕБЕТ</b>"_cp);
  int page_pixels = 0;
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < image_.width(); ++x) page_pixels += page.At(x, y) == OpaquePixel(kPageColor);
  // For 300 x 40 this asks for more than 8400 of the 12000 pixels.
  EXPECT_GT(page_pixels, image_.width() * image_.height() * 7 / 10);

  std::vector<kit::Point> dark = DarkPixelsIn(page, Shown());
  ASSERT_FALSE(dark.empty());
  const Rect drawn = InfoPanelRect({image_.width(), image_.height()});
  // Start values no dark pixel can exceed, so the first one found replaces them.
  int left = image_.width(), top = image_.height();
  for (kit::Point p : dark) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
  }
  // leftmargin 5 and topmargin 3 from the drawing rectangle's corner; the
  // glyphs' own bearings add a pixel or two.
  EXPECT_GE(left, drawn.left + 5);
  EXPECT_LE(left, drawn.left + 5 + 2);
  EXPECT_GE(top, drawn.top + 3);
  EXPECT_LE(top, drawn.top + 3 + 8);
}

TEST_F(HtmlPageTest, ChangingOneValueChangesOnlyItsLine) {
  image_.SetBounds(0, 0, 300, 110);
  Bitmap before = Draw("Владелец: ИВАНОВ<br><br>На счете: 12.50<br><br>Группа: 3"_cp);
  Bitmap after = Draw("Владелец: ИВАНОВ<br><br>На счете: 99.99<br><br>Группа: 3"_cp);
  KeepPicture(before, "panel-line-before");

  // The text's lines are the bands of rows holding dark pixels.
  std::vector<std::pair<int, int>> bands;
  // Adjoining inked rows extend the last band and a gap starts a new one: ink in rows 4, 5, 6 and
  // 20 gives {4, 6} and {20, 20}.
  for (int y = 0; y < image_.height(); ++y) {
    bool ink = !DarkPixelsIn(before, {0, y, image_.width(), 1}).empty();
    if (!ink) continue;
    if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
    else bands.push_back({y, y});
  }
  // Fatal, because the bands are indexed below and the middle one has to be the changed line.
  ASSERT_EQ(bands.size(), 3u);
  std::vector<kit::Point> changed = ChangedPixels(before, after);
  ASSERT_FALSE(changed.empty());
  for (kit::Point p : changed) {
    EXPECT_GT(p.y, bands[0].second) << p.x << "," << p.y;
    EXPECT_LT(p.y, bands[2].first) << p.x << "," << p.y;
  }
}

TEST_F(HtmlPageTest, MarkupTheEngineCannotMakeSenseOfDrawsNoHarm) {
  for (std::string body : {std::string("<table><tr><td><b><i>"), std::string("</body></html><<<>>>&#0;&"),
                           std::string(2000, '<'), "<font face=\"x;}{\" size=\"9\">" + std::string("Счет"_cp)})
    Draw(body);
  // The pictures are not examined; the test passes when each Draw call returns.
  SUCCEED();
}

#endif

}  // namespace
}  // namespace roundup::testing
