// Elements that read the old presentational attributes the panel's templates
// use and that the HTML engine ignores: body's bgcolor, text/color and the
// four margins, font's face, color and size. They become styles of the
// element, below its own style attribute.
#pragma once

#include <memory>

#include <litehtml/litehtml.h>

namespace roundup::htmdraw {

// The element for `tag` when it has presentational attributes to map;
// nullptr leaves the element to the engine.
std::shared_ptr<litehtml::element> CreatePresentationalElement(
    const char* tag, const std::shared_ptr<litehtml::document>& doc);

}  // namespace roundup::htmdraw
