// Decodes a record field by field with the catalogue's layouts: the fields a
// side filled (the asking side's before the exchange, the answering side's
// after it), each as "name = value" with texts converted to UTF-8. Used by the
// transcript. Host emulator only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/layout.h"

namespace roundup::host {

// Lines describing the fields of `layout` filled by `side` (kAsk or kAnswer;
// kBoth fields are shown on either) in `bytes`.
std::vector<std::string> DecodeFields(const Layout& layout, const std::vector<std::uint8_t>& bytes,
                                      Dir side);

}  // namespace roundup::host
