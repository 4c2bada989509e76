#include "data/save/io_helper.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "data/save/save_json.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"

namespace data {
namespace fs = std::filesystem;
using engine::platform::Error;
using engine::platform::Result;
using engine::platform::Status;
namespace crypto = engine::platform::crypto;

namespace {

Result<engine::platform::Json> DecodeJson(std::string_view text, std::string_view key) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Error{"the file is empty"};
  std::string plain;
  if (text.find("OnlineTimeLog") != std::string_view::npos) {
    plain = std::string(text);
  } else {
    auto bytes = crypto::Base64Decode(text);
    if (!bytes) return Error{"not Base64 (" + bytes.Message() + ")"};
    auto decrypted = crypto::Aes256EcbDecrypt(*bytes, key);
    if (!decrypted) return Error{"cannot be decrypted (" + decrypted.Message() + ")"};
    plain = std::move(*decrypted);
  }
  auto doc = engine::platform::json::Parse(plain);
  if (!doc) return Error{"not valid JSON (" + doc.Message() + ")"};
  if (!doc->is_object()) return Error{"not a JSON object"};
  return std::move(*doc);
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return buffer;
}

// Moves a damaged save out of the way under a name no earlier one took; the path, or empty.
fs::path MoveAside(const fs::path& fileName) {
  const std::string base = fileName.string() + ".damaged-" + UtcStamp();
  fs::path target = base;
  for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code error;
  fs::rename(fileName, target, error);
  if (error) {
    engine::log::Error("save: cannot move the damaged save aside (" + error.message() + ")");
    return {};
  }
  return target;
}

// Keeps the current save as the backup when it reads, without a moment in which the save
// itself is missing: a hard link (or a copy) replaces the backup atomically. A damaged save
// that could not be moved aside never replaces a good backup.
void KeepBackup(const fs::path& fileName, std::string_view key) {
  auto current = engine::platform::ReadFile(fileName);
  if (!current || !DecodeJson(*current, key)) return;
  const fs::path backup = IOHelper::BackupPath(fileName);
  std::string linkName = ".";  // built in steps: g++ 12 warns falsely (-Wrestrict) on "." + a + b
  linkName += fileName.filename().string();
  linkName += ".bak-link";
  const fs::path link = fileName.parent_path() / linkName;
  ::unlink(link.c_str());
  if (::link(fileName.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), backup.c_str()) == 0) return;
  ::unlink(link.c_str());
  Status copied = engine::platform::WriteFileAtomically(backup, *current);
  if (!copied) engine::log::Warning("save: cannot keep a backup (" + copied.Message() + ")");
}

void LogRepairs(const std::vector<std::string>& repairs) {
  for (const std::string& r : repairs) engine::log::Warning("save: repaired (" + r + ")");
}

}  // namespace

fs::path IOHelper::BackupPath(const fs::path& fileName) { return fs::path(fileName.string() + ".bak"); }

std::string IOHelper::SaveKey() {
  return engine::platform::BuildSettings::Default().GetString(kSaveKeySetting, kDefaultSaveKey);
}

Result<std::string> IOHelper::Encode(const SaveData& save, std::string_view key) {
  auto cipher = crypto::Aes256EcbEncrypt(engine::platform::json::Dump(SaveDataToJson(save)), key);
  if (!cipher) return Error{cipher.Message()};
  return crypto::Base64Encode(*cipher);
}

Result<SaveData> IOHelper::Decode(std::string_view text, std::string_view key,
                                  const WeaponExists& weaponExists) {
  auto doc = DecodeJson(text, key);
  if (!doc) return Error{doc.Message()};
  SaveData save;
  std::vector<std::string> problems;
  SaveDataFromJson(*doc, save, problems);
  for (std::string& p : problems) p += ", default kept";
  std::vector<std::string> repairs = RepairSaveData(save, weaponExists);
  problems.insert(problems.end(), repairs.begin(), repairs.end());
  LogRepairs(problems);
  return save;
}

Status IOHelper::SetData(const fs::path& fileName, const SaveData& save) {
  const std::string key = SaveKey();
  auto text = Encode(save, key);
  if (!text) {
    engine::log::Error("save: cannot encrypt the save (" + text.Message() + ")");
    return Error{text.Message()};
  }
  KeepBackup(fileName, key);
  Status written = engine::platform::WriteFileAtomically(fileName, *text);
  if (!written) engine::log::Error("save: cannot write the save (" + written.Message() + ")");
  return written;
}

SaveLoad IOHelper::GetData(const fs::path& fileName, const WeaponExists& weaponExists) {
  SaveLoad load;
  std::error_code error;
  if (!fs::exists(fileName, error)) return load;
  const std::string key = SaveKey();
  auto text = engine::platform::ReadFile(fileName);
  auto save = text ? Decode(*text, key, weaponExists) : Result<SaveData>(Error{text.Message()});
  if (save) {
    load.data = std::move(*save);
    load.source = SaveLoad::Source::File;
    return load;
  }
  load.reason = save.Message();
  const fs::path aside = MoveAside(fileName);
  engine::log::Error("save: " + fileName.string() + " is damaged (" + load.reason + "), moved to " +
                     aside.string());
  const fs::path backup = BackupPath(fileName);
  auto backupText = engine::platform::ReadFile(backup);
  auto fromBackup =
      backupText ? Decode(*backupText, key, weaponExists) : Result<SaveData>(Error{"no backup"});
  if (fromBackup) {
    engine::log::Warning("save: using the backup " + backup.string());
    load.data = std::move(*fromBackup);
    load.source = SaveLoad::Source::Backup;
    return load;
  }
  engine::log::Error("save: the backup cannot be used either (" + fromBackup.Message() +
                     "), starting from the defaults");
  load.source = SaveLoad::Source::Damaged;
  return load;
}

void IOHelper::CreateDirectory(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) engine::log::Error("save: cannot create " + path.string() + " (" + error.message() + ")");
}

}  // namespace data
