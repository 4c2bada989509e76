/*
 * Checks the texts that QError builds and the QDebug layer that shows tips and recognises test
 * devices. The QError tests fix the build kind and the system language first, since both shape the
 * text. The DebugLayer tests start QDebug on a bare root, then move the world's clock with env.Run
 * to see when a tip is shown, replaced and gone.
 */
#include "sdk/debug/q_debug.h"

#include <gtest/gtest.h>

#include "engine/platform/system_language.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "sdk/ads/q_ad_types.h"
#include "sdk/debug/q_debug_tips.h"
#include "sdk/debug/q_error.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk/tracking/q_fat_id.h"
#include "sdk_test_env.h"

namespace {

using Quarto::QDebug;
using Quarto::QError;
using Quarto::QErrorCode;

struct LanguageFixture {
  // The override comes before the reset, so the next text is made in the new language even after
  // an earlier block used another.
  explicit LanguageFixture(engine::platform::SystemLanguage language) {
    engine::platform::OverrideSystemLanguage(language);
    QError::ResetLanguageForTests();
  }
  // Lifts the override again, so that the chosen language does not leak into later tests of the
  // same process.
  ~LanguageFixture() {
    engine::platform::OverrideSystemLanguage(std::nullopt);
    QError::ResetLanguageForTests();
  }
};

TEST(QErrorText, ReleaseTextsInEachLanguage) {
  sdk_test::Env env;
  Quarto::platform::OverrideDevelopmentBuild(false);
  {
    LanguageFixture english(engine::platform::SystemLanguage::English);
    EXPECT_EQ(QError::From(QErrorCode::AdNotReady).GetText(), "Ad not ready (AdNotReady )");
    // Extras follow the code's name, joined by spaces: "timeout" and 3 give "timeout 3". With no
    // extras the space after the name stays, hence "(AdNotReady )".
    EXPECT_EQ(QError::From(QErrorCode::AdShowFail).AddExtra("timeout", 3).GetText(),
              "Ad show fail (AdShowFail timeout 3)");
    EXPECT_EQ(QError::From(QErrorCode::Stub).GetText(), "Unknown error (Stub )");
  }
  {
    LanguageFixture chinese(engine::platform::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(QError::From(QErrorCode::AdShowFail).GetText(), "广告播放失败 (AdShowFail )");
  }
}

TEST(QErrorText, ADevelopmentBuildAddsTheDebugText) {
  sdk_test::Env env;
  Quarto::platform::OverrideDevelopmentBuild(true);
  LanguageFixture english(engine::platform::SystemLanguage::English);
  EXPECT_EQ(QError::From(QErrorCode::AdNotReady).AddDebug(Quarto::QAdType::Rewarded, "rv", "RIV").GetText(),
            "Ad not ready (AdNotReady )\n=>(AdNotReady | Rewarded rv RIV)<=");
}

class DebugLayer : public ::testing::Test {
 protected:
  DebugLayer() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    root->AttrMgr = std::make_unique<Quarto::QAttributionMgr>();
    QDebug::Init(*root);
  }
  sdk_test::Env env;
  Quarto::QSDKBehaviour* root;
};

TEST_F(DebugLayer, ANewerTipReplacesTheOlderAndGetsItsFullTwoSeconds) {
  QDebug::ShowTip("first");
  // The second tip starts at 1 s. At 2.5 s the first one's time is over, yet the tip must still
  // show; at 3.1 s the second has had its two seconds.
  env.Run(1);
  QDebug::ShowTip("second");
  env.Run(1.5f);
  EXPECT_TRUE(QDebug::Tips()->isShow());
  EXPECT_EQ(QDebug::Tips()->Text(), "second");
  EXPECT_EQ(QDebug::Tips()->Opacity(), 1.0f);
  env.Run(0.6f);
  EXPECT_FALSE(QDebug::Tips()->isShow());
  EXPECT_EQ(QDebug::Tips()->Opacity(), 0.0f);
}

TEST_F(DebugLayer, TheOverlayIsKeptAcrossScenesAsTipsManager) {
  ASSERT_NE(QDebug::Tips()->Canvas(), nullptr);
  EXPECT_EQ(QDebug::Tips()->Canvas()->Name(), "TipsManager");
  EXPECT_EQ(QDebug::Tips()->Canvas()->GetScene(), &env.World().PersistentScene());
  QDebug::ShowTip("shown on screen");
  // The canvas holds a mask whose CanvasGroup carries the opacity, and the text is the mask's
  // first child.
  engine::SceneObject* mask = QDebug::Tips()->Canvas()->Child(0);
  ASSERT_NE(mask, nullptr);
  auto* group = mask->GetComponent<engine::ui::CanvasGroup>();
  auto* text = mask->Child(0) ? mask->Child(0)->GetComponent<engine::ui::Text>() : nullptr;
  ASSERT_TRUE(group && text);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(text->text(), "shown on screen");
  env.Run(2.1f);
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(DebugLayer, AReleaseBuildKnowsTestDevicesOnlyFromTheList) {
  Quarto::platform::OverrideDevelopmentBuild(false);
  Quarto::QFatId device;
  device.UpdateId(Quarto::QIdEnum::DEVICEID, "unlisted");
  EXPECT_FALSE(QDebug::IsTestDevice(device));
  // One matching id is enough: the device id set above is still unlisted, but the user id now
  // matches.
  device.UpdateId(Quarto::QIdEnum::USERID, "listed-device");
  EXPECT_TRUE(QDebug::IsTestDevice(device));
  Quarto::platform::OverrideDevelopmentBuild(true);
  // In a development build even an empty id set counts as a test device.
  EXPECT_TRUE(QDebug::IsTestDevice(Quarto::QFatId()));
}

}  // namespace
