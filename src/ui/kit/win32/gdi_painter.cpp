// The GDI backend of the kit's painter: fills and bitmaps are written into the
// bitmap's pixels directly; text and ellipses are drawn by GDI into a memory
// device context over a DIB section of the same size, with fonts made for the
// Russian code page (the symbol set for symbol fonts), and copied back pixel
// by pixel. A library handed the device context draws into the DIB section;
// Flush brings that into the bitmap.
#include "ui/kit/paint_backend.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "base/png_encoder.h"
#include "ui/kit/win32/wide_text.h"

#include <windows.h>

namespace roundup::kit {
namespace {

// GDI writes 0 into the fourth byte of every pixel it touches in a 32-bit
// DIB section; pixels staged with this mark and found without it afterwards
// were drawn on.
constexpr Pixel kUntouchedMark = 0x01000000u;

COLORREF ToColorRef(Color c) { return RGB(RedOf(c), GreenOf(c), BlueOf(c)); }

// Premultiplied to straight alpha, as PNG stores it.
std::uint8_t Unpremultiplied(Pixel p, int shift) {
  const int alpha = AlphaOf(p);
  const int value = static_cast<int>((p >> shift) & 0xFF);
  if (alpha == 0) return 0;
  if (alpha == 255) return static_cast<std::uint8_t>(value);
  // Adding half the alpha rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 = 128.
  // The clamp catches a channel larger than its alpha, which would go past 255.
  return static_cast<std::uint8_t>(std::min(255, (value * 255 + alpha / 2) / alpha));
}

// Between calls the bitmap holds the picture and the DIB section is only a scratch copy. Whatever
// writes to the bitmap calls Flush first, so that drawing done through a handed-out device context
// lands before it, in the order it was made.
class GdiPainter final : public Painter {
 public:
  static std::unique_ptr<Painter> Create(Bitmap& bitmap) {
    std::unique_ptr<GdiPainter> painter(new GdiPainter(bitmap));
    // The constructor sets bits_ last, so null here covers a failure of the device context as well
    // as of the DIB section. The destructor then frees whatever had been made.
    if (!painter->bits_) return nullptr;
    return painter;
  }

  ~GdiPainter() override {
    Flush();
    for (auto& [key, font] : fonts_) DeleteObject(font);
    if (dc_) {
      // GDI does not delete a bitmap that is still selected into a device context, so the DIB
      // section is taken out before it is freed below.
      if (old_bitmap_) SelectObject(dc_, old_bitmap_);
      DeleteDC(dc_);
    }
    if (dib_) DeleteObject(dib_);
  }

  // Stages the whole bitmap, so the caller draws over the current picture. Only what is drawn
  // before the next Flush is collected, and fills, bitmaps and GDI drawings here flush too; after
  // that the caller must ask for the handle again.
  void* NativeHandle() override {
    Flush();
    Stage(bitmap_.bounds());
    native_out_ = true;
    return dc_;
  }

  void Flush() override {
    if (!native_out_) return;
    native_out_ = false;
    Collect(bitmap_.bounds());
  }

 protected:
  // Rows are written by pointer without clamping, so r must already lie inside the bitmap.
  void DeviceFill(const Rect& r, Color c) override {
    Flush();
    const Pixel p = OpaquePixel(c);
    for (int y = r.top; y < r.bottom(); ++y)
      std::fill_n(bitmap_.data() + y * bitmap_.width() + r.left, r.width, p);
  }

  void DeviceEllipse(const Rect& r, Color pen, Color brush, const Rect& clip) override {
    if (r.width < 2 || r.height < 2) return;
    DrawThroughGdi(clip, [&] {
      HPEN p = CreatePen(PS_SOLID, 1, ToColorRef(pen));
      HBRUSH b = CreateSolidBrush(ToColorRef(brush));
      HGDIOBJ old_pen = SelectObject(dc_, p);
      HGDIOBJ old_brush = SelectObject(dc_, b);
      Ellipse(dc_, r.left, r.top, r.right(), r.bottom());
      // The old pen and brush go back first, because GDI objects must not be deleted while
      // selected.
      SelectObject(dc_, old_pen);
      SelectObject(dc_, old_brush);
      DeleteObject(p);
      DeleteObject(b);
    });
  }

