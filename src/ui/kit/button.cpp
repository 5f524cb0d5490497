/*
 * Handles a button's click, the blank key, its description and its painting. The blank key goes
 * through Click, and a click hands any nonzero modal result to the form.
 */
#include "ui/kit/button.h"

#include "ui/kit/control_painting.h"

#include "ui/kit/form.h"

namespace roundup::kit {

void Button::click_event() {
  if (!enabled()) return;
  Control::click_event();
  // Read after the click handling above, so a handler can still set or clear the result for this
  // very click.
  if (modal_result_ != 0) {
    if (Form* f = form()) f->SetModalResult(modal_result_);
  }
}

void Button::DefaultKeyPress(char ch) {
  if (ch == ' ') Click();
}

void Button::Describe(DumpEntry& entry) const {
  WinControl::Describe(entry);
  if (default_) entry.attributes.push_back("default");
  if (cancel_) entry.attributes.push_back("cancel");
  if (modal_result_ != 0) entry.attributes.push_back(Numbered("result=", modal_result_));
}

}  // namespace roundup::kit

namespace roundup::kit {

void Button::Paint(Painter& painter) {
  Rect r{0, 0, width(), height()};
  painter.FillRect(r, color());
  const bool framed = default_ || Focused();
  if (framed) {
    painter.DrawRect(r, kBlack);
    // The black frame takes the outermost pixel, so everything else moves in by one.
    r = r.Inflate(-1, -1);
  }
  painter.DrawRect(r, kBevelDarkShadow);
  // One pixel short at the right and bottom, which leaves the dark outline visible there.
  painter.DrawBevel(Rect{r.left, r.top, r.width - 1, r.height - 1}, true);
  painter.DrawCaption(r, caption(), font(), TextColorOf(*this),
                      kDrawCenter | kDrawVCenter | kDrawSingleLine);
  if (Focused()) painter.DrawFocusRect(r.Inflate(-3, -3));
}

}  // namespace roundup::kit
