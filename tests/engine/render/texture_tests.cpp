// Pictures by resource path: the size comes with the load, the pixels with their first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::render;

namespace {

class TextureFiles : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Read when the fixture is built, before SetUp replaces the roots, so TearDown can restore them.
  std::vector<std::filesystem::path> previousRoots = resources::Roots();

  void SetUp() override {
    std::filesystem::create_directories(dir / "Textures");
    resources::SetRoots({dir.Path()});
  }
  void TearDown() override { resources::SetRoots(previousRoots); }

  // A 4 x 2 picture: red bottom-left, blue top-right, the rest green.
  std::filesystem::path WriteStripe(const std::string& name) {
    Image image{4, 2, std::vector<uint8_t>(4 * 2 * 4, 0)};
    // Pixel i starts at byte i * 4, with green at +1 and alpha at +3. Rows run from the bottom, so
    // pixel 0 is (0, 0) and pixel 7 is (3, 1), because 1 * 4 + 3 = 7.
    for (int i = 0; i < 8; ++i) image.rgba[i * 4 + 1] = image.rgba[i * 4 + 3] = 255;
    image.rgba[0] = 255, image.rgba[1] = 0;
    image.rgba[7 * 4 + 2] = 255, image.rgba[7 * 4 + 1] = 0;
    const std::filesystem::path file = dir / "Textures" / (name + ".png");
    // A fatal ASSERT can't be used here, since it needs a function returning void and this one
    // returns the path.
    EXPECT_TRUE(WritePng(image, file));
    return file;
  }
};

}  // namespace

TEST_F(TextureFiles, APictureKnowsItsSizeAtLoadAndItsPixelsFromTheFileAsItWasThen) {
  const std::filesystem::path file = WriteStripe("Stripe");
  std::shared_ptr<Texture> texture = Texture::Load("Textures/Stripe");
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 2);
  // The file goes after the size is checked and before a pixel is asked for, so a texture that
  // reopened its file on first use would fail below.
  std::filesystem::remove(file);  // read whole at the load: decoding later needs no file
  EXPECT_FALSE(texture->IsPlaceholder());
  EXPECT_EQ(texture->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(texture->GetPixel(3, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(texture->GetPixel(1, 0), Color(0, 1, 0, 1));
}

TEST_F(TextureFiles, APictureThatDoesNotDecodeIsTheCheckerAtItsHeadersSizeLoggedOnce) {
  std::string png;
  {
    // The broken file borrows its beginning from a valid 4 x 2 picture. The header therefore still
    // tells the size, and only the picture data after it is unusable.
    const std::filesystem::path file = WriteStripe("Whole");
    std::ifstream in(file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The signature and the header chunk (33 bytes), then rubbish where the picture should be.
  std::ofstream(dir / "Textures" / "Broken.png", std::ios::binary) << png.substr(0, 33) << std::string(64, 'x');
  // This one has no header to take a size from, so the test asks just for the placeholder and its
  // message, not for a width or height.
  std::ofstream(dir / "Textures" / "Empty.png", std::ios::binary) << "not a picture";
  log::Capture capture;
  std::shared_ptr<Texture> broken = Texture::Load("Textures/Broken");
  EXPECT_EQ(broken->Width(), 4);
  EXPECT_EQ(broken->Height(), 2);
  EXPECT_TRUE(broken->IsPlaceholder());
  EXPECT_EQ(broken->GetPixel(0, 0), Color(1, 0, 1, 1));
  // A second read must not log again: the count below stays at 1 after IsPlaceholder and two
  // GetPixel calls.
  broken->GetPixel(1, 1);
  EXPECT_EQ(capture.Count("texture unreadable, showing the placeholder (Textures/Broken)"), 1);
  std::shared_ptr<Texture> empty = Texture::Load("Textures/Empty");
  EXPECT_TRUE(empty->IsPlaceholder());
  EXPECT_EQ(capture.Count("texture unreadable, showing the placeholder (Textures/Empty)"), 1);
}
