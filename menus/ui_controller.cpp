/*
 * Ties the main menu to the save, the panels and the state of the hunt. Awake records the starting
 * tab and page and wires the buttons; Start subscribes to the save and to tips, then fills the top
 * bar once, because the subscriptions carry only later changes. A tab click goes through
 * Highlight, MenuBtnOpen and TabStep in that order, sharing LastClick and LastOpen, while the side
 * buttons go to UIManager. Work that must wait for a delay or for the game state runs in routines,
 * and OnDestroy undoes both subscriptions.
 */
#include "menus/ui_controller.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "core/assets/game_object_pool.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/transform_extensions.h"
#include "core/ui/ui_event_listener.h"
#include "core/ui/ui_manager.h"
#include "core/views/sdk_base.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "hunt/spawner/wave_manager.h"
#include "menus/catalogue/hook_panel.h"
#include "menus/small/ju_hua_panel.h"
#include "menus/small/tips_panel.h"
#include "menus/stage/stage_panel.h"
#include "menus/ui_tweens.h"
#include "menus/wheels/turntable_panel.h"

namespace menus {
namespace {

constexpr int kStageSelectPage = 2;
// Must equal the length of the tabs array in ClickTab, which is indexed up to this count.
constexpr int kPageCount = 6;
constexpr float kBannerDelay = 0.2f;
constexpr int kGiftBadgeWeapon = 11;            // the first-purchase button goes once this weapon is owned
constexpr engine::Vector2 kSelectUnder{0, -5};  // the highlight's overhang below and above the tab
constexpr engine::Vector2 kSelectOver{0, 4};

void PlayClickSound() { core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1); }

hunt::WaveManager* StageScene() { return hunt::WaveManager::_instance.Get(); }

// Does nothing while no stage scene is there, so callers need no check of their own.
void StopRenderingStage() {
  if (hunt::WaveManager* stage = StageScene()) stage->NotRenderScene();
}

void HideRedPoint(engine::ui::Button& tab) {
  if (engine::SceneObject* dot = tab.GetObject().Find("RedPoint")) dot->SetActive(false);
}

}  // namespace

// The strings are the keys content uses, and they need not match the member: "StagePanel" fills
// stagePanel. Renaming a member is harmless to content, changing its string is not. AirdropMove is
// listed as a method so that it can be reached by name.
void UIController::Describe(engine::FieldList<UIController>& f) {
  DescribeBase(f);
  f.Field("list_HomePanel", &UIController::list_HomePanel);
  f.Field("btn_Shop", &UIController::btn_Shop).Field("btn_Trophy", &UIController::btn_Trophy);
  f.Field("btn_Stage", &UIController::btn_Stage).Field("btn_Weapon", &UIController::btn_Weapon);
  f.Field("btn_Hook", &UIController::btn_Hook).Field("btn_Setting", &UIController::btn_Setting);
  f.Field("btn_Rank", &UIController::btn_Rank).Field("btn_PlayerInfo", &UIController::btn_PlayerInfo);
  f.Field("btn_FirstPurchase", &UIController::btn_FirstPurchase);
  f.Field("btn_OnlineRevenue", &UIController::btn_OnlineRevenue)
      .Field("btn_Airdrop", &UIController::btn_Airdrop);
  f.Field("text_Rank", &UIController::text_Rank).Field("text_PlayerName", &UIController::text_PlayerName);
  f.Field("text_Stars", &UIController::text_Stars).Field("image_Country", &UIController::image_Country);
  f.Field("list_County", &UIController::list_County).Field("tr_Select", &UIController::tr_Select);
  f.Field("tr_UpPanel", &UIController::tr_UpPanel).Field("tr_DownPanel", &UIController::tr_DownPanel);
  f.Field("tr_AirdropPos", &UIController::tr_AirdropPos);
  f.Field("item_AddMoneyTween", &UIController::item_AddMoneyTween);
  f.Field("tr_AddMoneyPanel", &UIController::tr_AddMoneyPanel);
  f.Field("M_GameFailedCanvasGroup", &UIController::M_GameFailedCanvasGroup);
  f.Field("M_GameFailedImage", &UIController::M_GameFailedImage)
      .Field("M_FailImage", &UIController::M_FailImage);
  f.Field("Guang", &UIController::Guang).Field("blackBg", &UIController::blackBg);
  f.Field("StagePanel", &UIController::stagePanel).Field("turntable", &UIController::turntable);
  f.Field("JuHuaPanel", &UIController::JuHuaPanel);
  f.Field("downPanelShown", &UIController::downPanelShown)
      .Field("downPanelHidden", &UIController::downPanelHidden);
  f.Field("upPanelShown", &UIController::upPanelShown).Field("upPanelHidden", &UIController::upPanelHidden);
  f.Method("AirdropMove", &UIController::AirdropMove);
}

