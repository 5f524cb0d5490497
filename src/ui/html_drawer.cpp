/*
 * Keeps one shared library handle and its drawing entry: loading sets both, freeing clears both,
 * and drawing goes through the entry when it is set. LoadHtmlDrawer only builds a path and hands
 * it to LoadHtmlDrawerFrom. That function first frees whatever was loaded before, so a failed load
 * leaves no drawer at all, not the earlier one.
 */
#include "ui/html_drawer.h"

#include "platform/library.h"
#include "platform/paths.h"
#include "roundup/htmdraw.h"

namespace roundup {
namespace {

struct Drawer {
  platform::LibraryHandle library = nullptr;
  DrawHTMLExFunction draw = nullptr;
};

Drawer& TheDrawer() {
  static Drawer drawer;
  return drawer;
}

}  // namespace

bool LoadHtmlDrawerFrom(const std::string& path) {
  FreeHtmlDrawer();
  Drawer& d = TheDrawer();
  d.library = platform::LoadLibraryFile(path);
  if (!d.library) return false;
  d.draw = reinterpret_cast<DrawHTMLExFunction>(platform::FindSymbol(d.library, "DrawHTMLEx"));
  if (!d.draw) {
    FreeHtmlDrawer();
    return false;
  }
  return true;
}

void LoadHtmlDrawer() {
  // The module's own folder, never the host's: a full path, so the system's
  // search order plays no part.
  std::string module = platform::ModulePath();
  if (module.empty()) return;
  LoadHtmlDrawerFrom(platform::FolderOf(module) + platform::LibraryFileName("htmDraw"));
}

void FreeHtmlDrawer() {
  Drawer& d = TheDrawer();
  // The entry points into the library's code, so it is cleared before the library goes. With
  // nothing loaded, the call has no effect.
  d.draw = nullptr;
  if (d.library) platform::FreeLibraryFile(d.library);
  d.library = nullptr;
}

bool HtmlDrawerAvailable() { return TheDrawer().draw != nullptr; }

bool DrawHtml(std::string_view html, std::uintptr_t window, void* dc, const kit::Rect& rect) {
  DrawHTMLExFunction draw = TheDrawer().draw;
  if (!draw) return false;
  std::string text(html);  // zero-terminated
  draw(text.c_str(), reinterpret_cast<void*>(window), dc, rect.left, rect.top, rect.right(),
       rect.bottom());
  return true;
}

}  // namespace roundup
