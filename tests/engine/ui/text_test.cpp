/*
 * Checks how text becomes positioned glyph quads: the face chosen for a script, Arabic joining,
 * mixed directions, wrapping, alignment, best fit, outline and the shared glyph atlas. Label makes
 * a Text on the canvas, and the tests read its Layout, whose quads carry a character index, a
 * glyph, a face, a rectangle within the label and a place in the atlas. Some tests change a
 * property and call Layout again without a frame between, so the layout has to be renewed on
 * demand. The last test covers the UTF-8 helpers alone.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

struct Texts : UiWorld {
  Text* Label(const std::string& s, Vector2 size = {2000, 200}, float fontSize = 60) {
    SceneObject* o = Element("label", Centred(size));
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->SetText(s);
    return t;
  }
  // Whether any atlas pixel under the glyph's texture rectangle is covered.
  static bool Inked(const GlyphQuad& q) {
    // uv holds fractions of the atlas, so the atlas size turns them into pixels. A quad whose
    // rectangle is empty covers no pixel and counts as not inked.
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    int n = atlas.Size();
    for (int y = int(q.uv.y * n); y < int((q.uv.y + q.uv.height) * n); ++y)
      for (int x = int(q.uv.x * n); x < int((q.uv.x + q.uv.width) * n); ++x)
        if (atlas.Coverage(x, y) > 0) return true;
    return false;
  }
  // Gives the visual order: quads sorted by x, then their character indices in the text. A space
  // takes an index but no quad, which is why index 2 is absent in the mixed-direction test.
  static std::vector<int> IndicesLeftToRight(const TextLayout& l) {
    std::vector<GlyphQuad> q = l.quads;
    std::stable_sort(q.begin(), q.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
    std::vector<int> out;
    for (auto& g : q) out.push_back(g.index);
    return out;
  }
};

struct Script {
  const char* name;
  const char* text;
  // Expected number of quads, equal to the number of characters, as none of these words holds a
  // space.
  int glyphs;
  int face;  // 0 DejaVu Sans, 1 WenQuanYi Micro Hei
};

}  // namespace

TEST_F(Texts, EveryScriptOfTheLanguageTableGetsRealGlyphs) {
  const Script scripts[] = {
      {"Latin", "Hunter", 6, 0},     {"Portuguese", "Caçador", 7, 0}, {"German", "Jäger", 5, 0},
      {"Cyrillic", "Охотник", 7, 0}, {"Chinese", "猎人游戏", 4, 1},   {"Japanese", "ハンター", 4, 1},
      {"Korean", "사냥꾼", 3, 1},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    Text* t = Label(s.text);
    Frame();
    const TextLayout& l = t->Layout();
    ASSERT_EQ(static_cast<int>(l.quads.size()), s.glyphs);
    for (const GlyphQuad& q : l.quads) {
      EXPECT_EQ(q.face, s.face);
      EXPECT_GT(q.glyph, 0u) << "a missing glyph draws a box";
      EXPECT_TRUE(Inked(q));
      EXPECT_GT(q.position.width, 0);
    }
    t->GetObject().SetActive(false);
  }
}

TEST_F(Texts, ArabicIsJoinedAndLaidOutRightToLeft) {
  Text* word = Label("مرحبا");
  Text* alone = Label("م");
  Frame();
  const TextLayout& l = word->Layout();
  ASSERT_EQ(l.quads.size(), 5u);
  for (const GlyphQuad& q : l.quads) EXPECT_TRUE(Inked(q));
  // The first letter read stands rightmost.
  EXPECT_EQ(IndicesLeftToRight(l), (std::vector<int>{4, 3, 2, 1, 0}));
  // Joined: the initial form of meem is not the isolated one.
  auto first = std::find_if(l.quads.begin(), l.quads.end(), [](auto& q) { return q.index == 0; });
  // Index 0 of both labels is the same letter, so a different glyph shows that joining chose the
  // form.
  EXPECT_NE(first->glyph, alone->Layout().quads.at(0).glyph);
}

TEST_F(Texts, MixedDirectionsKeepLatinLeftToRightInsideAnArabicLine) {
  Text* t = Label("ab جد");
  Frame();
  // A left-to-right paragraph (it starts with Latin): "ab", then the Arabic word reversed.
  EXPECT_EQ(IndicesLeftToRight(t->Layout()), (std::vector<int>{0, 1, 4, 3}));
  t->SetText("جد ab");
  // A right-to-left paragraph: the Latin word sits at the left end, still in reading order.
  EXPECT_EQ(IndicesLeftToRight(t->Layout()), (std::vector<int>{3, 4, 1, 0}));
}

TEST_F(Texts, LatinWrapsAtSpacesAndCjkBetweenCharacters) {
  Text* latin = Label("aaaa bbbb cccc", {300, 1000});
  Text* cjk = Label("猎人猎人猎人猎人猎人", {300, 1000});
  Frame();
  EXPECT_EQ(latin->Layout().lineCount, 3);
  // Lines are whole words: each line holds exactly four glyphs.
  std::vector<float> ys;
  // The same letter on the same line has the same y, so four equal values mean that the first word
  // stayed whole.
  for (auto& q : latin->Layout().quads) ys.push_back(std::round(q.position.y));
  EXPECT_EQ(std::count(ys.begin(), ys.end(), ys.front()), 4);
  EXPECT_GE(cjk->Layout().lineCount, 2);
  for (auto& q : cjk->Layout().quads) EXPECT_LE(q.position.x + q.position.width, 300.5f);
  cjk->horizontalOverflow = HorizontalWrap::Overflow;
  EXPECT_EQ(cjk->Layout().lineCount, 1);
}

TEST_F(Texts, AlignmentPlacesTheLineInItsRectangle) {
  Text* t = Label("NO.", {1000, 200});
  t->alignment = TextAnchor::MiddleCenter;
  Frame();
  const TextLayout& l = t->Layout();
  float left = l.quads.front().position.x, right = l.quads.back().position.x + l.quads.back().position.width;
  EXPECT_NEAR((left + right) / 2, 500, 10);
  t->alignment = TextAnchor::UpperRight;
  EXPECT_NEAR(t->Layout().quads.back().position.x + t->Layout().quads.back().position.width, 1000, 10);
}

TEST_F(Texts, CountersOnlyReuseCachedGlyphs) {
  // Caches all twelve characters the loop can produce, such as "+11063/299" in its last round. The
  // atlas is shared, so the count is compared with its own earlier value and not with a fixed
  // number.
  Text* t = Label("0123456789+/");
  Frame();
  int cached = GlyphAtlas::Shared().GlyphCount();
  for (int i = 0; i < 300; ++i) {
    t->SetText("+" + std::to_string(i * 37) + "/" + std::to_string(i));
    Frame();
  }
  EXPECT_EQ(GlyphAtlas::Shared().GlyphCount(), cached);
  EXPECT_EQ(ui.DrawLists().at(0).QuadCount(), static_cast<int>(t->Layout().quads.size()));
}

TEST_F(Texts, BestFitShrinksTheSizeUntilTheTextFits) {
  Text* t = Label("Ridgeline Hunter", {300, 80}, 60);
  // Without wrapping, the width can only come down through a smaller font.
  t->horizontalOverflow = HorizontalWrap::Overflow;
  Frame();
  EXPECT_GT(t->Layout().size.x, 300);
  t->bestFit = true;
  EXPECT_LE(t->Layout().size.x, 300.5f);
}

TEST_F(Texts, OutlineAddsFourShadowCopies) {
  Text* t = Label("Go");
  Frame();
  EXPECT_EQ(ui.DrawLists().at(0).QuadCount(), 2);
  t->outline = true;
  Frame();
  // Two glyphs drawn five times: the text itself and its four copies.
  EXPECT_EQ(ui.DrawLists().at(0).QuadCount(), 10);
}

TEST(TextLength, CountsCharactersNotBytes) {
  EXPECT_EQ(utf8::Length("+150"), 4);
  EXPECT_EQ(utf8::Length("猎人"), 2);
  EXPECT_EQ(utf8::Length("مرحبا"), 5);
  std::string s = "ab猎";
  // The last character takes three bytes, and they have to go together.
  utf8::PopBack(s);
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(utf8::Encode(utf8::Decode("Jäger 猎")), "Jäger 猎");
}
