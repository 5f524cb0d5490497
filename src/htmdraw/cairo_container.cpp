/*
 * Answers the layout and paint calls of litehtml with pango and cairo. The engine gets a handle
 * from create_font and passes it back for measuring and drawing; both go through LayoutFor, so a
 * word is drawn from the same layout settings it was measured with. Clips are only recorded as the
 * engine sets and removes them. Each paint method applies them anew in BeginDraw and must end with
 * cairo_restore, which leaves the caller's context without leftover clips or colours.
 */
#include "htmdraw/cairo_container.h"

#include <algorithm>

#include "htmdraw/presentational_elements.h"
#include "ui/kit/pango_fonts.h"

namespace roundup::htmdraw {

// What a font handle points to. The engine holds it from create_font to delete_font. The two
// decorations stand beside the description because pango takes them as layout attributes, not as
// part of a font.
struct CairoContainer::Font {
  PangoFontDescription* description = nullptr;
  bool underline = false;
  bool strike = false;
};

namespace {

// Cairo wants channels from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
void SetSource(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// A face list as CSS writes it ("serif", 'Times New Roman', tahoma) for pango:
// commas between names, no quotes.
std::string FamilyList(const char* face) {
  std::string out;
  for (const char* p = face ? face : ""; *p; ++p)
    if (*p != '"' && *p != '\'') out += *p;
  // A null face, an empty one and one made only of quotes all end here.
  return out.empty() ? std::string("Times New Roman") : out;
}

}  // namespace

// The cairo context is borrowed without taking a reference, so it must outlive the container. The
// pango context belongs to the container and is released in the destructor.
CairoContainer::CairoContainer(cairo_t* cr, int width, int height, const std::string& font_folder)
    : cr_(cr), width_(width), height_(height), pango_(kit::CreateKitPangoContext(font_folder)) {}

CairoContainer::~CairoContainer() { g_object_unref(pango_); }

litehtml::uint_ptr CairoContainer::create_font(const litehtml::tchar_t* face, int size, int weight,
                                               litehtml::font_style italic, unsigned int decoration,
                                               litehtml::font_metrics* fm) {
  auto* font = new Font;
  font->description = pango_font_description_new();
  pango_font_description_set_family(font->description, FamilyList(face).c_str());
  // An absolute size is in pixels times PANGO_SCALE, so no screen resolution enters: 16 becomes
  // 16384. The floor of 1 keeps a zero or negative size from reaching pango.
  pango_font_description_set_absolute_size(font->description, std::max(1, size) * PANGO_SCALE);
  // CSS weights and pango's share one scale, so 400 and 700 pass unchanged; the clamp keeps the
  // cast within it.
  pango_font_description_set_weight(font->description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
  pango_font_description_set_style(font->description, italic == litehtml::fontStyleItalic
                                                          ? PANGO_STYLE_ITALIC
                                                          : PANGO_STYLE_NORMAL);
  font->underline = (decoration & litehtml::font_decoration_underline) != 0;
  font->strike = (decoration & litehtml::font_decoration_linethrough) != 0;
  if (fm) {
    PangoFontMetrics* metrics = pango_context_get_metrics(pango_, font->description, nullptr);
    fm->ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
    fm->descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
    // The sum of the rounded parts, not a rounded sum: 14.2 and 3.3 give 15 + 4 = 19, so neither
    // part is cut off.
    fm->height = fm->ascent + fm->descent;
    pango_font_metrics_unref(metrics);
    PangoLayout* x = LayoutFor(*font, "x");
    PangoRectangle ink;
    pango_layout_get_pixel_extents(x, &ink, nullptr);
    g_object_unref(x);
    // A font whose x leaves no ink gets half the ascent instead.
    fm->x_height = ink.height > 0 ? ink.height : fm->ascent / 2;
    // Spaces need drawing only when decorated; otherwise the line under or through the text would
    // break between words.
    fm->draw_spaces = font->underline || font->strike;
  }
  return reinterpret_cast<litehtml::uint_ptr>(font);
}

// Ends the life of a handle made by create_font; it must not be used afterwards. A zero handle is
// ignored.
void CairoContainer::delete_font(litehtml::uint_ptr handle) {
  auto* font = reinterpret_cast<Font*>(handle);
  if (!font) return;
  pango_font_description_free(font->description);
  delete font;
}

// Builds a new layout for each call, which the caller must release with g_object_unref. Null text
// is laid out as an empty string.
PangoLayout* CairoContainer::LayoutFor(const Font& font, const char* text) const {
  PangoLayout* layout = pango_layout_new(pango_);
  pango_layout_set_font_description(layout, font.description);
  if (font.underline || font.strike) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.strike) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, so this one can go at once.
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text ? text : "", -1);
  return layout;
}

int CairoContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
  auto* font = reinterpret_cast<Font*>(handle);
  if (!font) return 0;
  PangoLayout* layout = LayoutFor(*font, text);
  PangoRectangle logical;
  // The logical width counts the advance of spaces; the ink width would make a space zero wide and
  // run words together.
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return logical.width;
}

