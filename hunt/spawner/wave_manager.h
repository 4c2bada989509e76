#pragma once
// WaveManager: the stage's spawner, on the scene object "Point2" beside PlayerPointReset.
//
// When PlayerPointReset has placed the hunter it calls M_Start with the shooting point, and
// the spawner, in that one frame, sets the underwater fog, places the stage's animals around
// the point as its own children, and computes the score goal sumAttack = 200 per counted
// animal times the stage's scorebasescale. During the stage it is the registry of animals
// (GetAllEnemy) and carries OnDeathEvent, through which dying animals report their value.
//
// Kinds follow the enemy table's Medium column: a land stage draws ground and air kinds, an
// underwater stage water kinds. Bad content never hangs the spawner: a spawn point is looked
// for at most kSpawnPointTries times and a kind drawn at most kKindDraws times; what cannot be
// placed is logged and skipped, and a stage where nothing counted keeps sumAttack at 1 (the
// HUD divides by it) with an error saying the stage cannot be won.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "hunt/animals/animal_interfaces.h"
#include "hunt/ground/ground_rules.h"

namespace data {
struct MyEnemyData;
struct MySceneData;
}  // namespace data

namespace hunt {

class WaveManager : public engine::Behaviour {
 public:
  static inline engine::Ref<WaveManager> _instance;  // the live spawner, set at creation

  static constexpr int kSpawnPointTries = 200;
  static constexpr int kKindDraws = 1000;

  // ---- set up with the scene ----
  engine::Ref<engine::SceneObject> ground;     // centre of the ground rectangle fleeing animals stay in
  int sw = 100;                                // its half-width along x
  int sh = 100;                                // its half-depth along z
  engine::Ref<engine::SceneObject> scenesize;  // its scale bounds the flight of birds and fish
  engine::Ref<engine::render::Light> mainLight;
  std::vector<engine::Ref<engine::render::Light>> lights;  // switched by NotRenderScene / DoRenderScene
  static void Describe(engine::FieldList<WaveManager>& f);

  // ---- run-time ----
  engine::Ref<engine::SceneObject> playerPos;  // the shooting point of the running stage
  int sumAttack = 0;                           // the stage's score goal
  std::string modelurl;                        // "EnemyPrefab/My/"
  int littleYu = 0;                            // count plus the small extra birds and fish
  int levelidChoose = 0;
  bool islittle = false;                  // the last bird or fish spawned was a small extra
  int count = 0;                          // animals to place
  std::function<void(int)> OnDeathEvent;  // installed by the HUD; called with each death's value
  int camcullmask = -1;                   // the scene camera's culling mask, kept while enabled

  void M_Start(engine::SceneObject& pos);
  void InstanceEnemy();
  // Every child carrying animal information, in child order, dead ones included.
  std::vector<IEnemyInfo*> GetAllEnemy() const;
  // DisableSelf on every child animal (the stage is abandoned).
  void DisableAnimals();
  // The underwater eat-or-be-eaten game for every bird and fish of the stage: on sets isfish
  // and clears isWudi, off the reverse (named "StartFishGame" and "StopFishGame" for callers
  // below this module).
  void StartFishGame() { SetFishGame(true); }
  void StopFishGame() { SetFishGame(false); }
  void SetFishGame(bool on);
  // Adds fish (birds on land) to the stage, their kinds drawn as the spawner draws them, around the
  // scene's first shooting point and out of the game until it is switched on (the revive
  // screen's start again).
  void AddFish(int fish);
  void NotRenderScene();
  void DoRenderScene();
  // The underwater fog for weather 1..5; nothing on a land stage.
  void ChangeWeather(int weather_id);

  ground_rules::GroundRect GroundRectangle() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A point on walkable ground around the shooting point; nullopt after kSpawnPointTries misses.
  std::optional<engine::Vector3> FindSpawnPoint(const data::MySceneData& row, const char* missText);
  const data::MyEnemyData* DrawKind(const data::MySceneData& row, bool underwater);
  // A bird or fish kind the stage admits; null when there is none.
  const data::MyEnemyData* DrawBirdKind(const data::MySceneData& row, bool underwater);
  void SpawnBird(const data::MyEnemyData& kind, const data::MySceneData& row, int& a);
  // A bird or fish of the kind set up around point, active, a child of the spawner; null
  // without the template.
  engine::SceneObject* CreateBird(const data::MyEnemyData& kind, const data::MySceneData& row, int maxHp,
                                  const engine::Transform& point);
  void SpawnGround(const data::MyEnemyData& kind, const data::MySceneData& row, engine::Vector3 point);
  engine::SceneObject* CreateGroundAnimal(const data::MyEnemyData& kind);
  engine::render::Camera* SceneCamera() const;
  int Stage() const;
};

// θ for a spawn candidate: the shooting point's yaw plus the offset b, brought into [0, 360)
// by one turn (350 + 30 gives 20).
float SpawnBearing(float yawDegrees, int b);

}  // namespace hunt
