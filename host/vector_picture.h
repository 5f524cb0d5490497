// A small picture made of rectangles, lines, polylines and texts, written as
// SVG (always) or PNG (where the build has cairo). The timeline draws into it
// once and either writer renders the same shapes; shapes may be grouped under
// an id, which the SVG keeps (<g id="...">). Host emulator only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace roundup::host {

struct Colour {
  double r = 0, g = 0, b = 0;
};

class VectorPicture {
 public:
  VectorPicture(double width, double height) : width_(width), height_(height) {}

  void BeginGroup(const std::string& id);
  void EndGroup();
  void Rect(double x, double y, double w, double h, Colour fill);
  void Line(double x1, double y1, double x2, double y2, Colour stroke, double width = 1);
  void Polyline(std::vector<std::pair<double, double>> points, Colour stroke, double width = 1.5);
  // Text with its baseline at y, starting at x (anchor "start") or centred ("middle").
  void Text(double x, double y, const std::string& utf8, double size = 11, Colour fill = {},
            bool centred = false);

  std::string Svg() const;
  // False with the reason when the build has no PNG writer or the file fails.
  bool WritePng(const std::string& path, std::string* error) const;
  static bool CanWritePng();

 private:
  enum class Kind { kBegin, kEnd, kRect, kLine, kPolyline, kText };
  struct Shape {
    Kind kind;
    std::vector<double> v;  // coordinates
    Colour colour;
    double width = 1;
    std::string text;  // group id or text
    bool centred = false;
  };
  double width_;
  double height_;
  std::vector<Shape> shapes_;
};

}  // namespace roundup::host
