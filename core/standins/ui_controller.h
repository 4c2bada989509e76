#pragma once
// UIController (stand-in until the main menu): the calls the game flow makes on the menu,
// recorded: the failure overlay, the lower panel's return and the home page shown.

#include <vector>

#include "core/mono_singleton.h"

namespace core {

class UIController : public MonoSingleton<UIController> {
 public:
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
  // Shows home page index (2 is stage select).
  virtual void ShowHomePage(int index) { shownHomePage_ = index; }

  bool failureOverlayShown() const { return failureOverlayShown_; }
  int gameFailedExitCount() const { return gameFailedExitCount_; }
  const std::vector<float>& showDownPanelTimes() const { return showDownPanelTimes_; }
  int shownHomePage() const { return shownHomePage_; }

 private:
  bool failureOverlayShown_ = false;
  int gameFailedExitCount_ = 0;
  std::vector<float> showDownPanelTimes_;
  int shownHomePage_ = -1;
};

}  // namespace core
