// The screenshots' PNG files: what the encoder writes, the platform's decoder reads back
// pixel for pixel, at every size the screenshots come in and at the awkward ones.
#include "harness/png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnolt::e2e {
namespace {

// Every bit of every channel varies, and no run of pixels repeats, so that neither the colour
// order nor a row's padding nor the compressor can hide a fault.
Image noise(int width, int height) {
  Image image{width, height,
              std::vector<std::uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
  std::uint32_t state = 0x9E3779B9U ^ static_cast<std::uint32_t>(width * 7919 + height);
  for (std::uint32_t& pixel : image.pixels) {
    state = state * 1664525U + 1013904223U;
    pixel = state >> 8;
  }
  return image;
}

struct Size {
  int width;
  int height;
};

class PngRoundTrip : public ::testing::TestWithParam<Size> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
  const Image original = noise(GetParam().width, GetParam().height);
  const std::vector<std::uint8_t> png = encodePng(original);
  ASSERT_GE(png.size(), 8U);
  EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1A\n");

  const Image decoded = decodePng(png);
  EXPECT_EQ(decoded.width, original.width);
  EXPECT_EQ(decoded.height, original.height);
  ASSERT_EQ(decoded.pixels.size(), original.pixels.size());
  for (int y = 0; y < original.height; ++y) {
    for (int x = 0; x < original.width; ++x) {
      ASSERT_EQ(decoded.at(x, y), original.at(x, y)) << "at (" << x << "," << y << ")";
    }
  }
}

// One pixel; rows of one to five pixels, whose three-byte pixels pad differently; one long row
// and one tall column; the main window at 96 DPI and at 192 DPI (200 % scaling).
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(Size{1, 1}, Size{2, 3}, Size{3, 2}, Size{5, 4},
                                           Size{4, 5}, Size{1000, 1}, Size{1, 1000}, Size{368, 258},
                                           Size{736, 516}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

TEST(Png, CompressesPlainAreas) {
  // A window is mostly plain areas: 368 x 258 of one colour is 285 KB of pixels.
  const Image plain{368, 258, std::vector<std::uint32_t>(std::size_t{368} * 258U, 0xF0F0F0U)};
  const std::vector<std::uint8_t> png = encodePng(plain);
  ASSERT_FALSE(png.empty());
  EXPECT_LT(png.size(), 4096U);
  EXPECT_EQ(decodePng(png).pixels, plain.pixels);
}

TEST(Png, NothingToEncodeOrDecode) {
  EXPECT_TRUE(encodePng(Image{}).empty());
  EXPECT_TRUE(decodePng({}).pixels.empty());
  const std::string text = "not a picture";
  EXPECT_TRUE(decodePng(std::vector<std::uint8_t>(text.begin(), text.end())).pixels.empty());
}

}  // namespace
}  // namespace varnolt::e2e
