/*
 * Runs the stage page: a snapping list picks the stage, its scene loads, and Play starts the hunt
 * with the selected weapon. Awake sets up the models, the list and the listeners; Start then loads
 * the first scene and positions the list. When a snap ends, OnSnapFinished makes that row the
 * current stage and loads it, under a black cover in the menu and without one otherwise. Dragging,
 * snapping and pending loads all hold Play back. List indexes are stage ids, so row 0 is blank.
 */
#include "menus/stage/stage_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/results/reward_listener.h"
#include "core/assets/game_object_pool.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/ui_event_listener.h"
#include "core/ui/ui_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/snap_list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "hunt/spawner/wave_manager.h"
#include "menus/offers/try_weapon_panel.h"
#include "menus/stage/level_item.h"
#include "menus/text_keys.h"
#include "menus/ui_controller.h"
#include "menus/ui_tweens.h"
#include "shooting/bullet/bullet_script.h"

namespace menus {
namespace {

constexpr int kOwnPage = 2;
constexpr float kRowFadeDistance = 500;
constexpr float kRowSmallest = 0.2f;
constexpr float kFishGameDelay = 2.5f;
constexpr float kCountFadeSeconds = 0.2f;

// The stage's row, or null for stage 0 and any stage the table cannot give.
const data::MySceneData* SceneRow(int64_t id) {
  // The upper bound keeps the cast to int from turning a large list index into some other stage's
  // id.
  if (id <= 0 || id > std::numeric_limits<int>::max()) return nullptr;
  try {
    return &data::MyData::GetSceneDataByID(static_cast<int>(id));
  } catch (const std::exception&) {
    return nullptr;
  }
}

core::GameManager& Controller() { return *core::GameManager::Instance(); }

}  // namespace

void StagePanel::Describe(engine::FieldList<StagePanel>& f) {
  DescribeBase(f);
  f.Field("modelContent", &StagePanel::modelContent).Field("listView2", &StagePanel::listView2);
  f.Field("btn_Left", &StagePanel::btn_Left).Field("btn_Right", &StagePanel::btn_Right);
  f.Field("text_WeaponCount", &StagePanel::text_WeaponCount)
      .Field("image_BlackBg", &StagePanel::image_BlackBg);
  f.Field("firstPurechaseObj", &StagePanel::firstPurechaseObj);
  f.Field("blackBgShown", &StagePanel::blackBgShown).Field("blackBgHidden", &StagePanel::blackBgHidden);
  f.Field("AudioText", &StagePanel::AudioText).Field("AudioValue", &StagePanel::AudioValue);
}

StagePanel* StagePanel::Instance() { return dynamic_cast<StagePanel*>(core::StagePanelBase::Instance()); }

// ---- start-up ----

void StagePanel::Awake() {
  if (modelContent)
    for (engine::SceneObject* model : modelContent->Children()) list_WeaponModel.emplace_back(model);
  engine::Ref<StagePanel> self(this);
  if (btn_Left)
    core::UIEventListener::GET(btn_Left->GetObject())->OnClick.Add([self](engine::SceneObject&) {
      if (self) self->StepWeapon(-1, 0.1f);
    });
  if (btn_Right)
    core::UIEventListener::GET(btn_Right->GetObject())->OnClick.Add([self](engine::SceneObject&) {
      if (self) self->StepWeapon(+1, 0.2f);
    });
  if (listView2)
    listView2->Init(kStageCount,
                    [self](engine::ui::SnapListView& list, int64_t i) -> engine::ui::SnapListRow* {
                      return self ? self->ProvideRow(list, i) : nullptr;
                    });
  // The result is kept so that OnDestroy removes the listener only if it was added.
  listening_ = battle::ListenForReward(core::EventTypeEnum::HasFirstPurchased,
                                       core::CallBack<>::Of(this, &StagePanel::RefreshFirstPurchaseObj));
  // The listener reports later changes only; this call sets the present state.
  RefreshFirstPurchaseObj();
}

void StagePanel::Start() {
  // Here rather than at creation: the first scene's audio manager wakes after the menu.
  core::AudioManager::Instance()->ChangeBgm(core::AudioType::主界面);
  // PlayFromCommandLine sets initialised_ itself, so the stage it chose is not replaced here by
  // the one from the save.
  if (!initialised_) Init();
  engine::Ref<StagePanel> self(this);
  if (btn_Play)
    btn_Play->onClick.AddListener([self] {
      if (self) self->Play();
    });
  if (listView2) {
    listView2->MovePanelToItemIndex(Controller().NowLevel(), kStageOffset);
    // Ends the snap at once, so the list opens at rest on the current stage. The snap listener is
    // added only after this.
    listView2->FinishSnapImmediately();
    listView2->onBeginDrag.AddListener([self] {
      if (self) self->isMoving = true;
    });
    listView2->onSnapFinished.AddListener([self](int64_t index, engine::ui::SnapListRow*) {
      if (self) self->OnSnapFinished(index);
    });
  }
  weaponSubscription_ = data::SaveData::Instance().List_WeaponGot().AddInsertListener([self](const auto&) {
    if (self) self->RefreshWeaponCount();
  });
  ShowWeaponModelByIndex(data::SaveData::Instance().nowSelectWeapon);
}

void StagePanel::OnDestroy() {
  if (listening_)
    battle::StopListening(core::EventTypeEnum::HasFirstPurchased,
                          core::CallBack<>::Of(this, &StagePanel::RefreshFirstPurchaseObj));
  // The save may already be gone at shutdown, so its existence is checked before the listener is
  // removed.
  if (weaponSubscription_ && data::SaveData::HasInstance())
    data::SaveData::Instance().List_WeaponGot().RemoveInsertListener(weaponSubscription_);
  core::StagePanelBase::OnDestroy();
}

void StagePanel::Init() {
  initialised_ = true;
  // With 4 stages complete this starts from stage 5, or from the stage PlayableStageFrom gives in
  // its place.
  const int stage = PlayableStageFrom(data::SaveData::Instance().CompleteLevel + 1);
  Controller().SetNowLevel(stage);
  LoadSceneNow(stage);
}

void StagePanel::LoadSceneNow(int level) {
  const data::MySceneData* row = SceneRow(level);
  if (!row) return;
  scendDataHid = *row;
  const std::string scene = StageSceneName(level);
  if (!engine::World::Current().LoadScene(scene))
    engine::log::Error("StagePanel: the stage's scene " + scene + " could not be loaded");
}

// ---- the list ----

engine::ui::SnapListRow* StagePanel::ProvideRow(engine::ui::SnapListView& list, int64_t index) {
  if (index < 0) return nullptr;
  engine::ui::SnapListRow* row = list.NewRow("level");
  if (!row) return nullptr;
  auto* item = row->GetComponent<LevelItem>();
  if (!item) return row;
  // Init runs once for each row object, while DescribeRow runs each time the row is handed out for
  // an index.
  if (!row->initialised) {
    item->Init();
    row->initialised = true;
  }
  DescribeRow(*row, index);
  return row;
}

void StagePanel::DescribeRow(engine::ui::SnapListRow& row, int64_t index) const {
  auto* item = row.GetComponent<LevelItem>();
  if (!item) return;
  const data::MySceneData* data = SceneRow(index);
  item->SetItemData(data);
  // Testing data first keeps the lock off the blank row 0 and off rows without a stage record.
  item->SetLocked(data && index > UnlockedStage());
}

// Describes the visible rows again when progress changes. The completed level and the sum of all
// stars stand for progress: going from (3, 7) to (3, 8) triggers it, while an equal pair returns
// early. It uses listView2 without a test, so the caller must have checked it, as Update does.
void StagePanel::RedescribeRowsOnProgress() {
  size_t stars = 0;
  for (const auto& [stage, count] : data::SaveData2::Instance().List_LevelStarCount()) stars += count;
  const std::pair progress{data::SaveData::Instance().CompleteLevel, stars};
  if (progress == rowsProgress_) return;
  rowsProgress_ = progress;
  for (engine::ui::SnapListRow* row : listView2->ShownRows()) DescribeRow(*row, row->ItemIndex());
}

// Going back, it takes the nearest lower stage whose scene is built: from 7, with 6 not built and
// 5 built, it returns 5. Going forward, or when nothing lower is built, PlayableStageFrom decides.
int StagePanel::PlayableStageToward(int level, int direction) {
  if (direction < 0)
    for (int stage = level - 1; stage >= 1; --stage)
      if (SceneBuilt(stage)) return stage;
  return PlayableStageFrom(level);
}

int StagePanel::UnlockedStage() const {
  const int complete = data::SaveData::Instance().CompleteLevel;
  // Update can ask for this every frame, so the search runs again only when CompleteLevel differs
  // from the value it was last made for.
  if (complete != unlockedFor_) {
    unlockedFor_ = complete;
    unlocked_ = PlayableStageFrom(complete + 1);
  }
  return unlocked_;
}

void StagePanel::Update() {
  // While AudioText is set, this overwrites the music's volume every frame, so a volume set
  // elsewhere does not last.
  if (AudioText)
    if (engine::audio::AudioSource* music = core::AudioManager::Instance()->Bgm()) music->volume = AudioValue;
  if (!listView2) return;
  RedescribeRowsOnProgress();
  const int64_t nearest = listView2->NearestItemIndex();
  if (nearest == 0) listView2->SetSnapTargetItemIndex(1);  // the blank row holds no stage
  // A list moved past the last unlocked stage is pulled back: with stage 5 unlocked, a nearest row
  // of 7 sets the target to 5. A command-line start turns this off through unLockLevel.
  if (!unLockLevel && nearest > UnlockedStage()) listView2->SetSnapTargetItemIndex(UnlockedStage());
}

void StagePanel::LateUpdate() {
  if (!listView2) return;
  listView2->UpdateAllShownItemSnapData();
  for (engine::ui::SnapListRow* row : listView2->ShownRows()) {
    // The same factor drives opacity and scale: 1 at the snap centre, 0.5 at a distance of 250,
    // and 0.2 from 400 outward.
    const float f =
        std::clamp(1 - std::abs(row->DistanceFromSnapCentre()) / kRowFadeDistance, kRowSmallest, 1.0f);
    engine::SceneObject* content = row->contentRoot ? row->contentRoot.Get() : &row->GetObject();
    if (auto* group = content->GetComponent<engine::ui::CanvasGroup>()) group->alpha = f;
    content->GetTransform().SetLocalScale({f, f, 1});
  }
}

void StagePanel::RefreshLevelList(int levelid) {
  if (!listView2) return;
  // A row out of view needs no refresh, since ProvideRow describes it when the list next asks for
  // it.
  if (engine::ui::SnapListRow* row = listView2->ShownRowByIndex(levelid))
    if (auto* item = row->GetComponent<LevelItem>()) item->SetItemData(SceneRow(levelid));
}

void StagePanel::ScrollToLevel(int level) {
  level = PlayableStageFrom(level);
  // Without a list no snap will ever finish, so the stage is passed on directly.
  if (!listView2) return OnSnapFinished(level);
  listView2->MovePanelToItemIndex(level, kStageOffset);
  listView2->FinishSnapImmediately();
}

void StagePanel::OnSnapFinished(int64_t index) {
  // Cleared before the early returns, so a drag that settles back on the same stage also frees
  // Play.
  isMoving = false;
  const int n = static_cast<int>(index);
  if (n == Controller().NowLevel() || !SceneRow(n)) return;
  if (!SceneBuilt(n)) {
    // A stage whose scene is not built is skipped in the direction of travel, judged against the
    // current stage. The list is sent to the next candidate and NowLevel stays unchanged until
    // that snap ends and calls this method again.
    const int next = PlayableStageToward(n, n < Controller().NowLevel() ? -1 : +1);
    if (next != n && listView2) return listView2->SetSnapTargetItemIndex(next);
  }
  Controller().SetNowLevel(n);
  if (Controller().gameState == core::GameState::Menu)
    MyLoadScene(n, nullptr, nullptr);
  else
    QuietLoad(n);
}

// ---- loading a stage's scene ----

void StagePanel::MyLoadScene(int LevelIndex, std::function<void()> onHasFadeIn,
                             std::function<void()> onStartFadeOut) {
  // Raised before the routine starts and lowered at its end, so Play is refused for the whole
  // load. It is a count because a second load can begin before the first has ended.
  ++loadsPending_;
  StartRoutine(BlackLoad(LevelIndex, std::move(onHasFadeIn), std::move(onStartFadeOut)));
}

void StagePanel::QuietLoad(int level) {
  ++loadsPending_;
  StartRoutine(QuietLoadRoutine(level));
}

namespace {

// Starts the stage's scene loading with activation held back; null (logged) for a stage
// without a row.
std::shared_ptr<engine::AsyncOperation> StartHeldLoad(int level) {
  std::string scene;
  try {
    scene = core::StagePanelBase::StageSceneName(level);
  } catch (const std::exception& e) {
    engine::log::Error("StagePanel: stage " + std::to_string(level) + " has no scene (" + e.what() + ")");
    return nullptr;
  }
  std::shared_ptr<engine::AsyncOperation> op = engine::World::Current().LoadSceneAsync(scene);
  // Holding activation keeps the present scene in place until ActivateWhenPrepared lets the new
  // one in.
  op->SetAllowSceneActivation(false);
  return op;
}

// Lets a held load in once it is prepared and waits until its scene is active.
engine::Routine ActivateWhenPrepared(std::shared_ptr<engine::AsyncOperation> op) {
  if (!op) co_return;
  // Named waits: g++ 12 destroys a temporary awaiter with a non-trivial destructor twice.
  engine::WaitUntil prepared{[op] { return op->Progress() >= 0.9f || op->IsDone(); }};
  co_await prepared;
  op->SetAllowSceneActivation(true);
  engine::WaitUntil active{[op] { return op->IsDone(); }};
  co_await active;
  if (op->Failed())
    engine::log::Error("StagePanel: the stage's scene " + op->SceneName() + " could not be loaded");
}

// Active bullets are closed through their own script before the pool closes everything under the
// key, so none flies on into the next stage.
void CloseFlyingBullets() {
  core::GameObjectPool* pool = core::GameObjectPool::Instance();
  if (!pool->HasKey("Bullet_Prefab")) return;
  for (engine::SceneObject* bullet : pool->Objects("Bullet_Prefab"))
    if (bullet->ActiveSelf())
      if (auto* script = bullet->GetComponent<shooting::BulletScript>()) script->Close();
  pool->CloseGameObjectWithKey("Bullet_Prefab");
}

// The menu's black cover; null in a world without the menu's canvas.
engine::ui::Image* Cover() {
  UIController* menu = UIController::Instance();
  return menu ? menu->blackBg.Get() : nullptr;
}

void SetCover(engine::ui::Image* cover, float alpha, float seconds) {
  if (!cover) return;
  cover->raycastTarget = true;  // no press reaches the menu while the cover is up
  engine::Ref<engine::ui::Image> c(cover);
  engine::TweenPtr fade = TweenAlpha(*cover, alpha, seconds);
  // Runs when the fade ends, or at once if no tween was made. The cover therefore blocks presses
  // throughout a fade-out and lets them through only once it is clear.
  auto settle = [c, alpha] {
    if (c) c->raycastTarget = alpha > 0;
  };
  if (fade)
    fade->OnComplete(settle);
  else
    settle();
}

}  // namespace

// Swaps the scene behind the cover: 0.5 s to black, onHasFadeIn, the held load with at least 0.3 s
// of black, activation, onStartFadeOut, then 0.5 s to clear. The fixed waits come to 1.3 s, plus
// whatever time the load needs beyond them.
engine::Routine StagePanel::BlackLoad(int level, std::function<void()> onHasFadeIn,
                                      std::function<void()> onStartFadeOut) {
  CloseFlyingBullets();
  SetCover(Cover(), 1, 0.5f);
  // As long as the fade above, so that the callback and the load start behind full black.
  co_await engine::WaitSeconds{0.5f};
  if (onHasFadeIn) onHasFadeIn();
  const data::MySceneData* row = SceneRow(level);
  std::shared_ptr<engine::AsyncOperation> op = StartHeldLoad(level);
  ao = op;
  co_await engine::WaitSeconds{0.2f};
  co_await engine::WaitSeconds{0.1f};
  // For a null op this finishes at once, so the cover still lifts and loadsPending_ still falls
  // when the stage has no scene.
  engine::Routine activation = ActivateWhenPrepared(op);
  co_await activation;
  if (onStartFadeOut) onStartFadeOut();
  SetCover(Cover(), 0, 0.5f);
  co_await engine::WaitSeconds{0.5f};
  if (row) scendDataHid = *row;
  --loadsPending_;
}

// The same held load without cover, callbacks or fixed waits, for a stage change outside the menu.
// It must also lower loadsPending_ on its way out, or Play would stay refused.
engine::Routine StagePanel::QuietLoadRoutine(int level) {
  const data::MySceneData* row = SceneRow(level);
  std::shared_ptr<engine::AsyncOperation> op = StartHeldLoad(level);
  ao = op;
  engine::Routine activation = ActivateWhenPrepared(op);
  co_await activation;
  if (row) scendDataHid = *row;
  --loadsPending_;
}

// ---- playing ----

bool StagePanel::ReadyToPlay() const {
  if (!btn_Play || !btn_Play->GetObject().ActiveInHierarchy() || isMoving ||
      (listView2 && listView2->IsSnapping()) || loadsPending_ > 0 ||
      Controller().gameState != core::GameState::Menu)
    return false;
  // Nothing lies over the button: no panel, not even one still shrinking away.
  const auto* rect = btn_Play->GetComponent<engine::ui::RectTransform>();
  if (!rect) return false;
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and (300, 100)
  // give (200, 70).
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const engine::ui::RaycastHit hit =
      engine::World::Current().GetSystem<engine::ui::UISystem>().Raycast(centre);
  // A hit on a child of the button, such as its label, counts as a hit on the button.
  return hit.graphic && (&hit.graphic->GetObject() == &btn_Play->GetObject() ||
                         hit.graphic->GetObject().IsChildOf(btn_Play->GetObject()));
}

bool StagePanel::Play() { return PlayWith(data::SaveData::Instance().nowSelectWeapon); }

// Starts the hunt on the current stage and returns whether it began. Arming the hunter is the step
// that may fail, so it comes before the HUD is pushed and before gameState leaves Menu; a failure
// then only has to bring the menu's bar and page back.
bool StagePanel::PlayWith(int weapon) {
  if (isMoving || (listView2 && listView2->IsSnapping()) || loadsPending_ > 0) return false;
  core::UIControllerBase* menu = core::UIControllerBase::Instance();
  core::GameManager& game = Controller();
  menu->HideDownPanel(0.5f);
  if (engine::SceneObject* page = GetObject().ChildCount() > 0 ? GetObject().Child(0) : nullptr)
    page->SetActive(false);
  try {
    game.InitPlayerController(weapon);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("StagePanel: cannot arm the hunter (") + e.what() + ")");
    menu->ShowDownPanel(0);
    menu->ShowHomePage(kOwnPage);
    return false;
  }
  core::UIManager::Instance()->PushPanel(core::UIPanelType::BattlePanel);
  game.gameState = core::GameState::Battle;
  // The offer is pushed after the HUD so that it lies on top of it.
  if (!game.IsUnderwaterStage() && TryWeaponPanel::OfferedOnStage(game.NowLevel())) {
    game.CantMoveScreen = true;  // until the offer is answered
    core::UIManager::Instance()->PushPanel(core::UIPanelType::TryWeaponPanel);
  }
  StartRoutine(FishGameSoon());
  core::LogServerManager::Instance()->LogStartBattle();
  return true;
}

