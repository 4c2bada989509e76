// The SDK layer's own screens drawn in an offscreen window over a plain game, checked by region:
// the tip, the debug menu (opened and dragged with the mouse), the banner and the MRec, and the
// mediation debugger. The game under them is one colour, so whatever is not that colour was
// drawn by the layer. 960 x 540 pixels: the layer's 1920 x 1080 reference at one half.
// The pictures are kept in $HUNTER_PICTURE_DIR when that is set, for looking at.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "engine/platform/system_language.h"
#include "engine/render/camera.h"
#include "picture_regions.h"
#include "player_pointer.h"
#include "sdk/debug/q_debug_view.h"
#include "sdk/platform/ad_network.h"
#include "sdk/root/sdk.h"
#include "sdk_test_env.h"
#include "support/offscreen.h"

namespace {

using sdk_test::Area;
using sdk_test::Color;
using sdk_test::Count;
using sdk_test::Image;
using sdk_test::Near;
using sdk_test::Region;

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr Color kGame{0.30f, 0.45f, 0.65f, 1};        // the game's camera
constexpr Color kDebugButton{0.93f, 0.5f, 0.12f, 1};  // the debug button's orange
constexpr Color kHouseAd{0.05f, 0.08f, 0.06f, 1};     // the house ad's backdrop

// Where the layer's screens go on this window (reference units at one half).
constexpr Region kTip{255, 240, 705, 300};           // 900 x 120, centred
constexpr Region kDebugButtonAt{10, 350, 70, 410};   // 120 x 120, left edge, above the middle
constexpr Region kPanelLeftEdge{87, 200, 93, 340};   // the panel's margin left of its entries
constexpr Region kPanelEntries{100, 120, 430, 380};  // the column of entry buttons
constexpr Region kRightOfPanel{480, 60, 960, 480};   // left to the game by the menu
// The ad views are sized in the game's own 1080 x 1920 reference, here at 0.28125.
constexpr Region kBanner{346, 0, 614, 41};   // 960 x 150, flush with the bottom centre
constexpr Region kMRec{439, 236, 521, 304};  // 300 x 250, centred

bool Game(Color c) { return Near(c, kGame, 0.05f); }
bool Drawn(Color c) { return !Game(c); }
bool Orange(Color c) { return Near(c, kDebugButton, 0.12f); }
bool HouseAdBackdrop(Color c) { return Near(c, kHouseAd, 0.05f); }

Region Shifted(Region r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

class SdkScreensPicture : public ::testing::Test {
 protected:
  SdkScreensPicture() {
    engine::platform::OverrideSystemLanguage(engine::platform::SystemLanguage::English);
    Quarto::platform::OverrideDevelopmentBuild(true);
  }
  ~SdkScreensPicture() override { engine::platform::OverrideSystemLanguage(std::nullopt); }

  // The window, a game of one colour and the SDK facade, run until the ads have started.
  bool Start() {
    render_ = testing_support::DrawOffscreen(env.World(), kWidth, kHeight);
    if (!render_) return false;
    auto* camera = env.World().CreateObject("Main Camera")->AddComponent<engine::render::Camera>();
    camera->clearFlags = engine::render::ClearFlags::SolidColor;
    camera->backgroundColor = kGame;
    sdk_ = env.World().CreateObject("SDK")->AddComponent<Quarto::SDK>();
    env.Run(3);
    return true;
  }
  Image Picture(const char* name) { return sdk_test::Picture(*render_, name); }
  engine::SceneObject& DebugButton() {
    return *Quarto::QDebug::View()->GetObject().FindDescendant("BtnDebug");
  }
  void ClickEntry(const std::string& caption) {
    const auto& captions = Quarto::QDebug::View()->Captions();
    auto it = std::find(captions.begin(), captions.end(), caption);
    ASSERT_NE(it, captions.end()) << caption;
    sdk_test::Click(env, *Quarto::QDebug::View()->EntryButton(static_cast<int>(it - captions.begin())));
  }

  sdk_test::Env env;
  engine::render::RenderSystem* render_ = nullptr;
  Quarto::SDK* sdk_ = nullptr;
};

TEST_F(SdkScreensPicture, ATipIsDrawnInTheMiddleOfTheScreenUntilItGoes) {
  engine::platform::BuildSettings::Default().Set("ads.fill_rate", "0");  // nothing to show
  if (!Start()) GTEST_SKIP() << "no offscreen GL context could be made";
  core::GameManager::Instance()->ShowRewardAD(6);
  env.Run(0.1f);
  ASSERT_TRUE(Quarto::QDebug::Tips()->isShow());
  const Image tip = Picture("sdk_tip_shown");
  EXPECT_EQ(Count(tip, {kTip.x0 + 3, kTip.y0 + 3, kTip.x1 - 3, kTip.y1 - 3}, Game), 0) << "the tip's box";
  EXPECT_TRUE(Near(tip.Pixel(kTip.x0 + 4, kTip.y0 + 4), kGame * 0.3f, 0.05f)) << "its dark, see-through box";
  EXPECT_GT(Count(tip, kTip, sdk_test::White), 200) << "the text \"Ad not ready\"";
  for (Region outside : {Region{kTip.x0, kTip.y1 + 4, kTip.x1, kTip.y1 + 60},
                         Region{kTip.x0, kTip.y0 - 60, kTip.x1, kTip.y0 - 4}, Region{0, 0, 240, 60}})
    EXPECT_EQ(Count(tip, outside, Drawn), 0) << "nothing drawn around it, nor in the bottom-left corner";

  env.Run(2.1f);
  const Image gone = Picture("sdk_tip_gone");
  EXPECT_EQ(Count(gone, kTip, Drawn), 0) << "after its two seconds";
}

TEST_F(SdkScreensPicture, TheDebugMenuOpensWhereItsButtonIsAndTheButtonMovesWhereItIsDragged) {
  if (!Start()) GTEST_SKIP() << "no offscreen GL context could be made";
  const Image closed = Picture("sdk_debug_menu_0_button");
  EXPECT_GT(Count(closed, kDebugButtonAt, Orange), Area(kDebugButtonAt) / 2) << "the debug button";
  EXPECT_GT(Count(closed, kDebugButtonAt, sdk_test::White), 20) << "its label";
  EXPECT_EQ(Count(closed, kPanelEntries, Drawn), 0) << "the panel starts closed";

  sdk_test::Click(env, DebugButton());
  ASSERT_TRUE(Quarto::QDebug::View()->ContentShown());
  ASSERT_EQ(Quarto::QDebug::View()->Captions().size(), 6u);
  const Image open = Picture("sdk_debug_menu_1_open");
  EXPECT_EQ(Count(open, kPanelLeftEdge, Game), 0) << "the panel's backdrop";
  EXPECT_GT(Count(open, kPanelEntries,
                  [](Color c) {
                    return Near(c, {0.24f, 0.29f, 0.35f, 1}, 0.05f);
                  }),
            Area(kPanelEntries) / 2)
      << "the entry buttons";
  EXPECT_GT(Count(open, kPanelEntries, sdk_test::White), 400) << "their labels";
  EXPECT_GT(Count(open, {100, 402, 430, 428}, sdk_test::Golden), 50)
      << "the title, the configuration's BIName";
  EXPECT_EQ(Count(open, kRightOfPanel, Drawn), 0);

  sdk_test::Drag(env, DebugButton(), {400, -200});
  const Image dragged = Picture("sdk_debug_menu_2_dragged");
  const Region movedTo = Shifted(kDebugButtonAt, 400, -200);
  EXPECT_GT(Count(dragged, movedTo, Orange), Area(movedTo) / 2) << "the button where the drag left it";
  EXPECT_EQ(Count(dragged, kDebugButtonAt, Orange), 0) << "and no longer where it was";
  EXPECT_TRUE(Quarto::QDebug::View()->ContentShown()) << "a drag is not a click";
}

TEST_F(SdkScreensPicture, TheBannerAndTheMRecAreHouseAdStripsWhereTheyWereAskedFor) {
  if (!Start()) GTEST_SKIP() << "no offscreen GL context could be made";
  sdk_->ShowBanner();
  env.Run(0.1f);
  const Image banner = Picture("sdk_banner");
  EXPECT_GT(Count(banner, kBanner, HouseAdBackdrop), Area(kBanner) / 3) << "the house ad's backdrop";
  EXPECT_GT(Count(banner, kBanner, sdk_test::Golden), 60) << "the game's title";
  EXPECT_EQ(Count(banner, {0, 0, kBanner.x0 - 3, 60}, Drawn), 0) << "beside it";
  EXPECT_EQ(Count(banner, {kBanner.x0, kBanner.y1 + 3, kBanner.x1, kBanner.y1 + 80}, Drawn), 0) << "above it";

  sdk_->HideBanner();
  sdk_->ShowMRec();
  env.Run(0.1f);
  const Image mrec = Picture("sdk_mrec");
  EXPECT_EQ(Count(mrec, kBanner, Drawn), 0) << "the banner is hidden";
  EXPECT_GT(Count(mrec, kMRec, HouseAdBackdrop), Area(kMRec) / 3);
  EXPECT_GT(Count(mrec, kMRec, sdk_test::Golden), 150) << "the title and its play button";
  EXPECT_EQ(Count(mrec, {kMRec.x0 - 60, kMRec.y0, kMRec.x0 - 3, kMRec.y1}, Drawn), 0);
  EXPECT_EQ(Count(mrec, {kMRec.x0, kMRec.y1 + 3, kMRec.x1, kMRec.y1 + 60}, Drawn), 0);

  sdk_->HideMRec();
  env.Run(0.1f);
  EXPECT_EQ(Count(Picture("sdk_ad_views_hidden"), {0, 0, kWidth, kHeight / 2}, Drawn), 0);
}

TEST_F(SdkScreensPicture, TheMediationDebuggerCoversTheScreenWithTheUnitsUntilItIsClosed) {
  if (!Start()) GTEST_SKIP() << "no offscreen GL context could be made";
  sdk_test::Click(env, DebugButton());
  ClickEntry("广告测试切换");
  auto& network = Quarto::platform::AdNetwork::Current();
  ASSERT_TRUE(network.DebuggerShown());
  const Image shown = Picture("sdk_mediation_debugger");
  EXPECT_EQ(Count(shown, {0, 0, kWidth, kHeight}, Game), 0) << "nothing of the game shows through";
  EXPECT_GT(Count(shown, {40, 470, 400, 520}, sdk_test::White), 300) << "its title";
  EXPECT_GT(Count(shown, {40, 300, 900, 390}, sdk_test::Light), 300) << "a row per unit";

  engine::SceneObject* close = network.DebuggerScreen()->FindDescendant("Close");
  ASSERT_NE(close, nullptr);
  sdk_test::Click(env, *close);
  EXPECT_FALSE(network.DebuggerShown());
  const Image after = Picture("sdk_mediation_debugger_closed");
  EXPECT_EQ(Count(after, kRightOfPanel, Drawn), 0);
}

}  // namespace