// Null when there is no controller yet or when the current one is of another type, so callers must
// check.
UIController* UIController::Instance() {
  return dynamic_cast<UIController*>(core::UIControllerBase::Instance());
}

// The lookup is on the page's parent because the page object itself is only the part that is
// switched on and off. Example: HookPanel gives page 4, so a list of four entries (0 to 3) yields
// null, as does an empty slot.
core::UIBase* UIController::GetPanel(core::UIPanelType type) const {
  int page = -1;
  switch (type) {
    case core::UIPanelType::ShopPanel:
      page = 0;
      break;
    case core::UIPanelType::TrophyPanel:
      page = 1;
      break;
    case core::UIPanelType::StagePanel:
      page = 2;
      break;
    case core::UIPanelType::WeaponPanel:
      page = 3;
      break;
    case core::UIPanelType::HookPanel:
      page = 4;
      break;
    case core::UIPanelType::SettingPanel:
      page = 5;
      break;
    default:
      return nullptr;
  }
  if (page >= static_cast<int>(list_HomePanel.size()) || !list_HomePanel[page]) return nullptr;
  const engine::SceneObject* parent = list_HomePanel[page]->Parent();
  return parent ? parent->GetComponent<core::UIBase>() : nullptr;
}

// ---- start-up ----

void UIController::Awake() {
  // The stage page is only recorded as open, not switched on, so content has to start with it
  // active. If LastOpen stayed null, the first tab click would open its page without closing this
  // one.
  LastClick = btn_Stage;
  if (kStageSelectPage < static_cast<int>(list_HomePanel.size())) LastOpen = list_HomePanel[kStageSelectPage];
  WireButtons();
}

void UIController::WireButtons() {
  engine::Ref<UIController> self(this);
  for (const auto& tab : {btn_Shop, btn_Trophy, btn_Stage, btn_Weapon, btn_Hook, btn_Setting}) {
    if (!tab) continue;
    // The handler outlives the loop, so it holds its own copy of the reference. Both references
    // are tested on the click, since either object may be gone by then.
    engine::Ref<engine::ui::Button> button = tab;
    core::UIEventListener::GET(tab->GetObject())->OnClick.Add([self, button](engine::SceneObject&) {
      if (self && button) self->ClickTab(*button);
    });
  }
  const std::pair<engine::Ref<engine::ui::Button>, core::UIPanelType> sides[] = {
      {btn_Rank, core::UIPanelType::RankPanel},
      {btn_PlayerInfo, core::UIPanelType::PlayerInfoPanel},
      {btn_FirstPurchase, core::UIPanelType::FirstPurchasePanel},
      {btn_OnlineRevenue, core::UIPanelType::OnlineRevenuePanel},
      {btn_Airdrop, core::UIPanelType::RookiePanel}};
  for (const auto& [button, type] : sides) {
    if (!button) continue;
    // The leaderboard's two buttons are silent; the others click.
    const bool sound = type != core::UIPanelType::RankPanel && type != core::UIPanelType::PlayerInfoPanel;
    // type and sound are captured by value because the table they come from is local to this call.
    core::UIEventListener::GET(button->GetObject())->OnClick.Add([self, type, sound](engine::SceneObject&) {
      if (!self) return;
      if (sound) PlayClickSound();
      core::UIManager::Instance()->PushPanel(type);
    });
  }
}

