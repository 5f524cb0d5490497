// htmDraw's entry: an HTML text in Windows-1251 drawn into a rectangle of a
// cairo context with litehtml. Nothing escapes it: a text the engine cannot
// take draws nothing, and the caller's context is left as it was given.
#include <dlfcn.h>

#include <string>

#include <cairo.h>
#include <litehtml/litehtml.h>

#include "base/win1251.h"
#include "htmdraw/cairo_container.h"
#include "htmdraw/master_stylesheet.h"
#include "roundup/htmdraw.h"

namespace roundup::htmdraw {
namespace {

// The folder of this library (where the module's fontconfig file lies).
std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

litehtml::context& MasterContext() {
  static litehtml::context context = [] {
    litehtml::context c;
    c.load_master_stylesheet(kMasterStylesheet);
    return c;
  }();
  return context;
}

void Draw(const char* html, cairo_t* cr, int left, int top, int right, int bottom) {
  const int width = right - left;
  const int height = bottom - top;
  if (!html || !cr || width <= 0 || height <= 0 || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
  static const std::string folder = OwnFolder();
  CairoContainer container(cr, width, height, folder);
  std::string utf8 = Cp1251ToUtf8(html);
  litehtml::document::ptr doc =
      litehtml::document::createFromUTF8(utf8.c_str(), &container, &MasterContext());
  if (!doc) return;
  doc->render(width);
  cairo_save(cr);
  cairo_rectangle(cr, left, top, width, height);
  cairo_clip(cr);
  litehtml::position clip(left, top, width, height);
  doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), left, top, &clip);
  cairo_restore(cr);
}

}  // namespace
}  // namespace roundup::htmdraw

extern "C" __attribute__((visibility("default"))) void DrawHTMLEx(const char* html, void*, void* dc,
                                                                   int32_t left, int32_t top,
                                                                   int32_t right, int32_t bottom) {
  try {
    roundup::htmdraw::Draw(html, static_cast<cairo_t*>(dc), left, top, right, bottom);
  } catch (...) {
    // The caller is someone else's window: a page that cannot be drawn stays blank.
  }
}
