#include "sdk/debug/q_debug.h"

#include <gtest/gtest.h>

#include "engine/platform/system_language.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "sdk/ads/q_ad_types.h"
#include "sdk/debug/q_debug_tips.h"
#include "sdk/debug/q_debug_view.h"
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
  explicit LanguageFixture(engine::platform::SystemLanguage language) {
    engine::platform::OverrideSystemLanguage(language);
    QError::ResetLanguageForTests();
  }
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
  device.UpdateId(Quarto::QIdEnum::USERID, "listed-device");
  EXPECT_TRUE(QDebug::IsTestDevice(device));
  Quarto::platform::OverrideDevelopmentBuild(true);
  EXPECT_TRUE(QDebug::IsTestDevice(Quarto::QFatId()));
}

TEST_F(DebugLayer, TheMenuBuildsOneButtonPerEntryAtItsFirstOpening) {
  bool on = false;
  QDebug::RegistDebugMenu(
      {Quarto::DebugMenu::Switch("激励免广告", false, [&](Quarto::DebugMenu& e) { on = e.SwitchValue(); })});
  QDebug::InitDebugMenu(*root);
  QDebug::InitDebugMenu(*root);
  Quarto::QDebugView* view = QDebug::View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->BiName(), "Hunter QA");
  EXPECT_FALSE(view->ContentShown());
  view->OnClickDebug();
  EXPECT_TRUE(view->ContentShown());
  ASSERT_EQ(view->Captions().size(), 4u);
  EXPECT_EQ(view->Captions()[0], "激励免广告:False");
  EXPECT_EQ(view->Captions()[1], "日志开关");
  view->ClickEntry(0);
  EXPECT_TRUE(on);
  EXPECT_EQ(view->Captions()[0], "激励免广告:True");
  QDebug::RegistDebugMenu({Quarto::DebugMenu::Button("late", {})});
  view->OnClickDebug();
  view->OnClickDebug();
  EXPECT_EQ(view->Captions().size(), 4u);
}

TEST_F(DebugLayer, WipingTheStoredSettingsAsksFirst) {
  env.Prefs().SetInt("QSDKAd_IsRVPass", 1);
  QDebug::InitDebugMenu(*root);
  Quarto::QDebugView* view = QDebug::View();
  view->OnClickDebug();
  view->ClickEntry(1);  // 清空存档
  EXPECT_EQ(env.Prefs().GetInt("QSDKAd_IsRVPass"), 1);
  EXPECT_NE(view->Captions()[1], "清空存档");
  view->ClickEntry(1);
  EXPECT_FALSE(env.Prefs().HasKey("QSDKAd_IsRVPass"));
  EXPECT_EQ(view->Captions()[1], "清空存档");
}

TEST_F(DebugLayer, TheDeviceIdEntryShowsTheIdSet) {
  root->AttrMgr->DeviceId.UpdateId(Quarto::QIdEnum::USERID, "u-42");
  QDebug::InitDebugMenu(*root);
  Quarto::QDebugView* view = QDebug::View();
  view->OnClickDebug();
  engine::log::Capture log;
  view->ClickEntry(2);
  EXPECT_NE(view->Captions()[2].find("\"userid\": \"u-42\""), std::string::npos) << view->Captions()[2];
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "u-42"));
}

TEST_F(DebugLayer, TheDebugButtonFollowsTheDrag) {
  QDebug::InitDebugMenu(*root);
  Quarto::QDebugView* view = QDebug::View();
  engine::SceneObject* button = view->GetObject().FindDescendant("BtnDebug");
  ASSERT_NE(button, nullptr);
  engine::Vector3 start = button->GetTransform().LocalPosition();
  view->OnBeginDrag({10, 10});
  view->OnDrag({110, 60});
  EXPECT_FLOAT_EQ(button->GetTransform().LocalPosition().x, start.x + 100);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalPosition().y, start.y + 50);
}

}  // namespace
