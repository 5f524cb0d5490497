#include "ui/kit/pango_fonts.h"

#ifdef ROUNDUP_CAIRO_PAINTER

#include <cstdio>

#include <dlfcn.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include "ui/kit/font.h"

namespace roundup::kit {
namespace {

// Our own configuration: only the fonts and rules the file names.
FcConfig* LoadProjectConfig(const std::string& folder) {
  std::string path = folder + kFontConfigFileName;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) std::fclose(f);
  else return nullptr;
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

// The text libraries keep process-wide state (gobject's type system from the
// moment it is loaded, fontconfig's configuration, pango's and freetype's
// fonts) that they never give back. They stay loaded when this library is
// unloaded, so that loading it again neither leaks that state nor builds it
// anew. Only libraries that are already loaded are marked; nothing new is
// loaded.
void KeepTextLibrariesLoaded() {
  for (const char* name : {"libfontconfig.so.1", "libfreetype.so.6", "libharfbuzz.so.0",
                           "libpango-1.0.so.0", "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0",
                           "libcairo.so.2", "libpixman-1.so.0", "libglib-2.0.so.0",
                           "libgobject-2.0.so.0", "libfribidi.so.0", "libexpat.so.1"})
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Marked as soon as this library is loaded.
const bool g_text_libraries_kept = (KeepTextLibrariesLoaded(), true);

class FontMapHolder {
 public:
  explicit FontMapHolder(const std::string& folder)
      : map_(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)) {
    if (!map_) map_ = pango_cairo_font_map_new();
    if (FcConfig* config = LoadProjectConfig(folder); config && PANGO_IS_FC_FONT_MAP(map_)) {
      pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_), config);
      FcConfigDestroy(config);  // the font map holds its own reference
    }
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map_), 96.0);
  }
  ~FontMapHolder() { g_object_unref(map_); }
  FontMapHolder(const FontMapHolder&) = delete;
  FontMapHolder& operator=(const FontMapHolder&) = delete;
  PangoFontMap* map() const { return map_; }

 private:
  PangoFontMap* map_;
};

}  // namespace

PangoContext* CreateKitPangoContext(const std::string& folder) {
  static FontMapHolder holder(folder);
  PangoContext* context = pango_font_map_create_context(holder.map());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, 96.0);
  return context;
}

PangoFontDescription* DescribeFont(const Font& font) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.name.empty() ? "MS Sans Serif" : font.name.c_str());
  pango_font_description_set_absolute_size(desc, static_cast<double>(font.height > 0 ? font.height : 1) *
                                                     PANGO_SCALE);
  pango_font_description_set_weight(desc, font.bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, (font.style & kItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

}  // namespace roundup::kit

#endif
