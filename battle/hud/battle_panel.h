#pragma once
// BattlePanel: the battle HUD, pushed when a stage starts ("Prefabs/UI/BattlePanel") and
// re-entered for every later stage; also the referee that ends the stage.
//
// It shows the bullets left (a row of item_Bullet icons and "now/total", both following
// GameManager.BulletNumber; only the out-of-bullets sequence writes the full load over an
// empty row, and the weapon rewrites the count on each lift), the score bar
// (image_Score's fill = NowScore / sumAttack, tweened over 1 s) with three goal marks, the
// stars earned, a pop-up and a sliding banner for each score, the targeted animal's name and
// description (written by the weapon), the danger warning, the night-vision button and the
// back button; under water it shows three joysticks instead of the bullet row.
//
// Refereeing, every frame while the state is Battle (and only once the bullets have been
// above 0 in this stage, so a gun still loading does not lose the stage):
//   - star k is earned the first frame the bar's fill is strictly above 0.4, 0.6, 0.8; its
//     star grows (0.2 s) and flies to its goal mark (0.5 s); 0.8 s after the third star
//     lands the state becomes Success and the success screen is pushed;
//   - the last bullet gone with at most two stars: 1.5 s later the state becomes Fail and
//     0.5 s after that the fail screen is pushed, unless the hunter died meanwhile (Die).
//     From stage 3 on, once a run, while the top weapon of the table is not owned, the
//     strongest-weapon offer comes first (its "no" opens the fail screen).
//
// The ready and go signs grow in real time (1 s each), so slow motion does not hold them.
// The HUD draws over the scope overlay, so the count, the buttons and the banners stay readable
// while the scope is up.
//
// After kMarkerAfterSeconds of game time without a shot on a land stage, the marker (an arrow
// pointing along its +x) shows the way to the nearest live animal of the stage (preferring those
// within the aim controller's yaw limits): on the screen's edge toward it while it is out of
// view, just above it, pointing down, while it is in view (in the picture of the last screen
// camera drawn: the scope's while it is up). A bullet spent hides it and starts the wait again
// (hud_marker.cpp).
//
// Night vision is available once per stage: the button switches it on for 8 s of game time
// (infraredTime's fill shows what is left) and then becomes unusable until the next stage.
//
// Event subscriptions (AddScore, Text_BulletNumByString, GameManager's property changes and
// GameFailure) are made once and dropped when the HUD is destroyed.

#include <memory>
#include <optional>
#include <vector>

#include "core/views/battle_panel_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/time/routine.h"

namespace core {
class GameManager;
}
namespace engine::render {
class Camera;
class ParticleSystem;
}  // namespace engine::render
namespace engine::ui {
class Button;
struct Sprite;
}  // namespace engine::ui

namespace battle {

class BattlePanel : public core::BattlePanelBase {
 public:
  static constexpr float kMarkerAfterSeconds = 20;

  // BattlePanelBase::instance as the HUD itself; null before the first stage.
  static BattlePanel* Instance();

  // ---- set-up: the widgets of the panel template ----
  engine::Ref<engine::ui::Text> pointTxt;          // the banner's number; its parent is the banner
  engine::Ref<engine::SceneObject> bulletContent;  // the row of bullet icons
  engine::Ref<engine::SceneObject> item_Bullet;    // the icon template (inactive)
  engine::Ref<engine::ui::Image> image_Score;
  engine::Ref<engine::ui::Image> image_AddScore;  // with a Text child and a CanvasGroup
  // Goal marks, each with the children "Star" and "Image", "Image" with the child "Text".
  std::vector<engine::Ref<engine::SceneObject>> list_Goal;
  std::vector<engine::Ref<engine::render::ParticleSystem>> list_StarParticle;
  engine::Ref<engine::SceneObject> gameObject_ReadyTween;
  engine::Ref<engine::SceneObject> gameObject_FinishTween;
  engine::Ref<engine::ui::Button> btn_Back;
  engine::Ref<engine::ui::Button> infraredbtn;  // has its own AudioSource
  engine::Ref<engine::ui::Image> infraredTime;
  std::shared_ptr<engine::ui::Sprite> infraredactivesprite;
  std::shared_ptr<engine::ui::Sprite> infraredinactivesprite;
  engine::Ref<engine::SceneObject> joystickA, joystickB, joystickC;
  engine::Ref<engine::ui::Text> Text_BulletNum;
  engine::Ref<engine::SceneObject> ready, go;
  engine::Ref<engine::SceneObject> _starParent;                // three flying stars, hidden at rest
  engine::Ref<engine::SceneObject> _starLight;                 // the sparkle template left where a star lands
  std::vector<engine::Ref<engine::ui::Image>> list_ExpImage;   // where stars appear
  std::vector<engine::Ref<engine::SceneObject>> _starInitPos;  // where they fly to
  engine::Ref<engine::SceneObject> marker;  // the way to the nearest animal, hidden at rest