  void DeviceText(Point at, int fit_width, std::string_view text, const Font& font, Color color,
                  const Rect& clip) override {
    if (text.empty()) return;
    DrawThroughGdi(clip, [&] {
      HGDIOBJ old_font = SelectObject(dc_, FontFor(font));
      SetTextColor(dc_, ToColorRef(color));
      SetBkMode(dc_, TRANSPARENT);
      SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
      RECT rc{clip.left, clip.top, clip.right(), clip.bottom()};
      // The bytes of symbol text are glyph codes of the font, so they go to GDI as they are;
      // converting them from Windows-1251 would select other characters.
      if (font.char_set == charsets::kSymbol) {
        std::vector<INT> dx = Advances(text.size(), fit_width, [&](INT* extents, SIZE* size) {
          GetTextExtentExPointA(dc_, text.data(), static_cast<int>(text.size()), 0, nullptr, extents, size);
        });
        // An empty dx means the text already fits; the null pointer then lets GDI use the font's
        // own advances.
        ExtTextOutA(dc_, at.x, at.y, ETO_CLIPPED, &rc, text.data(), static_cast<UINT>(text.size()),
                    dx.empty() ? nullptr : dx.data());
      } else {
        const std::wstring wide = WideFromCp1251(text);
        std::vector<INT> dx = Advances(wide.size(), fit_width, [&](INT* extents, SIZE* size) {
          GetTextExtentExPointW(dc_, wide.data(), static_cast<int>(wide.size()), 0, nullptr, extents, size);
        });
        ExtTextOutW(dc_, at.x, at.y, ETO_CLIPPED, &rc, wide.data(), static_cast<UINT>(wide.size()),
                    dx.empty() ? nullptr : dx.data());
      }
      SelectObject(dc_, old_font);
    });
  }

  void DeviceBitmap(const Rect& dest, const Bitmap& source, const Rect& clip) override {
    Flush();
    if (source.empty() || dest.empty()) return;
    const Rect area = Intersect(dest, clip);
    for (int y = area.top; y < area.bottom(); ++y) {
      // Takes the nearest source row, counted from dest and not from the clipped area, so that
      // clipping does not shift the picture. With a source 10 high drawn 20 high, row 5 reads
      // source row 2. The wide product avoids int overflow.
      const int sy = static_cast<int>(static_cast<long long>(y - dest.top) * source.height() / dest.height);
      for (int x = area.left; x < area.right(); ++x) {
        const int sx = static_cast<int>(static_cast<long long>(x - dest.left) * source.width() / dest.width);
        bitmap_.Set(x, y, Over(source.At(sx, sy), bitmap_.At(x, y)));
      }
    }
  }

 private:
  explicit GdiPainter(Bitmap& bitmap) : Painter(bitmap.size()), bitmap_(bitmap) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bitmap.width();
    info.bmiHeader.biHeight = -bitmap.height();  // top-down, rows as the bitmap's
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, which is why Stage and Collect can step by the
    // bitmap's width.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    void* bits = nullptr;
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib_) return;
    old_bitmap_ = SelectObject(dc_, dib_);
    bits_ = static_cast<Pixel*>(bits);
  }

