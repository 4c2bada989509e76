#pragma once
// SaveManager: the component of the first scene that writes the save. At its creation it
// makes the save directory, logs the save file's name and writes a first-start save when
// there is none; afterwards the save is written when the application gains or loses focus
// and when it quits (and when the event log client stores its record).

#include "engine/core/component.h"

namespace data {

class SaveManager : public engine::Behaviour {
 public:
  // Writes SaveData::Instance() to the save file, unless saving has been switched off.
  static void Save();
  // Once set, no further save happens in this run.
  static bool donsave;
  // Deletes the save and its backup and switches saving off, so the deleted progress is not
  // written back when the application quits.
  static void DeleteSave();

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override { Save(); }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace data
