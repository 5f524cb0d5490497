// Colours as the platform writes them: 0x00BBGGRR (red in the low byte), so that
// the numbers in layouts (14745599 is red 255, green 255, blue 224) are used as
// they stand. The system colours are fixed values of this kit's own scheme.
#pragma once

#include <cstdint>

namespace roundup::kit {

using Color = std::uint32_t;

constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);
inline constexpr Color kGray = Rgb(128, 128, 128);
inline constexpr Color kSilver = Rgb(192, 192, 192);
inline constexpr Color kRed = Rgb(255, 0, 0);
inline constexpr Color kGreen = Rgb(0, 128, 0);
inline constexpr Color kBlue = Rgb(0, 0, 255);
inline constexpr Color kNavy = Rgb(0, 0, 128);
inline constexpr Color kMaroon = Rgb(128, 0, 0);

// The system colours of the headless screen.
inline constexpr Color kButtonFace = Rgb(212, 208, 200);
inline constexpr Color kWindow = kWhite;
inline constexpr Color kWindowText = kBlack;
inline constexpr Color kHighlight = Rgb(10, 36, 106);
inline constexpr Color kHighlightText = kWhite;
inline constexpr Color kGrayText = kGray;

}  // namespace roundup::kit
