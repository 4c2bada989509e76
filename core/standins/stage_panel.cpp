/*
 * Picks a stage that has a scene, loads it and starts the hunt in it. ScrollToLevel stores the
 * stage in GameManager, then loads it behind callbacks' fades in the menu or quietly in other
 * states. Both loads run as routines that share loadsPending_ and lastLoadedScene_ with the panel.
 * Play arms the hunter first, and only then shows the HUD, enters Battle and logs the start.
 */
#include "core/standins/stage_panel.h"

#include <algorithm>

#include "core/assets/game_object_pool.h"
#include "core/game_manager.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/ui_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/scene_table.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/resources.h"

namespace core {
namespace {

// Lets a load held back at 0.9 in once it is prepared, and records the scene it brought.
engine::Routine ActivateWhenPrepared(std::shared_ptr<engine::AsyncOperation> op, std::string scene,
                                     std::string* loaded) {
  // Named waits: g++ 12 destroys a temporary awaiter with a non-trivial destructor twice.
  engine::WaitUntil prepared{[op] { return op->Progress() >= 0.9f; }};
  // The load cannot finish while activation is held back, so this waits for 0.9; waiting for
  // IsDone here would never end.
  co_await prepared;
  op->SetAllowSceneActivation(true);
  engine::WaitUntil active{[op] { return op->IsDone(); }};
  co_await active;
  // IsDone also ends the wait for a failed load, so the outcome is checked before the scene is
  // recorded as loaded.
  if (op->Failed())
    engine::log::Error("StagePanel: the stage's scene " + scene + " could not be loaded");
  else
    *loaded = scene;
}

std::shared_ptr<engine::AsyncOperation> StartHeldLoad(const std::string& scene) {
  std::shared_ptr<engine::AsyncOperation> op = engine::World::Current().LoadSceneAsync(scene);
  op->SetAllowSceneActivation(false);
  return op;
}

// Runs for at least 1.3 s: 0.5 before onHasFadeIn, 0.3 before the scene may activate, 0.5 after
// onStartFadeOut. The pointers lead into the panel, which must outlive the routine.
engine::Routine BlackLoad(std::string scene, std::function<void()> onHasFadeIn,
                          std::function<void()> onStartFadeOut, std::string* loaded, int* pending) {
  GameObjectPool::Instance()->CloseGameObjectWithKey("Bullet_Prefab");
  co_await engine::WaitSeconds{0.5f};
  if (onHasFadeIn) onHasFadeIn();
  std::shared_ptr<engine::AsyncOperation> op = StartHeldLoad(scene);
  co_await engine::WaitSeconds{0.2f};
  co_await engine::WaitSeconds{0.1f};
  engine::Routine activation = ActivateWhenPrepared(op, scene, loaded);
  co_await activation;
  // Runs after a failed load too, so the screen does not stay black.
  if (onStartFadeOut) onStartFadeOut();
  co_await engine::WaitSeconds{0.5f};
  // Balances the increment made before the routine started; the load counts as pending until the
  // fade out is over.
  --*pending;
}

engine::Routine QuietLoad(std::string scene, std::string* loaded, int* pending) {
  engine::Routine activation = ActivateWhenPrepared(StartHeldLoad(scene), scene, loaded);
  co_await activation;
  --*pending;
}

// The stage's fish join the underwater game 2.5 s after Play. The spawner (hunt::WaveManager,
// a module above this one) answers by name on "Point2".
engine::Routine StartFishGameSoon() {
  co_await engine::WaitSeconds{2.5f};
  if (engine::SceneObject* spawner = engine::World::Current().Find("Point2"))
    engine::CallMethod(*spawner, "StartFishGame");
}

engine::Routine PlayWhenLoaded(StagePanel& panel) {
  engine::WaitUntil loaded{[&panel] { return !panel.Loading(); }};
  co_await loaded;
  // Without this frame, Play could run before the new scene's objects are ready.
  co_await engine::NextFrame{};  // the new scene's objects have started
  // The state is read again after the waits, since a hunt may have begun meanwhile; Play then must
  // not run twice.
  if (GameManager::Instance()->gameState == GameState::Menu) panel.Play();
}

}  // namespace

std::string StagePanel::StageSceneName(int level) {
  const char* prefix = data::DataManager::IsUnderwaterStage(level) ? "场景测试" : "场景";
  // The scene number comes from the stage's table row, so the table is initialised before the
  // lookup, and several stages can name one scene.
  data::MyData::InitMyData();
  return prefix + std::to_string(data::MyData::GetSceneDataByID(level).Scene);
}

void StagePanel::Awake() { engine::World::Current().DontDestroyOnLoad(GetObject().Root()); }

void StagePanel::MyLoadScene(int LevelIndex, std::function<void()> onHasFadeIn,
                             std::function<void()> onStartFadeOut) {
  ++loadCount_;
  // Raised before the routine starts, so the load is already pending when this returns.
  ++loadsPending_;
  StartRoutine(BlackLoad(StageSceneName(LevelIndex), std::move(onHasFadeIn), std::move(onStartFadeOut),
                         &lastLoadedScene_, &loadsPending_));
}

int StagePanel::PlayableStageFrom(int level) {
  constexpr int kSearch = 12;
  level = std::clamp(level, 1, data::SceneTable::kLastStage);
  // The end is exclusive: from level 5 the search covers stages 5 to 16, and near the last stage
  // it stops there.
  const int end = std::min(level + kSearch, data::SceneTable::kLastStage + 1);
  for (int stage = level; stage < end; ++stage) {
    const std::string scene = StageSceneName(stage);
    if (engine::resources::Find("scenes/" + scene, {".json"})) return stage;
    engine::log::Info("StagePanel: stage " + std::to_string(stage) + " is passed over, its scene " + scene +
                      " is not built yet");
  }
  // None of the searched stages has a scene file; the clamped level is returned, and loading it
  // may fail.
  return level;
}

void StagePanel::ScrollToLevel(int level) {
  // Compared after the search: if 7 resolves to 9 and 9 is current, nothing is loaded.
  level = PlayableStageFrom(level);
  GameManager* game = GameManager::Instance();
  if (level == game->NowLevel()) return;
  game->SetNowLevel(level);
  if (game->gameState == GameState::Menu) {
    MyLoadScene(level, nullptr, nullptr);
    return;
  }
  ++quietLoadCount_;
  ++loadsPending_;
  StartRoutine(QuietLoad(StageSceneName(level), &lastLoadedScene_, &loadsPending_));
}

bool StagePanel::Play(int weapon) {
  GameManager& game = *GameManager::Instance();
  // A negative index means the weapon selected in the save.
  if (weapon < 0) weapon = data::SaveData::Instance().nowSelectWeapon;
  try {
    game.InitPlayerController(weapon);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("StagePanel: cannot arm the hunter (") + e.what() + ")");
    // Leaves before the HUD, the state and the log are touched, so the caller can treat false as
    // no hunt started.
    return false;
  }
  UIManager::Instance()->PushPanel(UIPanelType::BattlePanel);
  game.gameState = GameState::Battle;
  // Started for land stages as well; without a "Point2" object it does nothing.
  StartRoutine(StartFishGameSoon());
  LogServerManager::Instance()->LogStartBattle();
  return true;
}

void StagePanel::ReturnToStageSelect() {
  // Stage select shows the loaded stage behind it, so the hunt that starts from here never
  // opens on a black screen (the gun's camera takes over a second after Play).
  if (GameManager* game = GameManager::Instance(); game->sceneCamera) game->sceneCamera->SetEnabled(true);
  if (playOnReturn) StartRoutine(PlayWhenLoaded(*this));
}

ENGINE_REGISTER_COMPONENT(StagePanel);

}  // namespace core