engine::Routine StagePanel::FishGameSoon() {
  co_await engine::WaitSeconds{kFishGameDelay};
  // Looked up after the wait, so that the spawner present at that moment is used, and nothing
  // happens if there is none.
  if (hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get()) spawner->StartFishGame();
}

// Checks both ids before changing any state, so a wrong stage or weapon leaves the panel as it
// was. A negative weapon means the one selected in the save.
bool StagePanel::PlayFromCommandLine(int stage, int weapon) {
  if (!SceneRow(stage)) {
    engine::log::Error("StagePanel: no such stage (" + std::to_string(stage) + ")");
    return false;
  }
  if (weapon >= 0 && !data::MyData::GetMyWeaponDataByID(weapon)) {
    engine::log::Error("StagePanel: no such weapon (" + std::to_string(weapon) + ")");
    return false;
  }
  // Otherwise Update would pull the list from a locked stage back to the last unlocked one.
  unLockLevel = true;
  initialised_ = true;
  Controller().SetNowLevel(stage);
  const std::string scene = StageSceneName(stage);
  scendDataHid = *SceneRow(stage);
  // This load is not counted in loadsPending_, so PlayWith can follow directly.
  if (!engine::World::Current().LoadScene(scene)) {
    engine::log::Error("StagePanel: stage " + std::to_string(stage) + " cannot load its scene (" + scene +
                       ")");
    return false;
  }
  if (listView2) {
    listView2->MovePanelToItemIndex(stage, kStageOffset);
    // A snap still in progress would make PlayWith return false.
    listView2->FinishSnapImmediately();
  }
  return PlayWith(weapon >= 0 ? weapon : data::SaveData::Instance().nowSelectWeapon);
}