void UIController::Start() {
  engine::Ref<UIController> self(this);
  // The returned id is kept so that OnDestroy can remove exactly this handler.
  saveSubscription_ =
      data::SaveData::Instance().PropertyChanged.Add([self](const void*, std::string_view name) {
        if (self) self->Display(name);
      });
  subscribed_ = true;
  // A failed registration is logged and the rest of start-up still runs. listeningTips_ then stays
  // false, so OnDestroy does not try to remove a listener that was never added.
  try {
    core::EventCenter::AddListener(core::EventTypeEnum::ShowTips,
                                   core::CallBack<std::string>::Of(this, &UIController::ShowTips));
    listeningTips_ = true;
  } catch (const std::exception& e) {
    engine::log::Error(std::string("UIController: cannot listen for tips (") + e.what() + ")");
  }
  InitDisplay();
  Enter();
  // The gift waits for the menu: a run started on a stage (hunter --stage) is not interrupted.
  core::GameManager& game = *core::GameManager::Instance();
  if (game.gameState == core::GameState::Menu &&
      !data::SaveData::Instance().List_WeaponGot().Contains(game.FirstPurchaseWeaponIndex()))
    core::UIManager::Instance()->PushPanel(core::UIPanelType::FirstPurchasePanel);
  // Unlike the gift above, this depends on ownership alone and not on the game state: the button
  // drifts while the weapon is missing and is hidden once it is owned.
  if (!data::SaveData::Instance().List_WeaponGot().Contains(
          core::GameManager::Instance()->AirDropWeaponIndex()))
    AirdropMove();
  else if (btn_Airdrop)
    btn_Airdrop->GetObject().SetActive(false);
}

// Each removal is guarded by the flag its registration set, so destroying a controller whose Start
// never ran removes nothing. HasInstance keeps the shutdown from touching a save that is already
// gone. The tips callback is built from the same object and method as in Start.
void UIController::OnDestroy() {
  if (subscribed_ && data::SaveData::HasInstance())
    data::SaveData::Instance().PropertyChanged.Remove(saveSubscription_);
  if (listeningTips_)
    battle::StopListening(core::EventTypeEnum::ShowTips,
                          core::CallBack<std::string>::Of(this, &UIController::ShowTips));
  core::UIControllerBase::OnDestroy();
}

void UIController::InitDisplay() {
  const data::SaveData& save = data::SaveData::Instance();
  if (text_Money) text_Money->SetText(std::to_string(save.Money()));
  if (text_PlayerName) text_PlayerName->SetText(save.PlayerName());
  if (text_Rank) text_Rank->SetText("NO." + std::to_string(save.NowRank()));
  ShowFlag();
  RefreshStars();
}

void UIController::ShowFlag() {
  const int country = data::SaveData::Instance().Country();
  if (!image_Country) return;
  // With three flags, countries 0 to 2 are valid; 3 or -1 is logged and the flag already on screen
  // stays.
  if (country >= 0 && country < static_cast<int>(list_County.size()))
    image_Country->sprite = list_County[country];
  else
    engine::log::Error("UIController: no flag for the saved country (" + std::to_string(country) + ")");
}

// Handles the name of a changed save property and rereads the value from the save, since the
// notification brings only the name. Names not listed here are ignored, so a new top bar value
// needs a branch here as well as a line in InitDisplay.
void UIController::Display(std::string_view property) {
  const data::SaveData& save = data::SaveData::Instance();
  if (property == "Money") {
    PunchMoneyText();
    if (text_Money) text_Money->SetText(std::to_string(save.Money()));
  } else if (property == "PlayerName") {
    if (text_PlayerName) text_PlayerName->SetText(save.PlayerName());
  } else if (property == "Country") {
    ShowFlag();
  } else if (property == "NowRank") {
    if (text_Rank) text_Rank->SetText("NO." + std::to_string(save.NowRank()));
  }
}

// Sums the stars of all stages in the second save: stages with 3, 2 and 1 stars show 6. Start
// subscribes only to SaveData, so a change in SaveData2 does not reach Display and this has to be
// called explicitly, as Enter does.
void UIController::RefreshStars() {
  if (!text_Stars) return;
  int total = 0;
  for (const auto& [stage, stars] : data::SaveData2::Instance().List_LevelStarCount()) total += stars;
  text_Stars->SetText(std::to_string(total));
}

