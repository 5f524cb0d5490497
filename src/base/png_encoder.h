// PNG files without a graphics library: 8-bit RGBA pixels, the image data in
// stored (uncompressed) deflate blocks. For pictures where no library writes
// them (the Windows painter, tests that capture windows). Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roundup {

// The file's bytes for `rgba` (4 bytes a pixel, straight alpha, rows top to
// bottom without padding); empty when the sizes do not fit the pixels.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace roundup