// Every call needs a matching cairo_restore. Cairo intersects each new clip with the former ones:
// spans 0 to 100 and 50 to 150 leave 50 to 100, so nested clips can only narrow the area.
void CairoContainer::BeginDraw() const {
  cairo_save(cr_);
  for (const litehtml::position& clip : clips_) {
    cairo_rectangle(cr_, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr_);
  }
}

void CairoContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text,
                               litehtml::uint_ptr handle, litehtml::web_color color,
                               const litehtml::position& pos) {
  auto* font = reinterpret_cast<Font*>(handle);
  if (!font || !text) return;
  BeginDraw();
  PangoLayout* layout = LayoutFor(*font, text);
  // The position is the top left corner of the layout, not its baseline.
  cairo_move_to(cr_, pos.x, pos.y);
  pango_cairo_update_layout(cr_, layout);
  SetSource(cr_, color);
  pango_cairo_show_layout(cr_, layout);
  g_object_unref(layout);
  cairo_restore(cr_);
}

// Integer division drops the fraction: 12 pt gives 16 px, 10 pt gives 13.
int CairoContainer::pt_to_px(int pt) const { return pt * 96 / 72; }
int CairoContainer::get_default_font_size() const { return 16; }
const litehtml::tchar_t* CairoContainer::get_default_font_name() const { return "Times New Roman"; }

void CairoContainer::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
  const litehtml::position& p = marker.pos;
  if (p.width <= 0 || p.height <= 0) return;
  BeginDraw();
  SetSource(cr_, marker.color);
  switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
      // The radius is half a pixel short so that the one pixel stroke stays inside the box: a
      // width of 6 gives radius 2.5, and the stroke reaches from 2 to 3.
      cairo_arc(cr_, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0 - 0.5, 0, 2 * G_PI);
      cairo_set_line_width(cr_, 1);
      cairo_stroke(cr_);
      break;
    case litehtml::list_style_type_square:
      cairo_rectangle(cr_, p.x, p.y, p.width, p.height);
      cairo_fill(cr_);
      break;
    // Any other marker type is painted as a filled disc.
    default:
      cairo_arc(cr_, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0, 0, 2 * G_PI);
      cairo_fill(cr_);
      break;
  }
  cairo_restore(cr_);
}

// Shared by backgrounds and borders. Transparent colours and empty boxes return before the context
// is saved, so the early exit needs no restore.
void CairoContainer::FillBox(const litehtml::position& box, const litehtml::web_color& color) const {
  if (color.alpha == 0 || box.width <= 0 || box.height <= 0) return;
  BeginDraw();
  SetSource(cr_, color);
  cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void CairoContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
  FillBox(bg.clip_box, bg.color);
}

void CairoContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& b,
                                  const litehtml::position& p, bool) {
  // A visible side is painted as a solid bar whatever its line style. The bars lie inside the box:
  // with a bottom edge at 60 and a width of 2, the lower bar starts at 58. Left and right come
  // last and cover the corners.
  auto visible = [](const litehtml::border& side) {
    return side.width > 0 && side.style != litehtml::border_style_none &&
           side.style != litehtml::border_style_hidden;
  };
  if (visible(b.top)) FillBox({p.x, p.y, p.width, b.top.width}, b.top.color);
  if (visible(b.bottom)) FillBox({p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width}, b.bottom.color);
  if (visible(b.left)) FillBox({p.x, p.y, b.left.width, p.height}, b.left.color);
  if (visible(b.right)) FillBox({p.right() - b.right.width, p.y, b.right.width, p.height}, b.right.color);
}

// Only upper and lower case are handled; for other transforms the text stays as it is. GLib
// returns a new string, which is copied and then freed.
void CairoContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  gchar* changed = nullptr;
  if (tt == litehtml::text_transform_uppercase) changed = g_utf8_strup(text.c_str(), -1);
  else if (tt == litehtml::text_transform_lowercase) changed = g_utf8_strdown(text.c_str(), -1);
  if (!changed) return;
  text = changed;
  g_free(changed);
}

// Takes effect at the next BeginDraw. Corner radii are not used: the clip is the plain rectangle.
void CairoContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                              bool) {
  clips_.push_back(pos);
}

void CairoContainer::del_clip() {
  // Popping an empty vector is undefined, so a surplus call does nothing.
  if (!clips_.empty()) clips_.pop_back();
}

// The page starts at 0, 0 here; its place on the caller's surface comes in only when the document
// is drawn.
void CairoContainer::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, width_, height_);
}

std::shared_ptr<litehtml::element> CairoContainer::create_element(
    const litehtml::tchar_t* tag, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>& doc) {
  return CreatePresentationalElement(tag, doc);
}

// Width and height follow the page, while the device values are constants, so media queries do not
// depend on the real screen. The resolution of 96 agrees with pt_to_px.
void CairoContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = width_;
  media.height = height_;
  media.device_width = 1280;
  media.device_height = 1024;
  media.color = 8;
  media.color_index = 256;
  media.monochrome = 0;
  media.resolution = 96;
}

void CairoContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "ru";
  culture.clear();
}

}  // namespace roundup::htmdraw
