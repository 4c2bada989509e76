#pragma once
// LuckyWheelPanel: the seven-segment prize wheel ("Prefabs/UI/LuckyWheelPanel"), pushed from
// the shop. The hunt is paused while it is open (GameManager.isPause).
//
// Each opening draws the segments' amounts (segment k < 6: a whole number from 1 + 300k to
// 300 + 300k; segment 6: 2500 to 3000), written on list_WheelText, and spins at once. "Again"
// spins again for free with the same amounts; "Collect" (btn_AD) asks for rewarded video 9,
// and its reward (AdLuckyWheel, at once with GameManager.isceshi) pays the amount of the
// segment the wheel stopped on (15 coins) and closes the panel, unless the wheel is still
// turning: then the video is spent for nothing. A reward while the panel is closed pays
// nothing.
//
// A spin: segment whichReward is drawn (0 to 6), then a landing angle inside it, 3 degrees off
// either edge (segment k covers 51.42k to 51.42(k + 1) degrees); the wheel, from rest, turns
// 1440 degrees plus that angle about z in 199 steps that shrink evenly to nothing, 60 steps a
// second of real time (so it turns as fast on every display and while the game is paused),
// and stops with that segment under the pointer at its top. A spin asked for while one runs is
// ignored. Closing (the close button, a press beside the card, Escape) ends the pause and frees
// the aim (GameManager.CantMoveScreen).

#include <vector>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace menus {

class LuckyWheelPanel : public core::UIBase {
 public:
  static constexpr int kSegments = 7;
  static constexpr float kSegmentDegrees = 51.42f;
  static constexpr int kRewardRequest = 9;
  static constexpr int kRewardCoins = 15;
  static constexpr float kStepsPerSecond = 60;

  engine::Ref<engine::ui::Button> btn_Again, btn_AD, btn_Close;
  engine::Ref<engine::SceneObject> tr_Wheel;
  std::vector<engine::Ref<engine::ui::Text>> list_WheelText;  // segment 0 first
  bool isRotate = false;
  int whichReward = 0;
  float TotalZEuler = 0;  // this step's turn, degrees
  int rotateTimes = 0;

  static void Describe(engine::FieldList<LuckyWheelPanel>& f);

  void Spin();
  void Again();
  void Collect();
  // The reward of the video: pays the segment and closes.
  void PayOut();
  // The wheel's turn from rest, degrees (counter-clockwise).
  double Turned() const { return turned_; }

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;
  void AutoPopEvent() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void DrawAmounts();
  void Step();
  void ShowTurn();
  static void EndPause();

  double turned_ = 0;
  float stepShrink_ = 0;
  double pendingSteps_ = 0;
  bool showing_ = false;
  bool listening_ = false;
};

}  // namespace menus
