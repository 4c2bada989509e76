#pragma once
// StagePanel: stage select, the home page the menu opens on (the parent of home page 2).
//
// The stage list (listView2) is endless (2,147,483,640 rows, item index = stage id, row 0
// blank) and snaps; the player may settle on any won stage and on the first stage not yet
// won (SaveData.CompleteLevel + 1): every frame a list beyond that springs back to it, and
// one on the blank row springs to stage 1. A stage whose scene is not built yet (the
// underwater ones, for now) is passed over: the list moves on to the next stage that can be
// played in the way it was going (back up to the one before, or on), and the first stage not
// yet won counts from there. Rows fade and shrink with their
// distance from the snap point (alpha and scale max(0.2, 1 - |d| / 500)).
//
// Settling on another stage makes it current (GameManager.SetNowLevel) and loads its scene
// behind the menu: in the menu behind the black fade (UIController.blackBg to black in 0.5 s,
// the load, back in 0.5 s; the cover catches touches meanwhile), while a result screen shows
// quietly, without the fade. The scene replaces the stage scene loaded before.
//
// Play (btn_Play) is ignored while the list moves or a stage scene loads; otherwise the menu
// slides away, the page hides, GameManager arms the hunter with the carried weapon, the HUD
// is pushed, the state becomes Battle, 2.5 s later the stage's birds and fish join the
// underwater game, and the start is logged. Every third stage on land, while some weapon is not
// owned, the trial offer opens over the HUD.
//
// The weapon selector shows the carried weapon's model (the child of modelContent named after
// its prefab_name) with arrows through the owned weapons in id order, without wrapping; the
// count text "My Gun n/N" flashes at each press.
//
// Start-up: at creation the list is set up and the menu music starts; on the first frame the
// current stage becomes the first not yet won and its scene loads at once, and the list shows
// it at offset 188 from its top. A command-line start (PlayFromCommandLine) comes first and
// takes its place.

#include <functional>
#include <memory>
#include <vector>

#include "core/views/stage_panel_base.h"
#include "data/scene_table.h"
#include "engine/math/vector.h"
#include "engine/time/routine.h"

namespace engine {
class AsyncOperation;
}
namespace engine::ui {
class Image;
class SnapListRow;
class SnapListView;
class Text;
}  // namespace engine::ui

namespace menus {

class StagePanel : public core::StagePanelBase {
 public:
  static constexpr int64_t kStageCount = 2147483640;  // in effect endless
  static constexpr float kStageOffset = 188;          // where the current stage's row sits

  static StagePanel* Instance();

  // ---- set-up ----
  engine::Ref<engine::SceneObject> modelContent;
  engine::Ref<engine::ui::SnapListView> listView2;
  engine::Ref<engine::ui::Button> btn_Left, btn_Right;
  engine::Ref<engine::ui::Text> text_WeaponCount;
  engine::Ref<engine::ui::Image> image_BlackBg;  // the page's lower backdrop
  engine::Ref<engine::SceneObject> firstPurechaseObj;
  engine::Vector2 blackBgShown{0, 0}, blackBgHidden{0, -300};  // its anchored positions
  bool AudioText = false;  // development switch: while on, the music volume is AudioValue
  float AudioValue = 1;

  // ---- run-time ----
  std::vector<engine::Ref<engine::SceneObject>> list_WeaponModel;
  bool unLockLevel = false;  // the list may pass the first stage not yet won
  bool isMoving = false;     // from a drag's start until the list has snapped
  std::shared_ptr<engine::AsyncOperation> ao;
  data::MySceneData scendDataHid;  // the stage whose scene is loaded

  static void Describe(engine::FieldList<StagePanel>& f);

  // ---- core::StagePanelBase ----
  void MyLoadScene(int LevelIndex, std::function<void()> onHasFadeIn,
                   std::function<void()> onStartFadeOut) override;
  void ScrollToLevel(int level) override;
  bool ReadyToPlay() const override;
  // A stage's scene is loading (behind the black cover or quietly).
  bool Loading() const { return loadsPending_ > 0; }
  bool PlayFromCommandLine(int stage, int weapon) override;

  // The current stage becomes the first not yet won, and its scene loads at once.
  void Init();
  // The Play button's work; false when it was ignored or the hunter could not be armed.
  bool Play();

  void SelectWeapon(int index);
  void ShowWeaponModelByIndex(int index);
  void RefreshFirstPurchaseObj();
  void SetUnLockLevel(bool b) { unLockLevel = b; }
  // Re-reads the stars of the shown row of stage levelid.
  void RefreshLevelList(int levelid);
  // The last stage the list may settle on now (the first not yet won, passing unbuilt ones).
  int UnlockedStage() const;
  // Loads pending (black or quiet).
  int LoadsPending() const { return loadsPending_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The stage to settle on instead of the unbuilt stage level: the nearest built one before it
  // (direction < 0), or else the first built one from it on.
  static int PlayableStageToward(int level, int direction);
  // Play with that weapon id (not made the carried one).
  bool PlayWith(int weapon);
  engine::ui::SnapListRow* ProvideRow(engine::ui::SnapListView& list, int64_t index);
  // Writes the row of stage index: its stage, stars and lock from the save.
  void DescribeRow(engine::ui::SnapListRow& row, int64_t index) const;
  // The shown rows again when the player's progress changed since they were written (a win
  // unlocks the next stage and gives stars while the list stays on screen).
  void RedescribeRowsOnProgress();
  void OnSnapFinished(int64_t index);
  void StepWeapon(int direction, float fadeOutDelay);
  void RefreshWeaponCount();
  void LoadSceneNow(int level);
  void QuietLoad(int level);
  engine::Routine BlackLoad(int level, std::function<void()> onHasFadeIn,
                            std::function<void()> onStartFadeOut);
  engine::Routine QuietLoadRoutine(int level);
  engine::Routine FishGameSoon();

  bool initialised_ = false;
  bool listening_ = false;
  int weaponSubscription_ = 0;
  int loadsPending_ = 0;
  mutable int unlockedFor_ = -1;  // the CompleteLevel UnlockedStage last answered for
  mutable int unlocked_ = 1;
  std::pair<int, size_t> rowsProgress_{-1, 0};  // CompleteLevel and stars the shown rows were written for
};

}  // namespace menus
