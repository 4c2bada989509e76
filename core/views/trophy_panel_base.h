#pragma once
// TrophyPanelBase: what the hunt and the result and revive screens see of the fish tank. The
// tank itself (menus::TrophyPanel, registered as "TrophyPanel", the parent of the menu's home
// page 1) lives in a module above this one and derives from this.
//
// Single() answers the tank of the loaded scenes, found on first use; when there is none it
// makes an object "TrophyPanel" with a bare tank (no 3D scene, no page: the catches, pets and
// trophies still reach the save), as the find-or-create managers do. Main thread only.
//
// Trophy records: GetTrophy(i) marks stage trophy i taken with time 0 in the save
// (SaveData2.SetTrophyGet, SetTrophyTime) and logs the item change "Trophy" + i with the
// reason "奖杯获得".

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace core {

class TrophyPanelBase : public UIBase {
 public:
  // One bird or fish in this many taken in hunts becomes a pet.
  static constexpr int kCatchesPerPet = 20;

  static TrophyPanelBase* Single();

  int Selectid = 0;  // the pet chosen for revive or removal (a SaveFishData.id)

  // Records stage trophy i (the result screen, with the stage's TrophyLevel).
  void GetTrophy(int i);
  // Counts one bird or fish of enemy kind fishid taken in a hunt; every kCatchesPerPet-th
  // becomes a pet of that kind, shown at once on the new-pet display.
  virtual void getfish(int fishid) = 0;
  // The revive question's answers for the pet Selectid: alive and hungry again, or gone for
  // good (its record, object and icon).
  virtual void revive() = 0;
  virtual void cline() = 0;

  // The tank created last is Single().
  void Awake() override { instance_.Reset(this); }
  void OnDestroy() override;

 private:
  static inline engine::Ref<TrophyPanelBase> instance_;
};

}  // namespace core
