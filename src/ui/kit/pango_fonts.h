// The fonts of the cairo backend: one pango font map over the project's own
// fontconfig file (roundup-fonts.conf beside the library that draws), so
// that the same faces, antialiasing and hinting are used on every machine,
// and the font description of a kit font. Only the cairo backend and htmDraw
// use it.
#pragma once

#ifdef ROUNDUP_CAIRO_PAINTER

#include <string>

#include <pango/pangocairo.h>

namespace roundup::kit {

struct Font;

// The file name of the fontconfig file looked up beside the module.
inline constexpr const char* kFontConfigFileName = "roundup-fonts.conf";

// A pango context with the kit's fixed rendering options (greyscale
// antialiasing, no hinting, 96 dots per inch) over the library's font map:
// made at the first call from the fontconfig file in `folder` (the system's
// fonts when it is missing) and kept until the library is unloaded. Caller
// unrefs the context.
PangoContext* CreateKitPangoContext(const std::string& folder);

// The description of a kit font (the face name as given: the fontconfig file
// maps it); caller frees.
PangoFontDescription* DescribeFont(const Font& font);

}  // namespace roundup::kit

#endif