// Start calls this once, and as part of the base interface it can be called again on a later
// return to the menu. The banner routine is started and not waited for, so the badge and the stars
// are brought up to date at once.
void UIController::Enter() {
  StartRoutine(BannerSoon());
  if (btn_FirstPurchase && data::SaveData::Instance().List_WeaponGot().Contains(kGiftBadgeWeapon))
    btn_FirstPurchase->GetObject().SetActive(false);
  RefreshStars();
}

engine::Routine UIController::BannerSoon() {
  co_await engine::WaitSeconds{kBannerDelay};
  Quarto::SDKBase::Instance()->ShowBanner();
}

// ---- tabs and side buttons ----

void UIController::ClickTab(engine::ui::Button& tab) {
  // The page is opened before the tab's own step because TabStep fills the catalogue, which should
  // be active by then.
  Highlight(tab);
  // The order must match list_HomePanel, since the position found here is used as the page index.
  // A tab whose page is absent still gets its highlight and its step.
  const engine::Ref<engine::ui::Button> tabs[] = {btn_Shop,   btn_Trophy, btn_Stage,
                                                  btn_Weapon, btn_Hook,   btn_Setting};
  for (int page = 0; page < kPageCount; ++page)
    if (tabs[page].Get() == &tab && page < static_cast<int>(list_HomePanel.size()) && list_HomePanel[page])
      MenuBtnOpen(*list_HomePanel[page]);
  TabStep(tab);
}

void UIController::Highlight(engine::ui::Button& tab) {
  PlayClickSound();
  LastClick.Reset(&tab);
  if (!tr_Select) return;
  engine::SceneObject& select = tr_Select->GetObject();
  // The highlight becomes a child of the tab and so follows it. As first sibling it is drawn
  // before the tab's other children, which keeps the icon and label on top.
  select.SetParent(&tab.GetObject(), false);
  select.SetAsFirstSibling();
  // Anchors at both corners stretch the highlight with the tab, and the offsets then extend it:
  // over a tab 100 units high it runs from -5 to 104, 109 in all, at the tab's own width.
  tr_Select->SetAnchors({0, 0}, {1, 1});
  tr_Select->SetOffsetMin(kSelectUnder);
  tr_Select->SetOffsetMax(kSelectOver);
}

// Keeps one page open by closing the one recorded in LastOpen, which must therefore be updated on
// every switch. Pages should be switched through here; activating one directly would leave
// LastOpen pointing at another.
void UIController::MenuBtnOpen(engine::SceneObject& page) {
  page.SetActive(true);
  // When the open tab is clicked again, old and new page are the same object, and without this
  // test it would be switched off right after being switched on.
  if (LastOpen && LastOpen.Get() != &page) {
    LastOpen->SetActive(false);
    if (const engine::SceneObject* holder = LastOpen->Parent())
      if (auto* catalogue = holder->GetComponent<HookPanel>()) catalogue->CloseAll();
  }
  LastOpen.Reset(&page);
}

void UIController::TabStep(engine::ui::Button& tab) {
  if (&tab == btn_Shop.Get() || &tab == btn_Trophy.Get()) HideRedPoint(tab);
  // Runs for every tab, so the stage tab's DoRenderScene must come after it or it would be
  // cancelled at once.
  StopRenderingStage();
  if (&tab == btn_Stage.Get())
    if (hunt::WaveManager* stage = StageScene()) stage->DoRenderScene();
  if (&tab == btn_Hook.Get())
    if (auto* catalogue = dynamic_cast<HookPanel*>(GetPanel(core::UIPanelType::HookPanel))) {
      // The catalogue is cleared before kind 0 is loaded and shown, so whatever an earlier visit
      // left open does not remain beside it.
      catalogue->OnEnter();
      catalogue->CloseAll();
      catalogue->SetHookItemData(0);
      catalogue->Show(0);
    }
}

// Switches the page from code and leaves out the click sound, the highlight and the tab's step. An
// index out of range or an empty slot leaves the current page open.
void UIController::ShowHomePage(int index) {
  if (index >= 0 && index < static_cast<int>(list_HomePanel.size()) && list_HomePanel[index])
    MenuBtnOpen(*list_HomePanel[index]);
  // Stage select shows the loaded stage behind it, so the hunt that starts from there never
  // opens on a black screen (the gun's camera takes over a second after Play).
  if (index == kStageSelectPage)
    if (core::GameManager* game = core::GameManager::Instance(); game->sceneCamera)
      game->sceneCamera->SetEnabled(true);
}

