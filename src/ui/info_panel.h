// The information panel of the order windows: the account text drawn as HTML
// by the drawing library into an image, or an error text when there is no
// library. The standard and conference windows call DrawInfoPanel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/kit/geometry.h"

namespace roundup {

namespace kit {
class Image;
}

// The text the panel shows when the drawing library is missing.
inline constexpr std::string_view kNoHtmlDrawerText = "Error:htmDraw.dll do not found!!!";

// The HTML drawn for a text: the trimmed text itself when it holds "</body>";
// otherwise a yellow page whose bold lines are the text's lines, trimmed, with
// "&", "<" and ">" written as entities.
std::string InfoPanelHtml(std::string_view text);

// The rectangle drawn into for an image of the given size: three pixels
// beyond its top-left corner, ten and fifteen beyond its right and bottom.
kit::Rect InfoPanelRect(const kit::Size& image);

// Draws `text` into the image: the picture is made 10 pixels wider and 15
// higher than the image, DrawHTMLEx draws the HTML into InfoPanelRect (the
// error text with the canvas's font when the library is missing), and the
// image is repainted. `window` is the handle of the window that shows it.
// Without a picture to draw into (a build without a painting backend) the
// library is not called.
void DrawInfoPanel(kit::Image& image, std::string_view text, std::uintptr_t window);

}  // namespace roundup