// ---- the weapon selector ----

void StagePanel::RefreshWeaponCount() {
  if (!text_WeaponCount) return;
  const auto& owned = data::SaveData::Instance().List_WeaponGot();
  // IndexOf counts from 0 and the text from 1: the third of five owned weapons shows as 3/5.
  const int position = owned.IndexOf(data::SaveData::Instance().nowSelectWeapon) + 1;
  text_WeaponCount->SetText(data::DataManager::GetLocalText(text_keys::kMyGun) + " " +
                            std::to_string(position) + "/" + std::to_string(owned.Count()));
}

// The index is a weapon id, not a position in the model list. The model whose object name equals
// the weapon's prefab_name is shown and the others are hidden; an id without a weapon record hides
// them all.
void StagePanel::ShowWeaponModelByIndex(int index) {
  RefreshWeaponCount();
  const data::MyWeaponData* weapon = data::MyData::GetMyWeaponDataByID(index);
  for (const auto& model : list_WeaponModel)
    if (model) model->SetActive(weapon && model->Name() == weapon->prefab_name);
}

void StagePanel::SelectWeapon(int index) {
  // Saved first, because the count that ShowWeaponModelByIndex refreshes reads the selection from
  // the save.
  data::SaveData::Instance().nowSelectWeapon = index;
  ShowWeaponModelByIndex(index);
}

