/*
 * Builds a whole PNG file in memory. EncodePng checks the sizes, puts a filter byte before each
 * pixel row, wraps the rows in a zlib stream and writes the header, data and end chunks in that
 * order. Each chunk ends with a CRC, and the zlib stream with its own Adler checksum over the
 * unwrapped rows.
 */
#include "base/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace roundup {
namespace {

// A stored block gives its length in 16 bits, so longer data is split.
constexpr std::size_t kMaxStoredBlock = 65535;

// The table is filled on the first call; initialization of a local static is safe between threads.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

std::uint32_t Crc(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  // Reducing both sums at every byte keeps them within 16 bits, so they can be packed into one
  // value.
  for (unsigned char x : bytes) {
    a = (a + x) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, std::string_view data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so those two are joined first.
  std::string body(type, 4);
  body.append(data);
  out += body;
  PutU32(out, Crc(body));
}

// A zlib stream of stored blocks.
std::string Deflated(std::string_view raw) {
  std::string z = "\x78\x01";
  std::size_t at = 0;
  // Testing at the end gives even empty input its one final block.
  do {
    const std::size_t n = std::min(kMaxStoredBlock, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    // The length is repeated with its bits inverted: 5 is written as 05 00 FA FF.
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw.substr(at, n));
    at += n;
  } while (at < raw.size());
  PutU32(z, Adler(raw));
  return z;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return {};
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, where a plain literal would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace

  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + row));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.append(reinterpret_cast<const char*>(rgba.data()) + y * row, row);
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", Deflated(raw));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace roundup
