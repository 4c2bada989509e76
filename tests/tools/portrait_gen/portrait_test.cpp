// Close views of the animals, the HUD icons of the portrait tool, photographed from the shipped
// models offscreen and judged by what a player sees: where the animal is, how much of the
// picture it fills, and the colour of its coat.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "catalogue.h"
#include "engine/core/log.h"
#include "studio.h"

namespace {

using engine::Color;
using engine::render::Image;

// What the opaque part of a transparent picture covers and how it looks.
struct Silhouette {
  float area = 0;            // share of the picture
  float cx = 0, cy = 0;      // centre of the covered pixels, 0..1
  float width = 0, height = 0;  // extent, 0..1
  // Stays fully transparent black when no pixel is covered.
  Color mean{0, 0, 0, 0};
};

// Sums colour and position over the opaque pixels in one pass, then divides by their number and by
// the picture's size, so results from pictures of different sizes can be compared.
Silhouette Measure(const Image& picture) {
  Silhouette s;
  double r = 0, g = 0, b = 0, n = 0, sx = 0, sy = 0;
  // The bounds start inside out, so the first opaque pixel sets all four.
  int x0 = picture.width, y0 = picture.height, x1 = -1, y1 = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
      if (p[3] < 250) continue;  // the model itself, not its rim
      r += p[0], g += p[1], b += p[2], n += 1, sx += x, sy += y;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  // An empty picture returns zeros here, before the divisions by n and before the inside-out
  // bounds could be used.
  if (n == 0) return s;
  s.area = static_cast<float>(n / (picture.width * picture.height));
  s.cx = static_cast<float>(sx / n / picture.width), s.cy = static_cast<float>(sy / n / picture.height);
  // Both end pixels count, hence the + 1: columns 32 to 95 of a picture 128 wide are 64 columns, a
  // width of 0.5.
  s.width = float(x1 - x0 + 1) / picture.width, s.height = float(y1 - y0 + 1) / picture.height;
  s.mean = {float(r / n / 255), float(g / n / 255), float(b / n / 255), 1};
  return s;
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// The spread between the strongest and weakest channel, not a ratio: (0.6, 0.5, 0.3) gives 0.3,
// and any pure grey gives 0.
float Saturation(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// How each species' coat reads in the scope: the colour a player tells it by.
enum class Coat { Russet, Tawny, Brown, DarkBrown, Grey, White, Greyish };

bool Looks(Coat coat, Color c) {
  switch (coat) {
    case Coat::Russet: return c.r > 0.35f && c.r > c.g * 1.5f && c.g > c.b;  // a fox's red
    case Coat::Tawny: return c.r > c.g && c.g > c.b && Luma(c) > 0.35f;      // sandy, light brown
    case Coat::Brown: return c.r > c.b * 1.3f && Luma(c) > 0.18f && Luma(c) < 0.5f;
    case Coat::DarkBrown: return Luma(c) < 0.28f && c.r >= c.b;
    case Coat::Grey: return Saturation(c) < 0.12f && Luma(c) > 0.25f && Luma(c) < 0.7f;
    case Coat::White: return Luma(c) > 0.6f && Saturation(c) < 0.15f;
    case Coat::Greyish: return Saturation(c) < 0.2f;
  }
  // Reached only by a value outside the enum.
  return false;
}

// Keyed by the subject's kind, so a new ground animal needs an entry here or the close view test
// stops at it.
const std::map<std::string, Coat>& ExpectedCoats() {
  static const std::map<std::string, Coat> coats = {
      {"Rabbit", Coat::Tawny},    {"Fox", Coat::Russet},         {"RoeDeer", Coat::Brown},
      {"Deer", Coat::Brown},      {"MountainGoat", Coat::White}, {"Antelope", Coat::Tawny},
      {"WildBoar", Coat::DarkBrown}, {"Coyote", Coat::Greyish},  {"Wolf", Coat::Grey},
      {"Lynx", Coat::Tawny},      {"Reindeer", Coat::Greyish},   {"Elk", Coat::Brown},
      {"Cougar", Coat::Tawny},    {"Moose", Coat::DarkBrown},    {"Bison", Coat::DarkBrown},
      {"BrownBear", Coat::Brown}};
  return coats;
}

class Portraits : public ::testing::Test {
 protected:
  // One studio serves the whole suite and is deleted after its last test. Log echo is off for the
  // same span.
  static void SetUpTestSuite() {
    engine::log::SetEchoToStderr(false);
    studio_ = new portrait::Studio(128);
  }
  static void TearDownTestSuite() {
    delete studio_;
    studio_ = nullptr;
    engine::log::SetEchoToStderr(true);
  }
  void SetUp() override {
    // Skipping here, before each test body, means the tests can use the studio without asking
    // whether it is ready.
    if (!studio_->Ready()) GTEST_SKIP() << "no offscreen GL context could be made (SDL offscreen driver / EGL)";
  }
  // Takes the picture with the default shot settings; the result is empty when there is none to
  // give.
  static std::optional<Image> Icon(const std::string& model) { return studio_->Shoot(model, {}); }
  static portrait::Studio* studio_;
};

portrait::Studio* Portraits::studio_ = nullptr;

TEST_F(Portraits, EveryGroundAnimalStandsInTheMiddleOfItsCloseViewInItsOwnCoat) {
  // With HUNTER_GALLERY_DIR set, the close views are kept there too.
  const char* gallery = std::getenv("HUNTER_GALLERY_DIR");
  int ground = 0;
  for (const portrait::Subject& subject : portrait::Subjects()) {
    if (!subject.ground) continue;
    ++ground;
    SCOPED_TRACE(subject.kind);
    std::optional<Image> picture = Icon(subject.model);
    // An assertion, because the picture is dereferenced next.
    ASSERT_TRUE(picture) << "the animal has a model";
    const Silhouette s = Measure(*picture);
    EXPECT_GT(s.area, 0.08f) << "the animal fills a fair part of its picture";
    EXPECT_LT(s.area, 0.6f) << "and stands clear of the frame";
    EXPECT_NEAR(s.cx, 0.5f, 0.15f);
    EXPECT_NEAR(s.cy, 0.5f, 0.15f);
    // Only the longer side has to fill the picture, so a long low animal and a tall one both pass.
    EXPECT_GT(std::max(s.width, s.height), 0.6f) << "framed to the picture's size";
    auto expected = ExpectedCoats().find(subject.kind);
    ASSERT_NE(expected, ExpectedCoats().end()) << "every ground kind has a coat to tell it by";
    EXPECT_TRUE(Looks(expected->second, s.mean))
        << "mean coat " << s.mean.r << " " << s.mean.g << " " << s.mean.b;
    if (gallery) engine::render::WritePng(*picture, std::filesystem::path(gallery) / ("icon_" + subject.kind + ".png"));
  }
  // Guards against the loop passing because it skipped or lost subjects.
  EXPECT_EQ(ground, 16) << "every ground kind of the table";
}

TEST_F(Portraits, LookalikeSpeciesAreToldApartByColourOrShape) {
  // Pairs a player could mix up at a distance: a fox is not a coyote, a moose is not an elk.
  for (auto [a, b] : {std::pair{"Fox", "Coyote"}, {"Moose", "Elk"}, {"Wolf", "Coyote"}, {"Deer", "RoeDeer"},
                      {"Reindeer", "Elk"}}) {
    SCOPED_TRACE(std::string(a) + " / " + b);
    auto first = Icon(std::string("Models/Animals/") + a), second = Icon(std::string("Models/Animals/") + b);
    ASSERT_TRUE(first && second);
    const Silhouette s = Measure(*first), t = Measure(*second);
    // The three channel differences added up: means of (0.5, 0.4, 0.3) and (0.45, 0.38, 0.3) give
    // 0.07.
    const float colour = std::abs(s.mean.r - t.mean.r) + std::abs(s.mean.g - t.mean.g) + std::abs(s.mean.b - t.mean.b);
    // The difference in proportions plus four times the difference in area, which is small as a
    // share of the picture. Proportions of 1.2 and 1.1 with areas of 0.30 and 0.28 give 0.1 + 0.08
    // = 0.18, enough without any colour.
    const float shape = std::abs(s.width / s.height - t.width / t.height) + std::abs(s.area - t.area) * 4;
    // Colour and shape share one limit, so a pair alike in one can still pass by the other.
    EXPECT_GT(colour + shape, 0.15f) << "colour " << colour << ", shape " << shape;
  }
}

TEST_F(Portraits, AGunIsPhotographedFromItsSideWithoutTheHandsHoldingIt) {
  portrait::Shot side;
  side.azimuth = 0;
  // Hands left in the picture would add to the measured height and break the limit below.
  side.hide = "Hands";
  std::optional<Image> gun = studio_->Shoot("Models/Weapons/SR01", side);
  ASSERT_TRUE(gun);
  const Silhouette s = Measure(*gun);
  EXPECT_GT(s.width, 0.8f) << "the rifle lies across the picture";
  EXPECT_LT(s.height, 0.4f) << "with no arm reaching down from it";
}

TEST(PortraitSubjects, EveryKindWithAnImageIsPhotographedIntoTheIconItsPlateShows) {
  // Each flag starts false, so a kind missing from the list fails just as a wrong path does.
  bool sawGround = false, sawBird = false, sawFish = false;
  for (const portrait::Subject& s : portrait::Subjects()) {
    if (s.kind == "Fox") sawGround = s.model == "Models/Animals/Fox" && s.icon == "Sprites/Kinds/Fox_tex" && s.ground;
    if (s.kind == "Pigeon") sawBird = s.model == "Models/Birds/Pigeon" && !s.ground;
    if (s.kind == "Salmon") sawFish = s.model == "Models/Fish/Salmon" && !s.ground;
  }
  EXPECT_TRUE(sawGround);
  EXPECT_TRUE(sawBird) << "a bird is photographed from the art pipeline's bird model";
  EXPECT_TRUE(sawFish) << "a fish from its fish model";
}

TEST(PortraitPictures, AKeyedOutlineGivesTheShapeADarkRimOnAClearBackground) {
  Image picture;
  picture.width = picture.height = 8;
  picture.rgba.assign(8 * 8 * 4, 0);
  for (size_t i = 0; i < picture.rgba.size(); i += 4) picture.rgba[i + 1] = 255, picture.rgba[i + 3] = 255;  // green
  // Row 4, column 4 of 8, at 4 bytes a pixel: byte 144.
  uint8_t* middle = &picture.rgba[(4 * 8 + 4) * 4];
  middle[0] = 200, middle[1] = 100, middle[2] = 50;  // one orange pixel
  Image keyed = portrait::KeyOut(picture, {0, 1, 0, 1});
  EXPECT_EQ(keyed.rgba[3], 0) << "the key colour is clear";
  EXPECT_EQ(keyed.rgba[(4 * 8 + 4) * 4 + 3], 255);
  Image rimmed = portrait::Outline(keyed, 1, 0.5f);
  // The right-hand neighbour of the orange pixel, which was clear after keying, so any alpha here
  // was added by the outline.
  const uint8_t* rim = &rimmed.rgba[(4 * 8 + 5) * 4];
  EXPECT_GT(rim[3], 0) << "the pixel beside the shape darkens";
  EXPECT_EQ(rim[0], 0);
  EXPECT_EQ(rimmed.rgba[3], 0) << "far from the shape it stays clear";
  Image half = portrait::Halve(rimmed);
  EXPECT_EQ(half.width, 4);
  // Pixel (2, 2) of the half-size picture corresponds to columns and rows 4 to 5 before, where the
  // shape is, so it must not have vanished.
  EXPECT_GT(half.rgba[(2 * 4 + 2) * 4 + 3], 0);
}

}  // namespace
