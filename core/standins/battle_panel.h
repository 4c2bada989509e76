#pragma once
// BattlePanel (stand-in until the battle HUD): the parts of the HUD the game controller uses.
// The danger image is a flag here; StopOtherPop records the call and pops "FailPanel(Clone)"
// as the HUD does.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace core {

class BattlePanel : public engine::Behaviour {
 public:
  static inline engine::Ref<BattlePanel> instance;

  void Awake() override { instance.Reset(this); }

  // The danger warning image.
  void SetWaringShown(bool shown) {
    waringShown_ = shown;
    if (shown) ++waringShownCount_;
  }
  bool waringShown() const { return waringShown_; }
  int waringShownCount() const { return waringShownCount_; }

  // Stops the HUD's pending pop-ups and pops "FailPanel(Clone)".
  virtual void StopOtherPop();
  int stopOtherPopCount() const { return stopOtherPopCount_; }

 private:
  bool waringShown_ = false;
  int waringShownCount_ = 0;
  int stopOtherPopCount_ = 0;
};

}  // namespace core