// Steps along the owned weapons without wrapping round. With three owned, +1 from position 1
// selects position 2, and another +1 changes nothing and plays no sound. The count text fades in
// and out again in either case.
void StagePanel::StepWeapon(int direction, float fadeOutDelay) {
  if (text_WeaponCount) {
    engine::Ref<engine::ui::Text> text = text_WeaponCount;
    TweenAlpha(*text, 1, kCountFadeSeconds)->OnComplete([text, fadeOutDelay] {
      if (text) TweenAlpha(*text, 0, kCountFadeSeconds)->SetDelay(fadeOutDelay);
    });
  }
  const auto& owned = data::SaveData::Instance().List_WeaponGot();
  if (owned.Count() == 0) return;
  const int position = owned.IndexOf(data::SaveData::Instance().nowSelectWeapon);
  // A carried weapon not in the owned list (a trial's, an old save's) steps to the first owned.
  const int next = position < 0 ? 0 : position + direction;
  if (next < 0 || next >= owned.Count()) return;
  SelectWeapon(owned[next]);
  core::AudioManager::Instance()->PlaySound(core::AudioType::切换, 1);
}

void StagePanel::RefreshFirstPurchaseObj() {
  if (firstPurechaseObj) firstPurechaseObj->SetActive(!data::SaveData::Instance().GetFirstPurchaseGift);
}

ENGINE_REGISTER_COMPONENT(StagePanel);

}  // namespace menus
