#pragma once
// UIController (stand-in until the main menu): the calls the game flow and the result screens
// make on the menu, recorded: the failure overlay, the lower panel's return, the home page
// shown, money grants, returns to the menu, the rating prompt and the turntable offer.
//
// Money is really paid: AddMoney adds to SaveData.Money and flies coins (the pooled
// AddMoneyTween effect, "Prefabs/UI/AddMoneyTween") from the pressed button, or from the
// middle of the screen when nothing is selected, to a money counter at the top right
// ("Prefabs/UI/MoneyCounter", made on the first grant or return to the menu). The counter
// shows SaveData.Money and punches (0.6 then 0.5) when it changes.

#include <vector>

#include "core/mono_singleton.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace core {

// The post-stage prize wheel offer (the menu's turntable overlay); records its showings.
struct TurntableOffer {
  int shownCount = 0;
  void show() { ++shownCount; }
};

class UIController : public MonoSingleton<UIController> {
 public:
  struct MoneyGrant {
    int money;
    int count;
  };

  // The money counter's parts, filled in when it is made.
  engine::Ref<engine::SceneObject> item_AddMoneyTween;  // the coin fly-in; none: the template
  engine::Ref<engine::SceneObject> tr_AddMoneyPanel;    // parent of the fly-ins
  engine::Ref<engine::ui::Image> image_Money;           // where coins fly to
  engine::Ref<engine::ui::Text> text_Money;
  engine::Ref<engine::ui::RawImage> rawImage_Trophy;  // the trophy flourish's image
  // An interstitial may follow the return to the menu (set by the success screen).
  bool hasInterstitial = false;
  TurntableOffer turntable;

  // Whether this menu draws a failure overlay of its own (GameFailedExit). The stand-in draws
  // none: after the hunter's death the HUD shows the fail panel in its place.
  virtual bool HasFailureOverlay() const { return false; }
  // Shows the failure overlay.
  virtual void GameFailedExit() {
    failureOverlayShown_ = true;
    ++gameFailedExitCount_;
  }
  // Brings the menu's lower panel back (and hides the failure overlay).
  virtual void ShowDownPanel(float time) {
    failureOverlayShown_ = false;
    showDownPanelTimes_.push_back(time);
  }
  // Shows home page index (2 is stage select, where StagePanel may play the loaded stage).
  virtual void ShowHomePage(int index);
  // Adds money to the save with count coins flying to the counter.
  virtual void AddMoney(int money, int count);
  // The player is back in the menu.
  virtual void Enter();
  // Opens the rating panel once the game is back in the menu (recorded).
  virtual void ShowRate() { ++rateRequests_; }

  // The counter's text grows and settles back, as when coins land or the money changes.
  void PunchMoneyText();

  void Update() override;

  bool failureOverlayShown() const { return failureOverlayShown_; }
  int gameFailedExitCount() const { return gameFailedExitCount_; }
  const std::vector<float>& showDownPanelTimes() const { return showDownPanelTimes_; }
  int shownHomePage() const { return shownHomePage_; }
  const std::vector<MoneyGrant>& moneyGrants() const { return moneyGrants_; }
  int enterCount() const { return enterCount_; }
  int rateRequests() const { return rateRequests_; }

 private:
  // Makes the money counter under this object when it is not there yet.
  void EnsureCounter();

  bool failureOverlayShown_ = false;
  int gameFailedExitCount_ = 0;
  std::vector<float> showDownPanelTimes_;
  int shownHomePage_ = -1;
  std::vector<MoneyGrant> moneyGrants_;
  int enterCount_ = 0;
  int rateRequests_ = 0;
  int shownMoney_ = -1;
};

}  // namespace core
