// htmDraw's document container: what the HTML engine asks of its host,
// answered with cairo and pango (fonts and metrics, text, backgrounds,
// borders, list markers, clipping), for one page drawn into a rectangle of a
// cairo context. No images, links or imported stylesheets are fetched.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>
#include <litehtml/litehtml.h>
#include <pango/pangocairo.h>

namespace roundup::htmdraw {

class CairoContainer final : public litehtml::document_container {
 public:
  // Draws into `cr`; the page is `width` by `height` pixels. `font_folder`
  // holds the fontconfig file.
  CairoContainer(cairo_t* cr, int width, int height, const std::string& font_folder);
  ~CairoContainer();
  CairoContainer(const CairoContainer&) = delete;
  CairoContainer& operator=(const CairoContainer&) = delete;

  litehtml::uint_ptr create_font(const litehtml::tchar_t* face, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
    sz.width = sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring&, litehtml::tstring&) override {
    text.clear();
  }
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font;
  PangoLayout* LayoutFor(const Font& font, const char* text) const;
  // Saves the context and applies the clips litehtml has set.
  void BeginDraw() const;
  void FillBox(const litehtml::position& box, const litehtml::web_color& color) const;

  cairo_t* cr_;
  int width_;
  int height_;
  PangoContext* pango_;
  std::vector<litehtml::position> clips_;
};

}  // namespace roundup::htmdraw
