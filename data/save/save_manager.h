#pragma once
// SaveManager: the component of the first scene that writes the save. At its creation it
// makes the save directory, clears old leftovers there and in the data directory (temporary
// files of killed writes and set-aside files beyond the newest three, leftover_files.h), logs the save file's
// name and, when there is no save file, writes the loaded save (the backup's, or a first start's defaults);
// afterwards the save is written when the application gains or loses focus and when it quits (and when the
// event log client stores its record).

#include "engine/core/component.h"

namespace data {

class SaveManager : public engine::Behaviour {
 public:
  // Writes SaveData::Instance() to the save file, unless saving has been switched off.
  static void Save();
  // Once set, no further save happens in this run (after DeleteSave, and when the save on disk
  // is in another key, which the defaults must not overwrite).
  static bool donsave;
  // The player's reset: deletes the save and its backup and switches saving off, so the deleted
  // progress is not written back when the application quits.
  static void DeleteSave();

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override { Save(); }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace data