void UIController::ShowTips(std::string str) {
  // The text travels through a static member, so it must be set before the push for the panel to
  // find it when it opens. A later tip overwrites it.
  TipsPanel::tipsStr = std::move(str);
  core::UIManager::Instance()->PushTips(core::UIPanelType::TipsPanel, false);
}

// ---- money ----

void UIController::AddMoney(int money, int count) {
  // The fly-in is decoration: without its prefab or its parent it is skipped, and the money is
  // still added below.
  if (item_AddMoneyTween && tr_AddMoneyPanel) {
    engine::SceneObject* effect =
        core::GameObjectPool::Instance()->CreateObject(*item_AddMoneyTween, *tr_AddMoneyPanel);
    core::AudioManager::Instance()->PlaySound(core::AudioType::获得钱, 1);
    // The fly-in reads its coin count after its first 0.04 s wait: setting it now is in time.
    engine::CallMethod(*effect, "SetItemCount", {}, static_cast<float>(count));
    // A copy from the pool may still sit where its last use put it, so its placement is reset
    // before it is shown.
    core::TransformExtensions::InitTransformLocal(effect->GetTransform());
    effect->SetActive(true);
    engine::ui::UISystem& ui = engine::World::Current().GetSystem<engine::ui::UISystem>();
    // The coins start from the object the pointer has selected, usually the button that was
    // pressed. With nothing selected they stay at the reset placement.
    if (engine::SceneObject* pressed = ui.Pointer().Selected()) {
      ui.LayoutNow();  // so that a new copy's first layout keeps the placement
      effect->GetTransform().SetPosition(pressed->GetTransform().Position());
    }
  }
  // Only the save is changed here; the text in the top bar follows through PropertyChanged and
  // Display. The saturating sum keeps a large grant from wrapping round to a negative balance.
  data::SaveData& save = data::SaveData::Instance();
  save.SetMoney(engine::mathf::SaturatingAdd(save.Money(), money));
}

// ---- the menu around a hunt ----

void UIController::HideDownPanel(float time) {
  // A time of zero or less puts the bars in place at once instead of sliding them. With the
  // default positions the lower bar drops 256 units, from 100 to -156, and the upper one rises
  // 200.
  core::AudioManager::Instance()->PauseBGM();
  if (stagePanel && stagePanel->image_BlackBg)
    if (auto* rect = stagePanel->image_BlackBg->GetRectTransform())
      TweenAnchoredPosition(*rect, stagePanel->blackBgHidden, time);
  if (tr_DownPanel) TweenAnchoredPosition(*tr_DownPanel, downPanelHidden, time);
  if (tr_UpPanel) TweenAnchoredPosition(*tr_UpPanel, upPanelHidden, time);
}

// The counterpart of HideDownPanel, moving the same three parts back. It also clears the failure
// overlay, so one raised by GameFailedExit lasts until the menu returns.
void UIController::ShowDownPanel(float time) {
  core::AudioManager::Instance()->ChangeBgm(core::AudioType::主界面);
  if (stagePanel && stagePanel->image_BlackBg)
    if (auto* rect = stagePanel->image_BlackBg->GetRectTransform())
      TweenAnchoredPosition(*rect, stagePanel->blackBgShown, time);
  if (tr_DownPanel) TweenAnchoredPosition(*tr_DownPanel, downPanelShown, time);
  if (tr_UpPanel) TweenAnchoredPosition(*tr_UpPanel, upPanelShown, time);
  SetFailureOverlay(false);
}

void UIController::GameFailedExit() { SetFailureOverlay(true); }

void UIController::SetFailureOverlay(bool shown) {
  if (M_GameFailedCanvasGroup) M_GameFailedCanvasGroup->alpha = shown ? 1 : 0;
  if (M_FailImage) M_FailImage->SetEnabled(shown);
  // The image takes pointer input only while the overlay shows; left on, the invisible image would
  // keep catching clicks meant for the menu.
  if (M_GameFailedImage) M_GameFailedImage->raycastTarget = shown;
}