  static void Describe(engine::FieldList<BattlePanel>& f);

  // ---- run-time state ----
  std::vector<engine::Ref<engine::SceneObject>> list_Bullet;
  engine::RoutineHandle InfraredCR;
  engine::RoutineHandle waitPointTxtCR;
  bool donefillamount = false;
  bool startCheckBullet = false;
  bool hasbullet = true;
  bool flag_star_1 = false, flag_star_2 = false, flag_star_3 = false;
  bool last_flag_star_1 = false, last_flag_star_2 = false, last_flag_star_3 = false;
  std::vector<engine::Vector3> _list_exp_temp;

  // ---- panel life ----
  void OnCreated() override;
  void OnEnter() override;
  // Leaves at once (no shrink animation): the result screens cover the HUD already.
  void OnExit() override;

  // ---- operations ----
  // The goal marks read 40 %, 60 % and 80 % of the stage's goal; the bar empties.
  void InitGoal();
  // Tweens the bar to NowScore / sumAttack over 1 s.
  void SetGoalStar();
  // Adds or removes icons (from the front) until the row holds count.
  void SetBulletNumber(int count);
  void Text_BulletNumByString(int nowBulletNum, int sumBulletNum);
  // "now/total" from the bullets left and the weapon's full load (nothing without a weapon).
  void ShowBulletCount();
  // The score pop-up: nothing for score <= 0; else the score call, NowScore += score and
  // "+score" fading in and sliding off.
  void AddScoreTween(int score);
  // The banner for an animal taken with score (the spawner's OnDeathEvent).
  void ShowScoreBanner(int score);
  void StopOtherPop() override;
  // GameFailure's member, run when the hunter's death move ends: back to the menu at once when
  // the menu shows its failure overlay, else the fail panel (its Back goes the same way).
  void HitAttackExit();
  void ShowTrophy(int index);
  void CanotGetPrice();
  void WinDoScale();

  // Where the marker stands for an animal at a world point seen by camera: screen pixels from
  // the bottom-left, and the way its arrow points (degrees from screen right, counter-clockwise).
  struct MarkerPlacement {
    engine::Vector2 position;
    float degrees = 0;
  };
  static std::optional<MarkerPlacement> MarkerFor(const engine::render::Camera& camera,
                                                  engine::Vector3 animal);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Display(std::string_view property);
  void ResetForStage();
  void ShowStageControls();
  void SetBackCatchesTouches(bool catches);
  void Referee();
  void UpdateStarFlags();
  void StartStarFlight(int k);
  void LandStar(int k, engine::SceneObject& star);
  void PlaySparkle(engine::SceneObject& sparkle);
  void BackAction();
  void UpdateMarker();
  void StartNightVision();
  void StopNightVision();
  engine::Routine NightVisionCountdown();
  engine::Routine ShowBackLater();
  engine::Routine ScoreBannerSequence(int score);
  engine::Routine OutOfBulletsSequence();
  engine::Routine FailPanelWait();
  // Whether this loss offers the strongest weapon before the fail screen (and marks it made).
  bool OfferStrongestWeapon();
  engine::Routine SuccessSequence();

  engine::Ref<core::GameManager> game_;  // whose property changes are watched
  int propertySubscription_ = 0;
  bool subscribed_ = false;
  bool nightVisionOn_ = false;
  float sinceShot_ = 0;  // game seconds since a bullet was last spent
  int bulletsSeen_ = 0;
  bool superWeaponOffered_ = false;
};

}  // namespace battle
