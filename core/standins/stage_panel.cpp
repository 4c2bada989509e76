#include "core/standins/stage_panel.h"

#include "core/assets/game_object_pool.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "engine/core/log.h"

namespace core {
namespace {

engine::Routine BlackLoad(StagePanel& panel, std::string scene, std::function<void()> onHasFadeIn,
                          std::function<void()> onStartFadeOut, std::string* loaded) {
  GameObjectPool::Instance()->CloseGameObjectWithKey("Bullet_Prefab");
  co_await engine::WaitSeconds{0.5f};
  if (onHasFadeIn) onHasFadeIn();
  std::shared_ptr<engine::AsyncOperation> op = engine::World::Current().LoadSceneAsync(scene);
  op->SetAllowSceneActivation(false);
  co_await engine::WaitSeconds{0.2f};
  co_await engine::WaitSeconds{0.1f};
  // Named waits: g++ 12 destroys a temporary awaiter with a non-trivial destructor twice.
  engine::WaitUntil prepared{[op] { return op->Progress() >= 0.9f; }};
  co_await prepared;
  op->SetAllowSceneActivation(true);
  engine::WaitUntil active{[op] { return op->IsDone(); }};
  co_await active;
  if (op->Failed())
    engine::log::Error("StagePanel: the stage's scene " + scene + " could not be loaded");
  else
    *loaded = scene;
  if (onStartFadeOut) onStartFadeOut();
  co_await engine::WaitSeconds{0.5f};
}

engine::Routine QuietLoad(std::string scene, std::string* loaded) {
  std::shared_ptr<engine::AsyncOperation> op = engine::World::Current().LoadSceneAsync(scene);
  op->SetAllowSceneActivation(false);
  engine::WaitUntil prepared{[op] { return op->Progress() >= 0.9f; }};
  co_await prepared;
  op->SetAllowSceneActivation(true);
  engine::WaitUntil active{[op] { return op->IsDone(); }};
  co_await active;
  if (op->Failed())
    engine::log::Error("StagePanel: the stage's scene " + scene + " could not be loaded");
  else
    *loaded = scene;
}

}  // namespace

std::string StagePanel::StageSceneName(int level) {
  const char* prefix = data::DataManager::IsUnderwaterStage(level) ? "场景测试" : "场景";
  data::MyData::InitMyData();
  return prefix + std::to_string(data::MyData::GetSceneDataByID(level).Scene);
}

void StagePanel::Awake() { engine::World::Current().DontDestroyOnLoad(GetObject().Root()); }

void StagePanel::MyLoadScene(int LevelIndex, std::function<void()> onHasFadeIn,
                             std::function<void()> onStartFadeOut) {
  ++loadCount_;
  StartRoutine(BlackLoad(*this, StageSceneName(LevelIndex), std::move(onHasFadeIn), std::move(onStartFadeOut),
                         &lastLoadedScene_));
}

void StagePanel::ScrollToLevel(int level) {
  GameManager* game = GameManager::Instance();
  if (level == game->NowLevel()) return;
  game->SetNowLevel(level);
  if (game->gameState == GameState::Menu) {
    MyLoadScene(level, nullptr, nullptr);
    return;
  }
  ++quietLoadCount_;
  StartRoutine(QuietLoad(StageSceneName(level), &lastLoadedScene_));
}

ENGINE_REGISTER_COMPONENT(StagePanel);

}  // namespace core
