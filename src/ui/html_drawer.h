// The information panel's drawing library: htmDraw beside the module, loaded
// by the module's start-up code and freed at unload, and its entry
// DrawHTMLEx (include/roundup/htmdraw.h). Used by the information panel and,
// to choose a library, by tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/kit/geometry.h"

namespace roundup {

// Loads htmDraw from the module's folder (htmDraw.dll / htmDraw.so); a
// missing library or entry leaves the drawer unavailable.
void LoadHtmlDrawer();
// Loads the library at `path` instead (tests); false when it or its entry is missing.
bool LoadHtmlDrawerFrom(const std::string& path);
// Frees the library; the drawer becomes unavailable.
void FreeHtmlDrawer();
bool HtmlDrawerAvailable();

// Calls DrawHTMLEx; false when the drawer is unavailable.
bool DrawHtml(std::string_view html, std::uintptr_t window, void* dc, const kit::Rect& rect);

}  // namespace roundup
