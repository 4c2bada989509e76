/*
 * Fills a stage with animals around the hunter's shooting point and then acts on them as a group.
 * M_Start stores the point and the stage, and InstanceEnemy loops over the slots: a spot is found
 * by raycast, a kind is drawn, and a bird or a ground animal is created as a child of this object.
 * Those children are the registry, which the group calls walk afresh each time. playerPos must be
 * set before InstanceEnemy runs, since its helpers read the hunter's position and yaw from it.
 */
#include "hunt/spawner/wave_manager.h"

#include <cmath>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/stage_rule.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics.h"
#include "engine/render/environment.h"
#include "hunt/birds/bird_base.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/ground/ground_ray.h"
#include "hunt/spawner/player_point_reset.h"
#include "hunt/spawner/stage_kinds.h"

namespace hunt {
namespace {

constexpr int kPointsPerAnimal = 200;
constexpr int kUnderwaterFactor = 4;
constexpr const char* kModelUrl = "EnemyPrefab/My/";
constexpr const char* kBirdTemplate = "EnemyPrefab/My/Examples/0";
constexpr const char* kGroundFolder = "EnemyPrefab/My/GroundAnimal/";

struct FogColour {
  float r, g, b;
};
// The order matters: weather ids 1 to 5 pick entries 0 to 4.
constexpr FogColour kWeatherFog[] = {
    {0.407f, 0.603f, 0.4549f}, {0, 0.29f, 0.435f},      {0.05f, 0.388f, 0.36f},
    {0.298f, 0.4f, 0.0156f},   {0.435f, 0.407f, 0.18f},
};

// These go to the animals as plain function pointers, so they capture nothing and look up the
// GameManager at the moment of the call.
void HunterKilled() { core::GameManager::Instance()->HunterAttackedCallback(); }
void HunterKilledByCompanion() { core::GameManager::Instance()->CompanionAttackedCallback(); }

}  // namespace

// One turn of correction is enough for a yaw in [0, 360) and an offset below a full turn: 350 + 30
// gives 20, and 10 - 40 gives 330.
float SpawnBearing(float yawDegrees, int b) {
  float theta = yawDegrees + static_cast<float>(b);
  if (theta >= 360) theta -= 360;
  if (theta < 0) theta += 360;
  return theta;
}

void WaveManager::Describe(engine::FieldList<WaveManager>& f) {
  f.Field("ground", &WaveManager::ground).Field("sw", &WaveManager::sw).Field("sh", &WaveManager::sh);
  f.Field("scenesize", &WaveManager::scenesize).Field("mainLight", &WaveManager::mainLight);
  f.Field("lights", &WaveManager::lights);
  f.Method("DisableAnimals", &WaveManager::DisableAnimals);
  f.Method("StartFishGame", &WaveManager::StartFishGame);
  f.Method("StopFishGame", &WaveManager::StopFishGame);
  f.Method("NotRenderScene", &WaveManager::NotRenderScene);
  f.Method("DoRenderScene", &WaveManager::DoRenderScene);
}

// ---- lifecycle ----

void WaveManager::Awake() {
  _instance.Reset(this);
  modelurl = kModelUrl;
  // The navigation system builds a scene's mesh only if it exists when the scene has loaded;
  // the animals' agents, which would make it, wake disabled.
  GetObject().GetWorld()->GetSystem<engine::NavigationSystem>();
}

void WaveManager::OnEnable() {
  // Saved here so that OnDisable and DoRenderScene can restore it after NotRenderScene has zeroed
  // the camera's mask.
  if (engine::render::Camera* camera = SceneCamera()) camcullmask = camera->cullingMask;
}

void WaveManager::OnDisable() {
  if (engine::render::Camera* camera = SceneCamera()) camera->cullingMask = camcullmask;
}

// Looked up by name on each call instead of being cached; the result is null when the scene has no
// such object or it carries no Camera, so callers test it.
engine::render::Camera* WaveManager::SceneCamera() const {
  engine::SceneObject* object = engine::World::Current().Find("SceneCamera");
  return object ? object->GetComponent<engine::render::Camera>() : nullptr;
}

int WaveManager::Stage() const { return core::GameManager::Instance()->NowLevel(); }

ground_rules::GroundRect WaveManager::GroundRectangle() const {
  engine::Vector3 centre = ground ? ground->GetTransform().Position() : GetTransform().Position();
  // sw and sh serve as half-extents: a centre x of 50 with sw = 100 covers -50 to 150.
  return {centre.x, centre.z, static_cast<float>(sw), static_cast<float>(sh)};
}

// ---- spawning ----

void WaveManager::M_Start(engine::SceneObject& pos) {
  playerPos.Reset(&pos);
  // Must precede InstanceEnemy, which takes the stage row from levelidChoose.
  levelidChoose = core::GameManager::Instance()->NowLevel();
  InstanceEnemy();
}

void WaveManager::ChangeWeather(int weather_id) {
  if (!data::IsUnderwaterStage(Stage())) return;
  engine::render::Fog& fog = engine::render::GetEnvironment().fog;
  fog.start = 7.8f;
  fog.end = 14.43f;
  // An id outside the range still gets the fog distances above; it just leaves the colour as it
  // was.
  if (weather_id < 1 || weather_id > 5) return;
  const FogColour& c = kWeatherFog[weather_id - 1];
  fog.color = {c.r, c.g, c.b, 1};
}

void WaveManager::InstanceEnemy() {
  // The upper end is excluded, so this draws 1 to 5, matching the fog table.
  ChangeWeather(engine::random::RangeInt(1, 6));
  const int stage = Stage();
  const data::MySceneData& row = data::MyData::GetSceneDataByID(levelidChoose);
  const bool underwater = data::IsUnderwaterStage(stage);
  // A row count of 5 means 20 animals under water.
  count = row.count * (underwater ? kUnderwaterFactor : 1);
  engine::log::Info("Init enemy  动物个数 " + std::to_string(count) + "   场景id " + std::to_string(stage));
  sumAttack = 0;
  littleYu = count;
  int unplaced = 0;
  // SpawnBird receives a by reference and may step it back, so a slot can run twice and the
  // animals made can outnumber count.
  for (int a = 0; a < count; a += 1) {
    // The spot is sought before the kind is known, so a failed search uses up the slot even though
    // a bird would not have needed the point.
    std::optional<engine::Vector3> point = FindSpawnPoint(row, "生成位置出去了或者在不能行走的地方");
    if (!point) {
      ++unplaced;
      continue;
    }
    const data::MyEnemyData* kind = DrawKind(row, underwater);
    if (!kind) {
      engine::log::Error("WaveManager: stage " + std::to_string(stage) + " admits no kind (atkMax " +
                         std::to_string(row.atkMax) + ")");
      // Another draw would meet the same table, so this slot and the later ones are given up
      // together: count 10 at a = 7 adds 3.
      unplaced += count - a;
      break;
    }
    if (kind->bird)
      SpawnBird(*kind, row, a);
    else
      SpawnGround(*kind, row, *point);
  }
  if (unplaced > 0)
    engine::log::Error("WaveManager: " + std::to_string(unplaced) + " of " + std::to_string(count) +
                       " animals not placed (stage " + std::to_string(stage) + ")");
  // Scaled once, after all animals are in, and the fraction is dropped: three ground animals give
  // 600, and a scale of 0.5 makes it 300.
  sumAttack = static_cast<int>(row.scorebasescale * static_cast<float>(sumAttack));
  // Keeps the total positive when nothing scored or the scaling truncated it to 0.
  if (sumAttack <= 0) {
    sumAttack = 1;
    engine::log::Error("WaveManager: stage " + std::to_string(stage) + " cannot be won: no animal counts");
  }
}

// Tries random spots in a fan ahead of the shooting point until a downward ray meets ground that
// is not tagged as rock. A miss is logged with missText, a rock is passed over silently, and both
// use up one of the kSpawnPointTries attempts.
std::optional<engine::Vector3> WaveManager::FindSpawnPoint(const data::MySceneData& row,
                                                           const char* missText) {
  const engine::Transform& point = playerPos->GetTransform();
  const engine::Vector3 origin = point.Position();
  const float yaw = point.EulerAngles().y;
  for (int attempt = 0; attempt < kSpawnPointTries; ++attempt) {
    // For a dir of 50 the distance falls between 40 and 60, and the whole-degree offset runs from
    // -40 to 39.
    const float r = engine::random::RangeFloat(row.dir - 10, row.dir + 10);
    const int b = engine::random::RangeInt(-40, 40);
    const float theta = SpawnBearing(yaw, b) * engine::mathf::kDeg2Rad;
    // Bearing 0 points along +z and 90 along +x, hence sine for x and cosine for z. The ray starts
    // kGroundRayHeight above the shooting point, not at that absolute height as in GroundUnder.
    const engine::Vector3 candidate =
        origin + engine::Vector3{r * std::sin(theta), kGroundRayHeight, r * std::cos(theta)};
    engine::RaycastHit hit;
    if (!engine::physics::Raycast(candidate, engine::Vector3::Down(), hit, kGroundRayLength)) {
      engine::log::Error(missText);
      continue;
    }
    if (hit.Object() && hit.Object()->CompareTag("rock")) continue;
    return hit.point;
  }
  engine::log::Error("WaveManager: no ground for a spawn point after " + std::to_string(kSpawnPointTries) +
                     " tries (stage " + std::to_string(Stage()) + ", dir " + std::to_string(row.dir) + ")");
  return std::nullopt;
}

// Draws random ids first, passing over ids that yield no kind or one the stage does not admit.
// After kKindDraws failures it scans the table and picks evenly among the admitted kinds, so null
// means the scan found none.
const data::MyEnemyData* WaveManager::DrawKind(const data::MySceneData& row, bool underwater) {
  const int maxId = data::MyData::EnemyMaxID();
  for (int draw = 0; draw < kKindDraws; ++draw) {
    // Ids are drawn from 0 up to and including maxId, hence the + 1.
    const data::MyEnemyData* kind = data::MyData::GetEnemyDataByID(engine::random::RangeInt(0, maxId + 1));
    if (kind && stage_kinds::Admits(row, *kind, underwater)) return kind;
  }
  // Draws this unlucky mean the table admits almost nothing; settle it by looking.
  std::vector<const data::MyEnemyData*> admitted;
  for (const data::MyEnemyData& kind : data::MyData::myenemydatas())
    if (stage_kinds::Admits(row, kind, underwater)) admitted.push_back(&kind);
  if (admitted.empty()) return nullptr;
  return admitted[engine::random::RangeInt(0, static_cast<int>(admitted.size()))];
}

// Repeats DrawKind until a bird turns up. Null means that kKindDraws draws gave no bird, which
// does not prove that the stage admits none.
const data::MyEnemyData* WaveManager::DrawBirdKind(const data::MySceneData& row, bool underwater) {
  for (int draw = 0; draw < kKindDraws; ++draw)
    if (const data::MyEnemyData* kind = DrawKind(row, underwater); kind && kind->bird) return kind;
  return nullptr;
}

// About half the birds start a pair. The small one sets islittle, scores nothing and steps a back
// so that the slot runs again; the next bird clears the flag, is full size and scores for both.
// With count 1 and two birds drawn this way, sumAttack gains 200 once and littleYu goes from 1 to
// 2. If a ground animal is drawn in between, the flag stays set until the next bird.
void WaveManager::SpawnBird(const data::MyEnemyData& kind, const data::MySceneData& row, int& a) {
  float scale = 1;
  if (islittle) {
    islittle = false;
    sumAttack += kPointsPerAnimal;
  } else if (engine::random::RangeInt(0, 100) < 50) {
    islittle = true;
    a -= 1;
    scale = engine::random::RangeFloat(0.5f, 1);
  } else {
    sumAttack += kPointsPerAnimal;
  }
  // Health shrinks with the body: a scale of 0.5 turns a maxHp of 30 into 15, and a fraction is
  // cut off.
  engine::SceneObject* object =
      CreateBird(kind, row, static_cast<int>(scale * kind.maxHp), playerPos->GetTransform());
  if (!object) return;
  object->GetTransform().SetLocalScale(object->GetTransform().LocalScale() * scale);
  // Still set here just for the small bird, because the branch for its partner has already cleared
  // it.
  if (islittle) {
    littleYu += 1;
    object->SetName(object->Name() + "little");
  }
}

// Configures the bird before SetActive, so it is switched on with its data in place. An object
// without a BirdBase is still activated and returned, so a caller that needs the component has to
// test for it.
engine::SceneObject* WaveManager::CreateBird(const data::MyEnemyData& kind, const data::MySceneData& row,
                                             int maxHp, const engine::Transform& point) {
  engine::SceneObject* object = engine::World::Current().Instantiate(kBirdTemplate, &GetObject());
  if (!object) return nullptr;
  if (auto* bird = object->GetComponent<BirdBase>()) {
    bird->SetBirdEnemyData(kind.atk, kind.fleeRatio, kind.attackRatio, maxHp, kind.id, kind.size,
                           static_cast<float>(kind.attackRatio), static_cast<float>(kind.fleeRatio));
    bird->SetBird(kind, row.dir - 5, row.dir + 5, point.Position(), 6.63f, 40, 4, 8, point.EulerAngles().y,
                  HunterKilled);
  }
  object->SetActive(true);
  return object;
}

// Adds up to fish birds around the first listed shooting point, or around playerPos when that
// entry is missing. sumAttack, count and littleYu stay untouched, so the stage's total does not
// change. A slot for which no bird is drawn is skipped.
void WaveManager::AddFish(int fish) {
  PlayerPointReset* reset = GetComponent<PlayerPointReset>();
  engine::SceneObject* first =
      reset && !reset->transforms.empty() ? reset->transforms.front().Get() : nullptr;
  if (!first) first = playerPos.Get();
  if (!first) {
    engine::log::Error("WaveManager: no shooting point to add fish around");
    return;
  }
  const data::MySceneData& row = data::MyData::GetSceneDataByID(Stage());
  const bool underwater = data::IsUnderwaterStage(Stage());
  for (int i = 0; i < fish; ++i)
    if (const data::MyEnemyData* kind = DrawBirdKind(row, underwater)) {
      engine::SceneObject* object = CreateBird(*kind, row, kind->maxHp, first->GetTransform());
      if (auto* bird = object ? object->GetComponent<BirdBase>() : nullptr) {
        // The same pair of values as SetFishGame(false) sets; a later SetFishGame(true) flips
        // these birds along with the others.
        bird->isfish = false;
        bird->isWudi = true;
      }
    }
}

// The resource path comes from the kind's name, so a kind called "deer" needs a "deer_fixed" in
// the ground folder. Just the heading is chosen here; the spot follows through Init.
engine::SceneObject* WaveManager::CreateGroundAnimal(const data::MyEnemyData& kind) {
  engine::SceneObject* object =
      engine::World::Current().Instantiate(kGroundFolder + kind.name + "_fixed", &GetObject());
  if (object)
    object->GetTransform().SetEulerAngles({0, static_cast<float>(engine::random::RangeInt(0, 360)), 0});
  return object;
}

void WaveManager::SpawnGround(const data::MyEnemyData& kind, const data::MySceneData& row,
                              engine::Vector3 point) {
  // Scored once per call: a companion made further down adds nothing to sumAttack or count.
  sumAttack += kPointsPerAnimal;
  const engine::Transform& hunter = playerPos->GetTransform();
  const engine::Vector3 hunterPos = hunter.Position();
  const float hunterYaw = hunter.EulerAngles().y;
  // Shared by the first animal and its companion, so both get the same distances and hunter pose.
  // Init comes last, once the data it may need has been handed over.
  auto place = [&](GroundAniBase& animal, int maxHp, bool small, float bodyscale, engine::Vector3 at,
                   void (*onAttack)()) {
    animal.SetEnemyData(kind.atk, kind.fleeRatio, kind.attackRatio, maxHp, kind.id, small, bodyscale);
    animal.SetPosData(row.dir - 10, row.dir + 10, hunterPos, hunterYaw, 30, 15, 5);
    animal.Init(at, onAttack);
  };
  engine::SceneObject* object = CreateGroundAnimal(kind);
  if (!object) return;
  if (auto* animal = object->GetComponent<GroundAniBase>())
    place(*animal, kind.maxHp, false, 1, point, HunterKilled);
  // Big kinds get a companion on draws 0 to 4 out of 0 to 9, about half the time.
  if (!kind.big || engine::random::RangeInt(0, 10) >= 5) return;
  std::optional<engine::Vector3> second = FindSpawnPoint(row, "生成位置出去了");
  // Without a second spot the first animal simply stays alone.
  if (!second) return;
  engine::SceneObject* companion = CreateGroundAnimal(kind);
  if (!companion) return;
  const float bodyscale = engine::random::RangeFloat(0.6f, 1);
  companion->GetTransform().SetLocalScale({bodyscale, bodyscale, bodyscale});
  // The companion's health follows its size, so 0.75 of a maxHp of 100 is 75, and it reports
  // through its own callback instead of the hunter's.
  if (auto* animal = companion->GetComponent<GroundAniBase>())
    place(*animal, static_cast<int>(bodyscale * kind.maxHp), true, bodyscale, *second,
          HunterKilledByCompanion);
}

// ---- registry and rendering ----

std::vector<IEnemyInfo*> WaveManager::GetAllEnemy() const {
  // Built anew on each call and holding raw pointers to the children's components, so the list
  // must not be kept beyond the animals' lifetime.
  std::vector<IEnemyInfo*> out;
  for (engine::SceneObject* child : GetObject().Children())
    if (IEnemyInfo* info = child->GetComponent<IEnemyInfo>()) out.push_back(info);
  return out;
}

void WaveManager::SetFishGame(bool on) {
  for (engine::SceneObject* child : GetObject().Children())
    if (auto* fish = child->GetComponent<BirdBase>()) {
      // The two flags are kept opposite to each other; children without a BirdBase are left alone.
      fish->isfish = on;
      fish->isWudi = !on;
    }
}

void WaveManager::DisableAnimals() {
  // One child may carry several components with this interface, and each of them is told.
  for (engine::SceneObject* child : GetObject().Children())
    for (IDisableAnimals* animal : child->GetComponents<IDisableAnimals>()) animal->DisableSelf();
}

void WaveManager::NotRenderScene() {
  for (const auto& light : lights)
    if (light) light->SetEnabled(false);
  // A mask of 0 selects no layer, so the camera draws no objects until DoRenderScene or OnDisable
  // restores the saved mask.
  if (engine::render::Camera* camera = SceneCamera()) camera->cullingMask = 0;
}

void WaveManager::DoRenderScene() {
  for (const auto& light : lights)
    if (light) light->SetEnabled(true);
  // Restores what OnEnable saved, so the camera must have been present when this component was
  // enabled.
  if (engine::render::Camera* camera = SceneCamera()) camera->cullingMask = camcullmask;
}

ENGINE_REGISTER_COMPONENT(WaveManager);

}  // namespace hunt
