#pragma once
// TrophyPanel (stand-in until the fish tank): the part of the tank that records stage
// trophies. GetTrophy(i) does what the tank does (the trophy marked taken with time 0 in the
// save, and the item change "Trophy" + i logged with the reason "奖杯获得") and records i.

#include <vector>

#include "core/mono_singleton.h"

namespace core {

class TrophyPanel : public MonoSingleton<TrophyPanel> {
 public:
  virtual void GetTrophy(int i);
  // Kept across scene loads, as the menu's pages are.
  void Awake() override { engine::World::Current().DontDestroyOnLoad(GetObject().Root()); }

  const std::vector<int>& trophiesRecorded() const { return trophiesRecorded_; }

 private:
  std::vector<int> trophiesRecorded_;
};

}  // namespace core
