/*
 * Draws a message icon as one black-edged disc with a bold white sign centred on it. A name it
 * does not know, "asterisk" included, keeps the blue disc and "i".
 */
#include "ui/kit/system_icons.h"

#include "ui/kit/painter.h"

namespace roundup::kit {

void PaintSystemIcon(Painter& painter, const Rect& r, std::string_view name) {
  Color disc = kBlue;
  const char* sign = "i";
  if (name == "exclamation") {
    disc = Rgb(230, 180, 0);
    sign = "!";
  } else if (name == "hand") {
    disc = kRed;
    sign = "X";
  } else if (name == "question") {
    sign = "?";
  }
  painter.DrawEllipse(r.Inflate(-1, -1), kBlack, disc);
  Font f = MakeFont("Arial", r.height * 2 / 3, kBold, kWhite);
  painter.DrawText(r, sign, f, kWhite, kDrawCenter | kDrawVCenter | kDrawSingleLine);
}

}  // namespace roundup::kit
