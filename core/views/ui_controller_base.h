#pragma once
// UIControllerBase: what the game controller and the battle screens see of the main menu.
// The menu itself (menus::UIController, registered as "UIController", the canvas under the
// first scene's "DontDestroy") lives in a module above this one and derives from this.
//
// Instance() answers the menu of the loaded scenes, found on first use; when there is none it
// makes an object "UIController" with a bare menu (no canvas: grants still reach the save),
// as the find-or-create managers do. Main thread only.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace core {

class UIControllerBase : public engine::Behaviour {
 public:
  static UIControllerBase* Instance();

  // ---- set-up, shared with the coin fly-in and the success screen ----
  engine::Ref<engine::ui::Image> image_Money;         // the money icon the coins fly to
  engine::Ref<engine::ui::Text> text_Money;           // rests at scale 0.5
  engine::Ref<engine::ui::RawImage> rawImage_Trophy;  // the trophy flourish's image
  // An interstitial may follow the return to the menu (set by the success screen).
  bool hasInterstitial = false;

  // The one way money is granted: adds money to the save and flies count coins from the
  // pressed button (or the effect's default place) into the money counter.
  virtual void AddMoney(int money, int count) = 0;
  // The player is back in the menu (after a stage, an offer, a purchase).
  virtual void Enter() = 0;
  // Slide the menu away for a hunt (pausing the music), and back (menu music, the failure
  // overlay hidden), over time seconds.
  virtual void HideDownPanel(float time) = 0;
  virtual void ShowDownPanel(float time) = 0;
  // The failure overlay over everything, catching touches.
  virtual void GameFailedExit() = 0;
  // Whether this menu draws a failure overlay of its own (GameFailedExit); without one the
  // HUD tells the hunter's death on the fail panel.
  virtual bool HasFailureOverlay() const = 0;
  // Opens the rating panel once the game is back in the menu.
  virtual void ShowRate() = 0;
  // Shows home page index (0 shop ... 2 stage select ... 5 settings) in place of the open one.
  virtual void ShowHomePage(int index) = 0;
  // Plays the trophy flourish once a trophy is won and the game is back in the menu.
  virtual void ShowTrophy(int index) = 0;
  // The post-stage prize wheel overlay.
  virtual void ShowTurntable() = 0;

  // The counter's text grows to 0.6 and settles back to 0.5 (0.1 s each way).
  void PunchMoneyText();

  void OnDestroy() override;

 protected:
  template <class Menu>
  static void DescribeBase(engine::FieldList<Menu>& f) {
    using B = UIControllerBase;
    f.Field("image_Money", static_cast<engine::Ref<engine::ui::Image> Menu::*>(&B::image_Money));
    f.Field("text_Money", static_cast<engine::Ref<engine::ui::Text> Menu::*>(&B::text_Money));
    f.Field("rawImage_Trophy", static_cast<engine::Ref<engine::ui::RawImage> Menu::*>(&B::rawImage_Trophy));
  }

 private:
  static inline engine::Ref<UIControllerBase> instance_;
};

}  // namespace core
