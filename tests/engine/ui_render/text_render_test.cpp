/*
 * Draws strings through one label and compares the pixels to tell real glyphs from missing-glyph
 * boxes. Each Draw steps a frame and copies out the same region, so the results can be compared
 * pixel by pixel after later draws.
 */
#include "engine/ui/text.h"
#include "ui_render_fixture.h"

using namespace uirender;

namespace {

struct DrawnText : UiRenderTest {
  // Draws the string alone in a 300x80 box at (10, 80) and returns that region's pixels.
  std::vector<Color> Draw(const std::string& s) {
    // The label is made on the first call and reused, so a new string replaces the old one instead
    // of being drawn over it.
    if (!label) {
      label = Element("label", 10, 80, 300, 80)->AddComponent<Text>();
      label->fontSize = 48;
      label->alignment = TextAnchor::MiddleCenter;
      label->horizontalOverflow = HorizontalWrap::Overflow;
    }
    label->SetText(s);
    const render::Image& image = Frame();
    std::vector<Color> region;
    for (int y = 80; y < 160; ++y)
      for (int x = 10; x < 310; ++x) region.push_back(image.Pixel(x, y));
    return region;
  }
  static int Inked(const std::vector<Color>& region) {
    int n = 0;
    for (Color c : region) n += Distance(c, kBackground) > 0.3f;
    return n;
  }
  // Sums the distance of pixels at the same index. Both regions must be equally long, as they are
  // from Draw: 300 x 80 = 24000 pixels.
  static float Difference(const std::vector<Color>& a, const std::vector<Color>& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += Distance(a[i], b[i]);
    return d;
  }
  Text* label = nullptr;
};

}  // namespace

TEST_F(DrawnText, ChineseAndArabicDrawRealGlyphsNotBoxes) {
  // Private-use characters: no face has them, so they draw the missing-glyph box.
  std::vector<Color> missing = Draw("\uE000\uE001\uE002\uE003");
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {{"Chinese", "猎人游戏"}, {"Arabic", "مرحبا"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Color> drawn = Draw(c.text);
    EXPECT_GT(Inked(drawn), 200) << "glyph pixels differ from the background";
    EXPECT_GT(Difference(drawn, missing), 100) << "looks like missing-glyph boxes";
  }
}

// Both strings have two characters, so if each fell back to the same box the pictures would match
// and the difference would be near zero.
TEST_F(DrawnText, DifferentCharactersDrawDifferently) {
  std::vector<Color> a = Draw("猎人");
  std::vector<Color> b = Draw("游戏");
  EXPECT_GT(Difference(a, b), 100);
}
