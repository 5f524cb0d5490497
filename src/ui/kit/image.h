// An image: a picture of its own size whose canvas records what the window
// draws into it (the information panel, the coloured phone list) and, where
// the build has a painting backend, draws it into a real raster picture; the
// canvas's handle is then the backend's drawing context (a cairo_t*).
#pragma once

#include <memory>

#include "ui/kit/bitmap.h"
#include "ui/kit/canvas.h"
#include "ui/kit/control.h"

namespace roundup::kit {

class Image : public Control {
 public:
  Image();
  ~Image() override;
  std::string_view Kind() const override { return "Image"; }

  const Size& picture_size() const { return picture_size_; }
  // Resizing the picture starts it blank (transparent).
  void SetPictureSize(int width, int height);
  // The raster picture (empty without a painting backend).
  const Bitmap& picture() const { return picture_; }
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  bool stretch() const { return stretch_; }
  void SetStretch(bool on) { stretch_ = on; }
  // Counts the repaints the window asked for.
  void Repaint() { ++repaint_count_; }
  int repaint_count() const { return repaint_count_; }

  void Paint(Painter& painter) override;

  void Describe(DumpEntry& entry) const override {
    Control::Describe(entry);
    std::string picture = Numbered("picture=", picture_size_.width);
    picture += 'x';
    picture += std::to_string(picture_size_.height);
    entry.attributes.push_back(picture);
    for (std::string& line : canvas_.Describe()) entry.details.push_back(std::move(line));
  }

 private:
  Size picture_size_;
  Bitmap picture_;
  std::unique_ptr<Painter> picture_painter_;  // draws into picture_
  Canvas canvas_;
  bool stretch_ = false;
  int repaint_count_ = 0;
};

}  // namespace roundup::kit
