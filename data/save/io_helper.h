#pragma once
// IOHelper: the save file on disk.
//
// Format: Base64 text of AES-256-ECB/PKCS7 of the UTF-8 JSON (save_json.h), with the 32-byte
// save key of the build setting "save.key" (kDefaultSaveKey when unset). A file whose text
// contains "OnlineTimeLog" is taken as plain JSON (saves written without encryption); it is
// written encrypted at the next save.
//
// Writing is crash-safe: the current file is first kept as the backup (fileName + ".bak"),
// then the new text goes to a temporary file that is flushed and renamed over the save, so a
// kill at any moment leaves the old or the new save, never a torn one. The backup is never
// replaced by a save that holds less progress (save_progress.h): the only way back to less is
// the player's reset, SaveManager::DeleteSave. When the save being replaced was missing or
// unreadable (the run recovered from the backup), the new save becomes the backup too, so the
// backup is not left a session behind.
//
// Reading never loses a file. A save that is missing, or exists but cannot be used (empty,
// not a regular file, over 16 MiB, not Base64, not decryptable, not JSON, not a JSON object),
// is replaced by its backup when the backup reads, else by the defaults; a damaged save is set
// aside first (fileName + ".damaged-<UTC time>"). A save that does not decrypt with this build's
// key while no backup does either was written with another key: it is left exactly where it is
// and the run must not save over it (Source::ForeignKey). The log says which and why. A readable
// save with impossible values is repaired (save_repair.h) and each repair logged, unless its
// backup holds more progress than the repaired save: a save that needed repairs, or lacks members,
// and holds less than its backup lost what the backup kept, and is damaged like the others.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/save/save_data.h"
#include "data/save/save_repair.h"
#include "engine/platform/result.h"

namespace data {

inline constexpr std::string_view kDefaultSaveKey = "r7Kp2wQm9Zt4Lc8Vn3Bf6Hj1Sd5Gy0Ae";
inline constexpr std::string_view kSaveKeySetting = "save.key";
inline constexpr std::size_t kSaveKeyBytes = 32;
// Far above any real save (a few KB): a bigger file is not one.
inline constexpr std::size_t kMaxSaveBytes = std::size_t{16} << 20;

struct SaveLoad {
  enum class Source {
    File,        // the save itself
    Backup,      // the save was missing or damaged, its backup read
    FirstStart,  // there is neither a save nor a backup
    Damaged,     // the save was missing or damaged and no backup read: the caller uses the defaults
    ForeignKey,  // the save is not in this build's key: left untouched, the caller uses the
                 // defaults and must not save over it
  };
  std::optional<SaveData> data;  // empty for FirstStart, Damaged and ForeignKey
  Source source = Source::FirstStart;
  std::string reason;  // why the save was not used, for Backup, Damaged and ForeignKey
};

class IOHelper {
 public:
  // Writes save as the whole content of fileName; on failure the old file is untouched and the
  // error is logged and returned.
  static engine::platform::Status SetData(const std::filesystem::path& fileName, const SaveData& save);
  // weaponExists: for the repairs; the weapon table by default.
  static SaveLoad GetData(const std::filesystem::path& fileName,
                          const WeaponExists& weaponExists = WeaponRowExists);
  static void CreateDirectory(const std::filesystem::path& path);

  static std::filesystem::path BackupPath(const std::filesystem::path& fileName);
  // The save key of this build.
  static std::string SaveKey();
  // Start-up's check of the key: an error ("save: the save key (save.key) must be 32 bytes, not
  // 5") when it is not 32 bytes, which would make every save unreadable and unwritable.
  static engine::platform::Status CheckSaveKey();
  // The stored text of a save (Base64 of the encrypted JSON) and back.
  static engine::platform::Result<std::string> Encode(const SaveData& save, std::string_view key);
  // The save in text, or why it cannot be read ("not Base64 (...)"); repairs are logged.
  static engine::platform::Result<SaveData> Decode(std::string_view text, std::string_view key,
                                                   const WeaponExists& weaponExists);
  // Whether text is a save encrypted with key, judged by its first block alone: with the right
  // key it is the start of the JSON text whatever happened to the rest of the file. Plain JSON saves fit
  // every key.
  static bool FitsKey(std::string_view text, std::string_view key);
};

}  // namespace data
