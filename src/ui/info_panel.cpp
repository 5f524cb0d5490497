/*
 * Turns a text into an HTML page and draws it into an image's picture through the loaded drawing
 * library. DrawInfoPanel builds the page, enlarges the picture, then takes the canvas handle and
 * draws; without a library it writes a fixed error text with the image's font instead. Either way
 * it ends with a repaint.
 */
#include "ui/info_panel.h"

#include "ui/html_drawer.h"
#include "ui/kit/image.h"
#include "ui/kit/memo.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// Plain text as HTML text: a refusal holding "<" or "&" stays what it says.
void AppendEscaped(std::string& html, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      default: html += c; break;
    }
  }
}

}  // namespace

std::string InfoPanelHtml(std::string_view text) {
  std::string_view trimmed = TrimText(text);
  // The match is case-sensitive: a text ending in "</BODY>" is taken as plain text and its tags
  // are escaped.
  if (!trimmed.empty() && trimmed.find("</body>") != std::string_view::npos) return std::string(trimmed);
  std::string html =
      "<body scroll=\"no\" color=\"black\" bgcolor=\"#FFFFC0\" "
      "style=\"scrollbar-3dlight-color:#FFFFC0;scrollbar-arrow-color:#FFFFC0;"
      "scrollbar-base-color:#FFFFC0;scrollbar-darkshadow-color:#FFFFC0;"
      "scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;"
      "scrollbar-shadow-color:#FFFFC0;\"  topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" "
      "bottommargin=\"0\"><font face=\"serif,tahoma\"><b>";
  // A line "a<b" followed by a line " c " adds "a&lt;b<br>c<br>".
  for (const std::string& line : kit::SplitTextLines(trimmed)) {
    AppendEscaped(html, TrimText(line));
    html += "<br>";
  }
  html += "</b></font></body>";
  return html;
}

kit::Rect InfoPanelRect(const kit::Size& image) {
  // An image of 100 by 50 gives the edges -3, -3, 110 and 65.
  return kit::Rect::FromEdges(-3, -3, image.width + 10, image.height + 15);
}

void DrawInfoPanel(kit::Image& image, std::string_view text, std::uintptr_t window) {
  const std::string html = InfoPanelHtml(text);
  image.SetPictureSize(image.width() + 10, image.height() + 15);
  const kit::Rect rect = InfoPanelRect({image.width(), image.height()});
  kit::Canvas& canvas = image.canvas();
  void* dc = reinterpret_cast<void*>(canvas.handle());
  if (!HtmlDrawerAvailable()) {
    canvas.font = image.font();
    canvas.TextIn(rect, kNoHtmlDrawerText, kit::kDrawLeft);
  } else if (dc) {
    // Never a null context: a library would draw through it unchecked.
    DrawHtml(html, window, dc, rect);
  }
  image.Repaint();
}

}  // namespace roundup
