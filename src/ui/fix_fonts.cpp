/*
 * Walks a control tree on screens that are not at 96 dots per inch, replacing the bitmap face and
 * optionally shrinking fonts. Parents are changed before their children, which is why a child that
 * follows its parent's font must not be shrunk again.
 */
#include "ui/fix_fonts.h"

#include "ui/kit/edit.h"
#include "ui/kit/rich_edit.h"
#include "ui/kit/screen.h"

namespace roundup {
namespace {

void Adjust(kit::Control& control, const kit::Control& root, bool shrink) {
  const bool edit = dynamic_cast<kit::Edit*>(&control) || dynamic_cast<kit::RichEdit*>(&control);
  // A child that follows its parent's font already took the parent's change.
  const bool own_font = !control.parent_font() || control.parent_control() == &root;
  kit::Font font = control.font();
  bool changed = false;
  if (font.name == "MS Sans Serif") {
    font.name = "Arial";
    changed = true;
  }
  // The root itself is skipped, so its direct children count as having their own font; 12 points
  // become 10, while 9 stay 9.
  if (shrink && &control != &root && !edit && own_font && font.size() > 9) {
    font.SetSize(font.size() - 2);
    changed = true;
  }
  if (changed) control.SetFont(font);
  for (kit::Control* child : control.ChildControls()) Adjust(*child, root, shrink);
}

}  // namespace

void FixFonts(kit::Control& control, bool shrink) {
  if (kit::Screen::PixelsPerInch() == 96) return;
  Adjust(control, control, shrink);
}

}  // namespace roundup
