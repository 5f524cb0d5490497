// PNG files written without a library: a reader must find a well-formed
// file (signature, header, one stored deflate stream holding the rows with
// their filter bytes, checksums), and sizes that do not fit are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/png_encoder.h"

namespace roundup {
namespace {

std::uint32_t U32At(const std::string& s, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

TEST(PngEncoder, WritesAWellFormedFileOfStoredRows) {
  const std::vector<std::uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 0,   // first row
                                          7, 8, 9, 128, 10, 11, 12, 255};
  const std::string png = EncodePng(2, 2, rgba);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(U32At(png, 8), 13u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(U32At(png, 16), 2u);
  EXPECT_EQ(U32At(png, 20), 2u);
  EXPECT_EQ(png.substr(24, 5), std::string("\x08\x06\x00\x00\x00", 5)) << "8-bit RGBA";
  EXPECT_EQ(U32At(png, 29), 0x72B60D24u) << "the header's checksum";
  // IDAT: zlib header, one final stored block of 2 rows of 1 + 8 bytes, Adler-32.
  EXPECT_EQ(png.substr(37, 4), "IDAT");
  const std::string z = png.substr(41, U32At(png, 33));
  ASSERT_EQ(z.size(), 2u + 5u + 18u + 4u);
  EXPECT_EQ(z.substr(0, 3), std::string("\x78\x01\x01", 3));
  EXPECT_EQ(z.substr(3, 4), std::string("\x12\x00\xED\xFF", 4)) << "length and its complement";
  EXPECT_EQ(z.substr(7, 9), std::string("\x00\x01\x02\x03\xFF\x04\x05\x06\x00", 9));
  EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
}

TEST(PngEncoder, RefusesPixelsThatDoNotFitTheSize) {
  EXPECT_TRUE(EncodePng(2, 2, std::vector<std::uint8_t>(15)).empty());
  EXPECT_TRUE(EncodePng(0, 2, {}).empty());
  EXPECT_FALSE(EncodePng(1, 1, std::vector<std::uint8_t>(4)).empty());
}

TEST(PngEncoder, SplitsLargeImagesIntoBlocksOfAtMost65535Bytes) {
  const int width = 200, height = 100;  // 100 rows of 801 bytes: two blocks
  const std::string png = EncodePng(width, height, std::vector<std::uint8_t>(width * height * 4, 7));
  const std::string z = png.substr(41, U32At(png, 33));
  EXPECT_EQ(z[2], '\x00') << "the first block is not the last";
  EXPECT_EQ(z.substr(3, 4), std::string("\xFF\xFF\x00\x00", 4));
  const std::size_t second = 2 + 5 + 65535;
  EXPECT_EQ(z[second], '\x01');
  const std::size_t rest = 100 * 801 - 65535;
  EXPECT_EQ(static_cast<std::size_t>(static_cast<unsigned char>(z[second + 1]) |
                                     (static_cast<unsigned char>(z[second + 2]) << 8)),
            rest);
}

}  // namespace
}  // namespace roundup
