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
// kill at any moment leaves the old or the new save, never a torn one.
//
// Reading never loses a file: a save that exists but is empty, not Base64, not decryptable,
// not JSON or not a JSON object is moved aside (fileName + ".damaged-<UTC time>") and the
// backup is used if it reads, else the defaults; the log says which and why. A readable save
// with impossible values is repaired (save_repair.h) and each repair logged.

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

struct SaveLoad {
  enum class Source {
    File,        // the save itself
    Backup,      // the save was damaged (moved aside), its backup read
    FirstStart,  // there is no save file
    Damaged,     // the save was damaged and no backup read: the caller uses the defaults
  };
  std::optional<SaveData> data;  // empty for FirstStart and Damaged
  Source source = Source::FirstStart;
  std::string reason;  // why the save was not used, for Backup and Damaged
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
  // The stored text of a save (Base64 of the encrypted JSON) and back.
  static engine::platform::Result<std::string> Encode(const SaveData& save, std::string_view key);
  // The save in text, or why it cannot be read ("not Base64 (...)").
  static engine::platform::Result<SaveData> Decode(std::string_view text, std::string_view key,
                                                   const WeaponExists& weaponExists);
};

}  // namespace data
