/*
 * Records drawing calls as a flat list of shapes and replays that list in order, so a later shape
 * covers an earlier one. Each drawing method only appends; nothing is rendered until Svg or
 * WritePng walks the list, and neither changes it, so both can be called on the same picture. The
 * meaning of a shape's number vector depends on its kind, so the method that fills it and both
 * writers must agree on the layout.
 */
#include "host/vector_picture.h"

#include <cstdio>

#ifdef ROUNDUP_HOST_CAIRO
#include <cairo.h>
#endif

namespace roundup::host {
namespace {

// Rounds to one decimal, so SVG coordinates, sizes and stroke widths move in steps of a tenth,
// while the PNG writer uses the unrounded doubles.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string Hex(Colour c) {
  // Clamps to the range 0 to 1 before scaling, which keeps each channel at two hex digits. Adding
  // 0.5 rounds to nearest: 0.5 becomes 127.5, then 128, written as 80.
  auto byte = [](double v) { return static_cast<int>(v < 0 ? 0 : v > 1 ? 255 : v * 255 + 0.5); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Serves both attribute values and element content, which is why the double quote is replaced
// along with the markup characters.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

}  // namespace

// Groups are not checked for balance: each BeginGroup needs a matching EndGroup, or the SVG's <g>
// elements do not nest properly.
void VectorPicture::BeginGroup(const std::string& id) { shapes_.push_back({Kind::kBegin, {}, {}, 1, id}); }
void VectorPicture::EndGroup() { shapes_.push_back({Kind::kEnd, {}, {}, 1, {}}); }

void VectorPicture::Rect(double x, double y, double w, double h, Colour fill) {
  shapes_.push_back({Kind::kRect, {x, y, w, h}, fill, 1, {}});
}

void VectorPicture::Line(double x1, double y1, double x2, double y2, Colour stroke, double width) {
  shapes_.push_back({Kind::kLine, {x1, y1, x2, y2}, stroke, width, {}});
}

// The pairs are flattened to x, y, x, y, the same layout as a line's two end points, so the PNG
// writer can draw both kinds with one loop.
void VectorPicture::Polyline(std::vector<std::pair<double, double>> points, Colour stroke, double width) {
  Shape s{Kind::kPolyline, {}, stroke, width, {}};
  for (const auto& [x, y] : points) {
    s.v.push_back(x);
    s.v.push_back(y);
  }
  shapes_.push_back(std::move(s));
}

// The third number is the font size, not a coordinate; both writers read it from v[2].
void VectorPicture::Text(double x, double y, const std::string& utf8, double size, Colour fill,
                         bool centred) {
  shapes_.push_back({Kind::kText, {x, y, size}, fill, 1, utf8, centred});
}

std::string VectorPicture::Svg() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Number(width_) + "\" height=\"" + Number(height_) + "\" viewBox=\"0 0 " + Number(width_) +
                    " " + Number(height_) + "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  // The white background comes before the shapes so that it lies beneath them, matching the page
  // the PNG writer paints.
  out += "<rect x=\"0\" y=\"0\" width=\"" + Number(width_) + "\" height=\"" + Number(height_) +
         "\" fill=\"#ffffff\"/>\n";
  for (const Shape& s : shapes_) {
    switch (s.kind) {
      case Kind::kBegin: out += "<g id=\"" + Escaped(s.text) + "\">\n"; break;
      case Kind::kEnd: out += "</g>\n"; break;
      case Kind::kRect:
        out += "<rect x=\"" + Number(s.v[0]) + "\" y=\"" + Number(s.v[1]) + "\" width=\"" + Number(s.v[2]) +
               "\" height=\"" + Number(s.v[3]) + "\" fill=\"" + Hex(s.colour) + "\"/>\n";
        break;
      case Kind::kLine:
        out += "<line x1=\"" + Number(s.v[0]) + "\" y1=\"" + Number(s.v[1]) + "\" x2=\"" + Number(s.v[2]) +
               "\" y2=\"" + Number(s.v[3]) + "\" stroke=\"" + Hex(s.colour) + "\" stroke-width=\"" +
               Number(s.width) + "\"/>\n";
        break;
      case Kind::kPolyline: {
        // An SVG polyline is filled with black by default, so the fill has to be switched off to
        // leave just the stroke.
        out += "<polyline fill=\"none\" stroke=\"" + Hex(s.colour) + "\" stroke-width=\"" + Number(s.width) +
               "\" points=\"";
        // Steps through the pairs and puts a space before all but the first. Testing i + 1 keeps
        // an empty list from being read.
        for (std::size_t i = 0; i + 1 < s.v.size(); i += 2)
          out += (i ? " " : "") + Number(s.v[i]) + "," + Number(s.v[i + 1]);
        out += "\"/>\n";
        break;
      }
      case Kind::kText:
        out += "<text x=\"" + Number(s.v[0]) + "\" y=\"" + Number(s.v[1]) + "\" font-size=\"" + Number(s.v[2]) +
               "\" fill=\"" + Hex(s.colour) + "\"" + (s.centred ? " text-anchor=\"middle\"" : "") + ">" +
               Escaped(s.text) + "</text>\n";
        break;
    }
  }
  return out + "</svg>\n";
}

#ifdef ROUNDUP_HOST_CAIRO
bool VectorPicture::CanWritePng() { return true; }

bool VectorPicture::WritePng(const std::string& path, std::string* error) const {
  // The picture size is cut to whole pixels, so a width of 640.8 gives 640.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width_),
                                                        static_cast<int>(height_));
  cairo_t* cr = cairo_create(surface);
  // A new image surface starts with zeroed pixels, which is black in this format, so it is painted
  // white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const Shape& s : shapes_) {
    cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
    switch (s.kind) {
      // Groups have no counterpart in a bitmap and draw nothing.
      case Kind::kBegin:
      case Kind::kEnd: break;
      case Kind::kRect:
        cairo_rectangle(cr, s.v[0], s.v[1], s.v[2], s.v[3]);
        cairo_fill(cr);
        break;
      case Kind::kLine:
      case Kind::kPolyline:
        cairo_set_line_width(cr, s.width);
        // The first pair moves the pen and later pairs draw to it. The stroke afterwards clears
        // the path, so the next shape does not continue from this one.
        for (std::size_t i = 0; i + 1 < s.v.size(); i += 2)
          (i ? cairo_line_to : cairo_move_to)(cr, s.v[i], s.v[i + 1]);
        cairo_stroke(cr);
        break;
      case Kind::kText: {
        cairo_set_font_size(cr, s.v[2]);
        double x = s.v[0];
        // Cairo draws from the left end of the baseline, so centring moves x back by half the
        // advance: an advance of 40 at x 100 starts at 80. The font size must be set before
        // measuring.
        if (s.centred) {
          cairo_text_extents_t e;
          cairo_text_extents(cr, s.text.c_str(), &e);
          x -= e.x_advance / 2;
        }
        cairo_move_to(cr, x, s.v[1]);
        cairo_show_text(cr, s.text.c_str());
        break;
      }
    }
  }
  cairo_destroy(cr);
  // If the surface could not be created, cairo returns an error surface instead of null, and its
  // status comes out here. The surface must live until the file is written.
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
#else
// Lets a caller find out that PNG is not available before it tries to write one.
bool VectorPicture::CanWritePng() { return false; }

bool VectorPicture::WritePng(const std::string& path, std::string* error) const {
  *error = "this build writes no PNG (no cairo); write " + path + " as .svg instead";
  return false;
}
#endif

}  // namespace roundup::host
