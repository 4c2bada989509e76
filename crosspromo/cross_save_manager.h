#pragma once
// CrossSaveManager: writes the cross-promotion record. At its creation it makes the record's
// directory, clears leftovers of killed writes there (leftover_files.h), loads the record (which
// sets an unreadable one aside) and, when there is no record file, writes a new empty record; afterwards it
// writes CrossSaveData::Instance() on every pause report of the app and when the app quits.

#include "engine/core/component.h"

namespace crosspromo {

class CrossSaveManager : public engine::Behaviour {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override { Write(); }
  void OnApplicationQuit() override { Write(); }

  // Writes the loaded record to its file (atomically); a failure is logged.
  static void Write();
};

}  // namespace crosspromo
