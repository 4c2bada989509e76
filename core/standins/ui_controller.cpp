/*
 * Pays money into the save and shows it on a counter built on first use. AddMoney records the
 * grant, starts the coin effect if it can, then changes the save; it does not write the new amount
 * on the counter. Update does that when the saved amount differs from the last one shown, so money
 * changed by other code appears the same way. Enter and ShowHomePage pass control to StagePanel
 * for stage select.
 */
#include "core/standins/ui_controller.h"

#include <string>

#include "core/assets/game_object_pool.h"
#include "core/audio/audio_manager.h"
#include "core/standins/stage_panel.h"
#include "core/transform_extensions.h"
#include "data/save/save_data.h"
#include "engine/core/content_loader.h"
#include "engine/core/messages.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace core {
namespace {

constexpr std::string_view kCounterTemplate = "Prefabs/UI/MoneyCounter";
constexpr std::string_view kFlyInTemplate = "Prefabs/UI/AddMoneyTween";
constexpr float kMoneyTextScale = 0.5f;  // the counter's text rests at half size
constexpr float kMoneyTextPunchScale = 0.6f;
constexpr float kMoneyTextPunchSeconds = 0.1f;
constexpr int kStageSelectPage = 2;

// A missing child and a child without the component both give an empty Ref, so callers need only
// test the Ref.
template <class T>
engine::Ref<T> PartOf(engine::SceneObject& root, std::string_view path) {
  engine::SceneObject* part = root.Find(path);
  return engine::Ref<T>(part ? part->GetComponent<T>() : nullptr);
}

}  // namespace

void UIController::EnsureCounter() {
  if (text_Money) return;
  engine::World& world = engine::World::Current();
  engine::SceneObject* counter = world.Instantiate(kCounterTemplate, &GetObject());
  if (!counter) return;  // the template's absence is logged by Instantiate
  tr_AddMoneyPanel.Reset(counter->Find("AddMoneyPanel"));
  image_Money = PartOf<engine::ui::Image>(*counter, "MoneyBar/image_Money");
  text_Money = PartOf<engine::ui::Text>(*counter, "MoneyBar/text_Money");
  rawImage_Trophy = PartOf<engine::ui::RawImage>(*counter, "rawImage_Trophy");
  if (text_Money) text_Money->GetTransform().SetLocalScale(engine::Vector3::One() * kMoneyTextScale);
}

void UIController::AddMoney(int money, int count) {
  moneyGrants_.push_back({money, count});
  EnsureCounter();
  engine::World& world = engine::World::Current();
  const engine::SceneObject* flyIn =
      item_AddMoneyTween ? item_AddMoneyTween.Get() : world.Templates().Get(kFlyInTemplate);
  // The coins are optional: without a template or a panel they are skipped, and the payment below
  // still happens.
  if (flyIn && tr_AddMoneyPanel) {
    engine::SceneObject* effect = GameObjectPool::Instance()->CreateObject(*flyIn, *tr_AddMoneyPanel);
    AudioManager::Instance()->PlaySound(AudioType::获得钱, 1);
    // The fly-in reads its coin count after its first 0.04 s wait, so setting it after the
    // pool activated the object is in time.
    engine::CallMethod(*effect, "SetItemCount", {}, static_cast<float>(count));
    // Puts the effect at its parent's origin, where it stays when nothing is selected; a selected
    // object's position replaces this below.
    TransformExtensions::InitTransformLocal(effect->GetTransform());
    effect->SetActive(true);
    engine::ui::UISystem& ui = world.GetSystem<engine::ui::UISystem>();
    if (engine::SceneObject* pressed = ui.Pointer().Selected()) {
      // Laid out first, so that a new copy's first layout keeps the placement.
      ui.LayoutNow();
      effect->GetTransform().SetPosition(pressed->GetTransform().Position());
    }
  }
  data::SaveData& save = data::SaveData::Instance();
  // Saturating, so a sum beyond the range of int stops at the limit instead of wrapping round.
  save.SetMoney(engine::mathf::SaturatingAdd(save.Money(), money));
}

void UIController::Enter() {
  ++enterCount_;
  EnsureCounter();
  StagePanel::Instance()->ReturnToStageSelect();  // the menu opens on stage select
}

void UIController::ShowHomePage(int index) {
  shownHomePage_ = index;
  if (index == kStageSelectPage) StagePanel::Instance()->ReturnToStageSelect();
}

void UIController::Update() {
  if (!text_Money) return;
  const int money = data::SaveData::Instance().Money();
  if (money == shownMoney_) return;
  // shownMoney_ starts at -1, so the first amount is written without a punch. A later change from
  // 100 to 150 rewrites the text and punches it.
  const bool first = shownMoney_ < 0;
  shownMoney_ = money;
  text_Money->SetText(std::to_string(money));
  if (!first) PunchMoneyText();
}

void UIController::PunchMoneyText() {
  // The callback captures this Ref, not the controller, so the settling step is skipped if the
  // text is gone by then.
  engine::Ref<engine::ui::Text> text = text_Money;
  if (!text) return;
  engine::tween::Scale(text->GetTransform(), kMoneyTextPunchScale, kMoneyTextPunchSeconds)
      ->OnComplete([text] {
        if (text) engine::tween::Scale(text->GetTransform(), kMoneyTextScale, kMoneyTextPunchSeconds);
      });
}

ENGINE_REGISTER_COMPONENT(UIController);

}  // namespace core
