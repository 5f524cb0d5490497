// The cairo backend: an ARGB32 image surface over the bitmap's pixels, text
// shaped by pango with the kit's fonts, PNG files written by cairo.
#include "ui/kit/paint_backend.h"

#ifdef ROUNDUP_CAIRO_PAINTER

#include <cairo.h>
#include <pango/pangocairo.h>

#include "platform/paths.h"
#include "ui/kit/pango_fonts.h"
#include "ui/kit/symbol_glyphs.h"

namespace roundup::kit {
namespace {

// Channels of 0 to 255 become 0.0 to 1.0, always opaque: 51 becomes 0.2.
void SetSource(cairo_t* cr, Color c) {
  cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// Clipping can only shrink the current clip, so callers save the context first and restore it
// afterwards.
void ClipToRect(cairo_t* cr, const Rect& clip) {
  cairo_rectangle(cr, clip.left, clip.top, clip.width, clip.height);
  cairo_clip(cr);
}

// A surface over the bitmap's own pixels (same layout, no copy).
cairo_surface_t* SurfaceOver(const Bitmap& bitmap) {
  // The surface borrows the pixels: the bitmap must outlive it and keep its size. The const is
  // cast away because cairo takes a writable pointer; the callers that pass a const bitmap use the
  // surface only as a source.
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<Pixel*>(bitmap.data())), CAIRO_FORMAT_ARGB32,
      bitmap.width(), bitmap.height(), bitmap.stride());
}

// Draws straight into the bitmap it was given, which must therefore outlive the painter. Each
// drawing method saves the context and restores it, so no clip, scale or colour leaks into the
// next one.
class CairoPainter final : public Painter {
 public:
  explicit CairoPainter(Bitmap& bitmap)
      : Painter(bitmap.size()),
        surface_(SurfaceOver(bitmap)),
        cr_(cairo_create(surface_)),
        pango_(CreateKitPangoContext(platform::FolderOf(platform::ModulePath()))) {
    // Fills keep hard edges; only the ellipse turns smoothing on, for itself.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  }
  ~CairoPainter() override {
    g_object_unref(pango_);
    cairo_destroy(cr_);
    // Flushing finishes any pending drawing, so the bitmap's memory is complete once the painter
    // is gone.
    cairo_surface_flush(surface_);
    cairo_surface_destroy(surface_);
  }

  // The context stays the painter's own and is valid only while the painter lives.
  void* NativeHandle() override { return cr_; }

 protected:
  void DeviceFill(const Rect& r, Color c) override {
    cairo_save(cr_);
    SetSource(cr_, c);
    cairo_rectangle(cr_, r.left, r.top, r.width, r.height);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  void DeviceEllipse(const Rect& r, Color pen, Color brush, const Rect& clip) override {
    // A width or height of 1 would give a scale of 0, which puts a cairo context into an error
    // state that stops all later drawing.
    if (r.width < 2 || r.height < 2) return;
    cairo_save(cr_);
    ClipToRect(cr_, clip);  // before the path: clipping consumes the current path
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    // The scale applies only while the path is built. It is undone before the stroke, or the pen
    // would be stretched along with the circle.
    cairo_save(cr_);
    cairo_translate(cr_, r.left + r.width / 2.0, r.top + r.height / 2.0);
    // One is taken off for the pen: a box 11 by 7 gives radii of 5 and 3, and half the pen's width
    // outside them just reaches the box's edges.
    cairo_scale(cr_, (r.width - 1) / 2.0, (r.height - 1) / 2.0);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * G_PI);
    cairo_restore(cr_);
    SetSource(cr_, brush);
    // Keeps the path, which the outline below still needs.
    cairo_fill_preserve(cr_);
    SetSource(cr_, pen);
    cairo_set_line_width(cr_, 1);
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }

  void DeviceText(Point at, int fit_width, std::string_view text, const Font& font, Color color,
                  const Rect& clip) override {
    std::string utf8 = DrawableText(font.name, font.char_set == charsets::kSymbol, text);
    cairo_save(cr_);
    ClipToRect(cr_, clip);
    PangoLayout* layout = pango_layout_new(pango_);
    PangoFontDescription* desc = DescribeFont(font);
    pango_layout_set_font_description(layout, desc);
    // The layout has its own copy of the description, so this one can go at once.
    pango_font_description_free(desc);
    if (font.style & (kUnderline | kStrikeOut)) {
      PangoAttrList* attrs = pango_attr_list_new();
      // An attribute without a range covers the whole text.
      if (font.style & kUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      if (font.style & kStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
      pango_layout_set_attributes(layout, attrs);
      pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    cairo_translate(cr_, at.x, at.y);
    // Measured under the plain translation (the shared context keeps the
    // matrix of the last update).
    pango_cairo_update_layout(cr_, layout);
    PangoRectangle logical;
    // A text measured at 120 pixels with a fit_width of 100 is drawn at five sixths of its width.
    // Narrower text is not stretched, and a fit_width of 0 or less turns the squeezing off.
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The kit's metrics decide where text goes: glyphs wider than the kit's
    // width are squeezed into it.
    // The layout keeps the positions it was measured with; the scale only
    // narrows what is drawn.
    if (fit_width > 0 && logical.width > fit_width)
      cairo_scale(cr_, static_cast<double>(fit_width) / logical.width, 1.0);
    SetSource(cr_, color);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
    cairo_restore(cr_);
  }

  void DeviceBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& clip) override {
    cairo_surface_t* source = SurfaceOver(bitmap);
    cairo_save(cr_);
    ClipToRect(cr_, clip);
    cairo_translate(cr_, dest.left, dest.top);
    // A bitmap of 16 by 16 in a destination of 32 by 48 is scaled by 2 across and 3 down.
    cairo_scale(cr_, static_cast<double>(dest.width) / bitmap.width(),
                static_cast<double>(dest.height) / bitmap.height());
    // Must follow the translation and scale, because cairo fixes a source to the transformation in
    // force when it is set.
    cairo_set_source_surface(cr_, source, 0, 0);
    // Enlarged pixels stay sharp blocks instead of blending with their neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(source);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoContext* pango_;
};

}  // namespace

bool HasPaintingBackend() { return true; }

std::unique_ptr<Painter> CreateBitmapPainter(Bitmap& bitmap) {
  // Callers must expect a null painter for a picture without pixels.
  if (bitmap.empty()) return nullptr;
  return std::make_unique<CairoPainter>(bitmap);
}

bool WritePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.empty()) return false;
  cairo_surface_t* surface = SurfaceOver(bitmap);
  // An unwritable path, like any other cairo error, comes back as false; the surface is released
  // either way.
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace roundup::kit

#endif