void UIController::ShowTurntable() {
  if (turntable) turntable->show();
}

// ---- flourishes and prompts ----

void UIController::ShowTrophy(int index) { StartRoutine(TrophyWhenBack()); }

// The two waits run in sequence: the trophy is won first, and only then does the return to the
// menu count. Had the menu been awaited first, the flourish could start before the hunt was over.
// The glow plays even when there is no trophy image to animate.
engine::Routine UIController::TrophyWhenBack() {
  engine::WaitUntil won{[] { return core::GameManager::Instance()->GetTrophy(); }};
  co_await won;
  engine::WaitUntil back{[] { return core::GameManager::Instance()->gameState == core::GameState::Menu; }};
  co_await back;
  if (Guang) Guang->Play();
  if (!rawImage_Trophy) co_return;
  // The completion callback runs after this routine has ended, so it captures these copies and not
  // the controller, and tests them before use.
  engine::Ref<engine::ui::RawImage> trophy = rawImage_Trophy;
  engine::Ref<engine::ui::Button> tab = btn_Trophy;
  if (auto* rect = trophy->GetRectTransform()) rect->SetAnchoredPosition3D({0, 0, 0});
  engine::Transform& t = trophy->GetTransform();
  t.SetLocalScale(engine::Vector3::Zero());
  // The shrink and the flight share a 0.2 s delay and a 0.5 s length, so they run together and the
  // whole flourish takes 0.7 + 0.2 + 0.5 = 1.4 s. Without a tab to fly to, the trophy shrinks
  // where it is.
  engine::tween::Scale(t, 1.5f, 0.7f)->OnComplete([trophy, tab] {
    if (!trophy) return;
    engine::tween::Scale(trophy->GetTransform(), 0.0f, 0.5f)->SetDelay(0.2f);
    if (tab)
      engine::tween::Move(trophy->GetTransform(), tab->GetTransform().Position(), 0.5f)->SetDelay(0.2f);
  });
}

void UIController::ShowRate() { StartRoutine(RateWhenBack()); }

// If the game is already in the menu the condition holds from the start, and the prompt is not
// held back until after another hunt.
engine::Routine UIController::RateWhenBack() {
  engine::WaitUntil back{[] { return core::GameManager::Instance()->gameState == core::GameState::Menu; }};
  co_await back;
  core::UIManager::Instance()->PushPanel(core::UIPanelType::RatePanel);
}

void UIController::AirdropMove() {
  if (!btn_Airdrop) return;
  engine::Transform& t = btn_Airdrop->GetTransform();
  btn_Airdrop->GetObject().SetActive(true);
  // Each loop is one way, so a full rock there and back takes 4 s and a full slide below takes 16
  // s. Linear easing keeps the speed even between the turns.
  engine::tween::LocalRotate(t, {0, 0, 10}, 2)
      ->SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
  // The target's local x is used as it stands, so the marker must share the button's parent for it
  // to mean the same place. Without a marker the button only rocks.
  if (tr_AirdropPos)
    engine::tween::LocalMoveX(t, tr_AirdropPos->GetTransform().LocalPosition().x, 8)
        ->SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIController::Update() {
  if (engine::input::GetKeyDown(engine::input::KeyCode::X))
    core::UIManager::Instance()->PushPanel(core::UIPanelType::RatePanel);
  FollowLoading();
}

// Compares this frame's loading state with the last one and acts only when it changes. If a panel
// is open when a load starts, the spinner stays away for that whole load, even if the panel closes
// midway.
void UIController::FollowLoading() {
  if (!JuHuaPanel) return;
  const bool loading = stagePanel && stagePanel->Loading();
  if (loading && !loading_ && !core::UIManager::Instance()->Top()) JuHuaPanel->Show();
  // The spinner may have closed by itself before the load ended, so it is closed here only if it
  // is still showing.
  if (!loading && loading_ && JuHuaPanel->Showing()) JuHuaPanel->CloseMySelf();
  // Stored last, because both tests above need the previous frame's value.
  loading_ = loading;
}

ENGINE_REGISTER_COMPONENT(UIController);

}  // namespace menus
