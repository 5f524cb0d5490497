/*
 * Paints a form into a bitmap by recursion: RenderWindow draws the form and moves to its client
 * area, PaintChildren places and clips each visible child, and PaintControlTree paints that child
 * and descends again. Painter state is saved around each child, so offsets and clips nest without
 * reaching its siblings. The region is applied last, on the finished pixels.
 */
#include "ui/kit/window_renderer.h"

#include "ui/kit/form.h"
#include "ui/kit/paint_backend.h"
#include "ui/kit/painter.h"

namespace roundup::kit {
namespace {

void PaintChildren(Painter& painter, Control& parent) {
  std::vector<Control*> children = parent.ChildControls();
  // Pass 0 paints the graphic controls and pass 1 the window controls, so a window control covers
  // an overlapping graphic one whatever their order in the list.
  for (int pass = 0; pass < 2; ++pass) {
    const bool windows = pass == 1;
    for (Control* child : children) {
      if (!child->visible() || child->IsWindowControl() != windows) continue;
      PainterStateSaver saver(painter);
      painter.Translate(child->left(), child->top());
      painter.ClipTo({0, 0, child->width(), child->height()});
      PaintControlTree(painter, *child);
    }
  }
}

// Everything outside the union of the region's rectangles becomes transparent.
void ApplyRegion(Bitmap& picture, const std::vector<Rect>& region) {
  if (region.empty()) return;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      bool inside = false;
      for (const Rect& r : region) inside = inside || r.Contains({x, y});
      if (!inside) picture.Set(x, y, 0);
    }
}

}  // namespace

void PaintControlTree(Painter& painter, Control& control) {
  {
    // Scoped to Paint alone, so state the control changes is restored before the client offset is
    // applied.
    PainterStateSaver saver(painter);
    control.Paint(painter);
  }
  const int edge = control.ClientEdge();
  PainterStateSaver saver(painter);
  painter.Translate(edge, edge);
  painter.ClipTo(control.ClientRect());
  PaintChildren(painter, control);
}

Bitmap RenderWindow(Form& form) {
  if (!HasPaintingBackend() || form.width() <= 0 || form.height() <= 0) return {};
  Bitmap picture(form.width(), form.height());
  {
    // The painter lives only inside this block and is gone before ApplyRegion edits the pixels.
    std::unique_ptr<Painter> painter = CreateBitmapPainter(picture);
    if (!painter) return {};
    form.Paint(*painter);
    const int frame = form.FrameWidth();
    painter->Translate(frame, frame + form.CaptionHeight());
    painter->ClipTo(form.ClientRect());
    PaintChildren(*painter, form);
  }
  ApplyRegion(picture, form.region());
  return picture;
}

bool SaveWindowPicture(Form& form, const std::string& path) {
  Bitmap picture = RenderWindow(form);
  return !picture.empty() && WritePng(picture, path);
}

}  // namespace roundup::kit
