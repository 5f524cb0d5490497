/*
 * Turns presentational attributes of body and font into CSS text and hands it to litehtml. The
 * factory at the end makes the elements; their parse_attributes collects declarations through
 * Declare and adds them to the element's style before the base class reads its own attributes, so
 * that a style attribute, added later, wins.
 */
#include "htmdraw/presentational_elements.h"

#include <cctype>
#include <string>

#include <litehtml/litehtml.h>
#include <litehtml/el_body.h>
#include <litehtml/el_font.h>

namespace roundup::htmdraw {
namespace {

// Accepts plain digits only: "10" passes, while null, an empty value, "-5", "10px" and "50%" do
// not.
bool IsNumber(const char* v) {
  if (!v || !*v) return false;
  for (const char* p = v; *p; ++p)
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  return true;
}

// A CSS declaration from an attribute; values that could end the
// declaration early are dropped.
void Declare(std::string& css, const char* property, const char* value, const char* unit = "") {
  if (!value || !*value) return;
  // One such character drops the whole declaration, not just the rest: "red;margin:0" adds
  // nothing.
  for (const char* p = value; *p; ++p)
    if (*p == ';' || *p == '{' || *p == '}' || *p == '"' || *p == '\'') return;
  css += property;
  css += ':';
  css += value;
  css += unit;
  css += ';';
}

class Body final : public litehtml::el_body {
 public:
  using litehtml::el_body::el_body;
  void parse_attributes() override {
    std::string css;
    Declare(css, "background-color", get_attr("bgcolor"));
    Declare(css, "color", get_attr("text"));
    // Comes after text on purpose of order: when both attributes are present, the later
    // declaration replaces the earlier.
    Declare(css, "color", get_attr("color"));
    const char* margins[][2] = {{"topmargin", "margin-top"},
                                {"leftmargin", "margin-left"},
                                {"rightmargin", "margin-right"},
                                {"bottommargin", "margin-bottom"}};
    for (const auto& m : margins) {
      const char* v = get_attr(m[0]);
      // The attribute has no unit, so topmargin of 10 becomes "margin-top:10px;".
      if (IsNumber(v)) Declare(css, m[1], v, "px");
    }
    if (!css.empty()) m_style.add(css.c_str(), nullptr, this);
    litehtml::el_body::parse_attributes();
  }
};

class FontElement final : public litehtml::el_font {
 public:
  using litehtml::el_font::el_font;
  void parse_attributes() override {
    std::string css;
    Declare(css, "font-family", get_attr("face"));
    Declare(css, "color", get_attr("color"));
    static const char* const kSizes[] = {"x-small", "small", "medium", "large",
                                         "x-large", "xx-large", "48px"};
    const char* size = get_attr("size");
    // Takes exactly one digit from 1 to 7, so "3" picks index 2, medium; "+1" and "10" set no size
    // here. An empty value fails the first comparison, before its second character would be read.
    if (size && size[0] >= '1' && size[0] <= '7' && size[1] == 0)
      Declare(css, "font-size", kSizes[size[0] - '1']);
    if (!css.empty()) m_style.add(css.c_str(), nullptr, this);
    litehtml::el_font::parse_attributes();
  }
};

}  // namespace

// Tag names match in any letter case.
std::shared_ptr<litehtml::element> CreatePresentationalElement(
    const char* tag, const std::shared_ptr<litehtml::document>& doc) {
  if (!tag) return nullptr;
  if (litehtml::t_strcasecmp(tag, "body") == 0) return std::make_shared<Body>(doc);
  if (litehtml::t_strcasecmp(tag, "font") == 0) return std::make_shared<FontElement>(doc);
  return nullptr;
}

}  // namespace roundup::htmdraw