  // Premultiplied source over destination.
  static Pixel Over(Pixel src, Pixel dst) {
    const unsigned a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
      // Alpha is blended by the same formula as the colours. A source channel of 100 at alpha 128
      // over 200 gives 100 + (200 * 127 + 127) / 255 = 200. The clamp keeps an oversized sum from
      // spilling into the next channel.
      out |= static_cast<Pixel>(std::min(255u, s + (d * (255 - a) + 127) / 255)) << shift;
    }
    return out;
  }

  template <class Measure>
  static std::vector<INT> Advances(std::size_t count, int fit_width, Measure&& measure) {
    // The kit's metrics decide where text goes: glyphs wider than the kit's
    // width are pushed closer together to fit it.
    if (fit_width <= 0 || count == 0) return {};
    std::vector<INT> extents(count);
    SIZE size{};
    measure(extents.data(), &size);
    // A measured width of 0 also ends here, as fit_width is positive, so the division below never
    // meets zero.
    if (size.cx <= fit_width) return {};
    std::vector<INT> dx(count);
    int previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // Each extent is the text's width up to and including that character. Scaling these running
      // totals, not the single advances, keeps rounding errors from adding up: 10, 20, 30 squeezed
      // into 25 become 8, 16, 25, so the advances are 8, 8, 9.
      const int scaled = static_cast<int>(static_cast<long long>(extents[i]) * fit_width / size.cx);
      dx[i] = scaled - previous;
      previous = scaled;
    }
    return dx;
  }

  HFONT FontFor(const Font& font) {
    // The key holds every font field that is used below; one newly used there must join it, or two
    // different fonts would share a handle. The colour is set for each text instead.
    auto key = std::make_tuple(font.name, font.height, font.style, font.char_set);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    LOGFONTA lf{};
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the whole cell.
    lf.lfHeight = -font.height;
    lf.lfWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.style & kItalic) != 0;
    lf.lfUnderline = (font.style & kUnderline) != 0;
    lf.lfStrikeOut = (font.style & kStrikeOut) != 0;
    lf.lfCharSet = font.char_set == charsets::kSymbol ? SYMBOL_CHARSET : RUSSIAN_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    // A name too long for the field is cut and still terminated.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", font.name.c_str());
    HFONT made = CreateFontIndirectA(&lf);
    fonts_[key] = made;
    return made;
  }

  template <class F>
  void DrawThroughGdi(const Rect& clip, F&& draw) {
    Flush();
    Stage(clip);
    HRGN region = CreateRectRgn(clip.left, clip.top, clip.right(), clip.bottom());
    // GDI keeps its own copy of the region, so ours can be deleted afterwards. The clip matches
    // the staged area, as pixels drawn outside it would not be collected.
    SelectClipRgn(dc_, region);
    draw();
    SelectClipRgn(dc_, nullptr);
    DeleteObject(region);
    GdiFlush();
    Collect(clip);
  }

  // The bitmap's pixels of `area` into the DIB section, each marked untouched.
  void Stage(const Rect& area) {
    // GDI may batch its calls; pending ones must finish before the pixels are touched directly.
    GdiFlush();
    for (int y = area.top; y < area.bottom(); ++y) {
      const Pixel* from = bitmap_.data() + y * bitmap_.width();
      Pixel* to = bits_ + y * bitmap_.width();
      // The mark replaces the alpha only in this copy. Pixels nobody draws on are not copied back,
      // so the bitmap keeps their alpha.
      for (int x = area.left; x < area.right(); ++x) to[x] = (from[x] & 0x00FFFFFFu) | kUntouchedMark;
    }
  }

  // The pixels GDI drew on, opaque, back into the bitmap.
  void Collect(const Rect& area) {
    GdiFlush();
    for (int y = area.top; y < area.bottom(); ++y) {
      const Pixel* from = bits_ + y * bitmap_.width();
      Pixel* to = bitmap_.data() + y * bitmap_.width();
      for (int x = area.left; x < area.right(); ++x)
        if ((from[x] & 0xFF000000u) != kUntouchedMark) to[x] = from[x] | 0xFF000000u;
    }
  }

  Bitmap& bitmap_;
  HDC dc_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  // Memory of dib_, valid only as long as that is.
  Pixel* bits_ = nullptr;
  // True from NativeHandle until the next Flush.
  bool native_out_ = false;
  std::map<std::tuple<std::string, int, unsigned, int>, HFONT> fonts_;
};

}  // namespace

bool HasPaintingBackend() { return true; }

std::unique_ptr<Painter> CreateBitmapPainter(Bitmap& bitmap) {
  if (bitmap.empty()) return nullptr;
  return GdiPainter::Create(bitmap);
}

bool WritePng(const Bitmap& bitmap, const std::string& path) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4);
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const Pixel p = bitmap.At(x, y);
      rgba.insert(rgba.end(), {Unpremultiplied(p, 16), Unpremultiplied(p, 8), Unpremultiplied(p, 0),
                               static_cast<std::uint8_t>(AlphaOf(p))});
    }
  const std::string bytes = EncodePng(bitmap.width(), bitmap.height(), rgba);
  // Checked before the file is opened, so a failed encoding does not empty an existing file.
  if (bytes.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, since buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace roundup::kit
