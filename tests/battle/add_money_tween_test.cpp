// The coin fly-in of every payment, through the menu's AddMoney and the real
// templates: coins burst, fly to the money counter one by one, and everything is freed.

#include "battle/results/add_money_tween.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle_fixture.h"
#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "data/save/save_data.h"
#include "data/save/save_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_system.h"

namespace battle_test {
namespace {

class CoinFlyIn : public BattleTest {
 protected:
  battle::AddMoneyTween* FlyIn() { return world_.FindObjectOfType<battle::AddMoneyTween>(true); }
  int CoinsShown() {
    int shown = 0;
    // An empty reference in the list counts as not shown.
    for (auto& coin : FlyIn()->list_Item) shown += coin && coin->ActiveSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(CoinFlyIn, CoinsBurstFlyToTheCounterAndAreFreedAfterwards) {
  const int before = data::SaveData::Instance().Money();
  Menu().AddMoney(500, 5);
  // Checked before any frame runs: the money is credited at once, and the flight only displays it.
  EXPECT_EQ(data::SaveData::Instance().Money(), before + 500);
  EXPECT_TRUE(PlayedSound(core::AudioType::获得钱));
  battle::AddMoneyTween* flyIn = FlyIn();
  ASSERT_NE(flyIn, nullptr);
  EXPECT_EQ(flyIn->itemCount, 5);
  // Five coins at 0.04 s apart need at most 0.2 s, so all are out, still scattered within 100
  // units of the centre on each axis.
  Run(0.25f);
  EXPECT_EQ(CoinsShown(), 5) << "one coin every 0.04 s";
  for (auto& coin : flyIn->list_Item) {
    const engine::Vector3 p = coin->GetTransform().LocalPosition();
    EXPECT_TRUE(p.x >= -100 && p.x < 100 && p.y >= -100 && p.y < 100);
  }
  // At about 1.25 s the first coin has reached the counter, but the list must still hold it to be
  // measured.
  Run(1.0f);
  const engine::Vector3 icon = Menu().image_Money->GetTransform().Position();
  EXPECT_LT(engine::Vector3::Distance(flyIn->list_Item[0]->GetTransform().Position(), icon), 1.0f);
  Run(1.0f);
  EXPECT_TRUE(flyIn->list_Item.empty());
  EXPECT_FALSE(flyIn->GetObject().ActiveSelf()) << "back to the pool";
  EXPECT_EQ(Menu().text_Money->text(), std::to_string(before + 500));
}

TEST_F(CoinFlyIn, MoneyNearTheMaximumStaysAtTheMaximumAndSurvivesTheNextStart) {
  // Ten below the limit, so adding 500 would overflow an int; the sum must stop at 2147483647
  // instead.
  data::SaveData::Instance().SetMoney(std::numeric_limits<int>::max() - 10);
  Menu().AddMoney(500, 5);
  EXPECT_EQ(data::SaveData::Instance().Money(), std::numeric_limits<int>::max());
  // Reading the file back shows that the largest value survives being written and parsed, not just
  // held in memory.
  data::SaveManager::Save();
  data::SaveLoad next = data::IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME());
  ASSERT_TRUE(next.data.has_value());
  EXPECT_EQ(next.data->Money(), std::numeric_limits<int>::max());
}

TEST_F(CoinFlyIn, APooledFlyInIsReusedWithTheNewCount) {
  Menu().AddMoney(10, 2);
  // Longer than the 2.25 s in which the first test sees a whole flight end, so the fly-in is back
  // in the pool.
  Run(3.0f);
  battle::AddMoneyTween* first = FlyIn();
  Menu().AddMoney(10, 4);
  EXPECT_EQ(FlyIn(), first);
  Run(0.3f);
  // Four, not the two of the first payment: the reused object must take its count from the new
  // call.
  EXPECT_EQ(CoinsShown(), 4);
}

TEST_F(CoinFlyIn, TheCoinsStartAtThePressedButton) {
  StartStage(1, 1000);
  Run(2.6f);  // the back button shows
  engine::SceneObject& pressed = Hud().btn_Back->GetObject();
  // Selected before AddMoney, since the fly-in takes its starting place from the pressed button.
  world_.GetSystem<engine::ui::UISystem>().Pointer().SetSelected(&pressed);
  Menu().AddMoney(10, 1);
  Step();  // laid out
  EXPECT_LT(engine::Vector3::Distance(FlyIn()->GetTransform().Position(), pressed.GetTransform().Position()),
            0.5f);
}

}  // namespace
}  // namespace battle_test
