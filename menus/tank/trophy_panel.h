#pragma once
// TrophyPanel: the fish tank, home page 1 of the main menu (the component on the page's
// parent, registered as "TrophyPanel"). The tank is a real 3D scene (`scene`, a root beside
// the menu's canvas, inactive while the page is hidden) drawn by its camera (`sceneCamer`)
// into a render texture the size of the screen that the page shows; the page's view
// (TrophyPanel_texture) shows and hides the scene with the page and passes taps on it here.
//
// Pets: every kCatchesPerPet-th bird or fish taken in a hunt becomes a pet (getfish: a record
// in SaveData.fishlist, shown at once on the new-pet display with the sound 奖杯获得). Pet
// objects (show_fish) are made when the page is shown, one per record that has none, while
// the scene is still inactive, so each sets itself up when the scene wakes: a clone of
// fishFile at a random point of the swim box, scaled size x 0.25, its model fitted to
// petLength (see kind_model.h) and swimming with its kind's clip from a random moment,
// dressed in its texture, with a status icon (a clone of fishUIObj) and a money figure (a
// clone of fishMoneyUI) on the icon canvas UIcanvas.
//
// The swim box is centred on `trans` and reaches 2.5 x its local scale from the centre on
// each axis (getposition, ClampToBox).
//
// Clock (every kTickSeconds of real time while the menu exists, first at creation): the
// oxygen, the deaths and the meters of tank_rules.h, then the oxygen text and the meters'
// fills. Pets die only while their objects exist (once the page has been shown in a run).
//
// Buttons: oxygen (addoxygenbut) and the two foods (addfood1 type 0, addfood2 type 1) each
// cost 20 of their meter; with less, the refill offer (RefreshTrophyPanel) opens instead. Food
// drops a pellet (a clone of `food`) at a random point on top of the box with the sound
// 撒鱼饵; oxygen adds 10 (tank_rules.h) and releases bubbles (oxygenParticle, 5 s) from the
// box's floor with the sound 气泡.
//
// Taps on the view cast a ray of the tank camera through the tap's point of the render
// texture; a pet's tap target ("touchs", layer "fish") hit is that pet's tap.
//
// Revive: a dead pet's tap selects it (Selectid) and pushes the revive question (Revive).
// The question's video is announced by the ad facade as AdYuRespawn: while the question is
// on top of the panel stack, that reward revives the selected pet here and closes it.
//
// While the scene shows, the world's fog and ambient light are the tank's water (set-up
// below), and the stage's are put back when it hides (unless a stage loaded meanwhile).
//
// Every change to the pets (a new one, a death, a payout, a revive or a removal) writes the
// save at once (SaveManager::Save), so a game killed afterwards keeps it.

#include <memory>
#include <vector>

#include "core/views/trophy_panel_base.h"
#include "data/save/save_records.h"
#include "engine/math/vector.h"
#include "engine/render/environment.h"
#include "engine/time/routine.h"

namespace engine {
class Animator;
struct AnimatorController;
}  // namespace engine
namespace engine::render {
class Camera;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace menus {

class show_fish;
class showfish;

class TrophyPanel : public core::TrophyPanelBase {
 public:
  static TrophyPanel* Instance();

  // ---- set-up ----
  engine::Ref<engine::SceneObject> scene;
  engine::Ref<engine::render::Camera> sceneCamer;
  engine::Ref<engine::SceneObject> trans;         // the swim box
  engine::Ref<engine::SceneObject> fishFile;      // pet template (inactive), with a show_fish
  engine::Ref<engine::SceneObject> fishUIObj;     // status-icon template (inactive)
  engine::Ref<engine::SceneObject> fishMoneyUI;   // money-figure template (inactive)
  engine::Ref<engine::ui::RectTransform> UIcanvas;
  engine::Ref<engine::ui::Text> oxygen_show;
  engine::Ref<engine::ui::Button> addoxygenbut, addfood1, addfood2;
  engine::Ref<engine::ui::Image> addoxyimage, addfood1image, addfood2image;
  engine::Ref<engine::SceneObject> food;            // pellet template (inactive), with a foodbasic
  engine::Ref<engine::SceneObject> oxygenParticle;  // bubbles template (inactive)
  std::shared_ptr<engine::AnimatorController> anmmodel;  // states "1" and "2"
  engine::Ref<showfish> showfishmodel;
  engine::Ref<engine::Animator> getfishanm;
  engine::Ref<engine::SceneObject> emptyHint;  // shown while the tank has no pet
  float petLength = 4;  // a model's length before the size x 0.25 scale
  // The part of the page the tank is framed in (between the title and the buttons), and the
  // size of the tank kept inside it (centred on the swim box): the camera moves so that the
  // tank fills that part in any window.
  engine::Ref<engine::ui::RectTransform> frameArea;
  engine::Vector3 viewSize{10, 6, 6};
  // The water: fog (from waterFogStart to waterFogEnd units behind the tank's front) and
  // ambient light while the tank shows.
  engine::Color waterFogColor{0.1f, 0.3f, 0.4f, 1};
  float waterFogStart = 4, waterFogEnd = 30;
  engine::Color waterAmbient{0.35f, 0.45f, 0.55f, 1};

  static void Describe(engine::FieldList<TrophyPanel>& f);

  // ---- run-time ----
  std::vector<engine::Ref<show_fish>> fishlist;  // the pet objects, in tank order

  // ---- core::TrophyPanelBase ----
  void getfish(int fishid) override;
  void revive() override;
  void cline() override;

  void reviveall();
  void clinefish();
  void Select(int id) { Selectid = id; }

  void enable();
  void disable();
  // Every frame while the view shows, with the view's rectangle on screen (x, y, width,
  // height): frames the tank (see frameArea).
  void update(engine::Vector4 view);
  // A tap on the view at screen point `screen` (pixels from the bottom left); `view` is the
  // view's rectangle on screen (x, y, width, height), which shows the whole render texture.
  void TapAt(engine::Vector2 screen, engine::Vector4 view);

  // The three buttons.
  void AddFood(int type);
  void AddOxygen();
  // One tick of the clock (what the 5 s routine runs).
  void Tick();

  void updatedata();
  // The pet record with that id in the save, or null.
  data::SaveFishData* GetFishDataById(int id) const;
  // A random point of the swim box (hasy), or of its top (hasy false).
  engine::Vector3 getposition(bool hasy) const;
  // The nearest point of the swim box.
  engine::Vector3 ClampToBox(engine::Vector3 p) const;
  // The pet object with that id, or null.
  show_fish* PetOf(int id) const;
  // Writes the save now (the pets changed).
  void KeepSave();

  void Awake() override;
  void OnDestroy() override;

 private:
  void WireButtons();
  void addfish(int id);
  void FillInPet(show_fish& pet, const data::SaveFishData& record, const data::MyEnemyData& kind);
  void BuildPetModel(show_fish& pet, const data::MyEnemyData& kind);
  void DropPet(show_fish& pet);
  bool KillFirstLivePet();
  void ShowOxygen();
  void ShowHint();
  void ReleaseBubbles();
  void OnRevivedByVideo();
  void EnterWater();
  void LeaveWater();
  engine::Routine Clock();

  bool listening_ = false;
  bool inWater_ = false;
  engine::render::Environment stageEnvironment_, waterLook_;
  float cameraDistance_ = 8;
};

}  // namespace menus
