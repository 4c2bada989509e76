// The icon cut from a rendered frame: size, transparency outside the scope, the picture inside.

#include "scope_icon.h"

#include <gtest/gtest.h>

namespace icongen {
namespace {

// A 1280 x 720 frame: a wide red border around a centred green square of 720 x 720.
Image Frame() {
  Image frame{1280, 720, std::vector<uint8_t>(1280 * 720 * 4)};
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
      bool inSquare = x >= 280 && x < 1000;
      p[0] = inSquare ? 0 : 255;
      p[1] = inSquare ? 200 : 0;
      p[2] = 0;
      p[3] = 255;
    }
  return frame;
}

const uint8_t* At(const Image& image, int x, int y) {
  return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

TEST(ScopeIcon, EverySizeIsSquareTransparentInTheCornersAndShowsTheFrameCentreInside) {
  Image frame = Frame();
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    Image icon = ScopeIcon(frame, size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(At(icon, x, y)[3], 0);
    // Between the centre and the rim (off the posts): the frame's centred square, opaque; none
    // of the border beside it.
    const uint8_t* inside = At(icon, size * 5 / 16, size * 5 / 16);
    EXPECT_EQ(inside[3], 255);
    EXPECT_GT(inside[1], 150);
    EXPECT_LT(inside[0], 20);
  }
}

TEST(ScopeIcon, TheRimAndThePostsAreDarkAndTheCentreIsLeftClear) {
  Image icon = ScopeIcon(Frame(), 256);
  const uint8_t* rim = At(icon, 128, 3);
  const uint8_t* post = At(icon, 128, 40);
  const uint8_t* centre = At(icon, 128, 128);
  EXPECT_LT(rim[1], 50);
  EXPECT_LT(post[1], 50);
  EXPECT_GT(centre[1], 150);
}

TEST(ScopeIcon, AnEmptyPictureGivesNoIcon) { EXPECT_TRUE(ScopeIcon(Image{}, 64).rgba.empty()); }

}  // namespace
}  // namespace icongen
