#include "data/save/io_helper.h"

#include <unistd.h>

#include <system_error>

#include "data/save/save_json.h"
#include "data/save/save_progress.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/leftover_files.h"

namespace data {
namespace fs = std::filesystem;
using engine::platform::Error;
using engine::platform::Result;
using engine::platform::Status;
namespace crypto = engine::platform::crypto;

namespace {

constexpr std::string_view kPlainMarker = "OnlineTimeLog";

Result<engine::platform::Json> DecodeJson(std::string_view text, std::string_view key) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Error{"the file is empty"};
  std::string plain;
  if (text.find(kPlainMarker) != std::string_view::npos) {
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

struct Decoded {
  SaveData save;
  std::vector<std::string> repairs;
  std::size_t missingMembers = 0;  // members of a save that the document lacks
};

std::size_t MissingMembers(const engine::platform::Json& doc) {
  static const engine::platform::Json kEveryMember = SaveDataToJson(SaveData());
  std::size_t missing = 0;
  for (const auto& [name, value] : kEveryMember.items()) missing += !doc.contains(name);
  return missing;
}

Result<Decoded> DecodeWithRepairs(std::string_view text, std::string_view key,
                                  const WeaponExists& weaponExists) {
  auto doc = DecodeJson(text, key);
  if (!doc) return Error{doc.Message()};
  Decoded decoded;
  decoded.missingMembers = MissingMembers(*doc);
  SaveDataFromJson(*doc, decoded.save, decoded.repairs);
  for (std::string& p : decoded.repairs) p += ", default kept";
  std::vector<std::string> repairs = RepairSaveData(decoded.save, weaponExists);
  decoded.repairs.insert(decoded.repairs.end(), repairs.begin(), repairs.end());
  return decoded;
}

bool Present(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A save file that reads, with its text and how far it has come; nothing is logged.
struct ReadableSave {
  std::string text;
  SaveProgress progress;
};

std::optional<ReadableSave> ReadQuietly(const fs::path& path, std::string_view key) {
  if (!Present(path)) return std::nullopt;
  auto text = engine::platform::ReadFile(path, kMaxSaveBytes);
  if (!text) return std::nullopt;
  auto decoded = DecodeWithRepairs(*text, key, [](int) { return true; });
  if (!decoded) return std::nullopt;
  return ReadableSave{std::move(*text), ProgressOf(decoded->save)};
}

// Makes the backup the same file as source without a moment in which either is missing: a
// hard link (or a copy of text) replaces the backup atomically.
void LinkAsBackup(const fs::path& source, const fs::path& backup, std::string_view text) {
  std::string linkName = ".";  // built in steps: g++ 12 warns falsely (-Wrestrict) on "." + a + b
  linkName += source.filename().string();
  linkName += ".bak-link";
  const fs::path link = source.parent_path() / linkName;
  ::unlink(link.c_str());
  if (::link(source.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), backup.c_str()) == 0) return;
  ::unlink(link.c_str());
  Status copied = engine::platform::WriteFileAtomically(backup, text);
  if (!copied) engine::log::Warning("save: cannot keep a backup (" + copied.Message() + ")");
}

// The save about to be replaced becomes the backup, unless the backup holds more progress.
void KeepAsBackup(const fs::path& fileName, const ReadableSave& current,
                  const std::optional<ReadableSave>& backup) {
  if (backup && backup->progress > current.progress) {
    engine::log::Warning("save: the backup holds more progress than the save, kept (" +
                         IOHelper::BackupPath(fileName).string() + ")");
    return;
  }
  LinkAsBackup(fileName, IOHelper::BackupPath(fileName), current.text);
}

void LogRepairs(const std::vector<std::string>& repairs) {
  for (const std::string& r : repairs) engine::log::Warning("save: repaired (" + r + ")");
}

// Whether text is a whole number of cipher blocks, the shape of every encrypted save.
bool LooksEncrypted(std::string_view text) {
  if (text.find(kPlainMarker) != std::string_view::npos) return false;
  auto bytes = crypto::Base64Decode(text);
  return bytes && !bytes->empty() && bytes->size() % 16 == 0;
}

// A save that does not decrypt with the key while no backup does either: the key is what is
// wrong, not the file. (A backup that reads with the key shows the key is this folder's.)
bool WrittenWithAnotherKey(std::string_view text, const fs::path& fileName, std::string_view key) {
  if (!LooksEncrypted(text) || IOHelper::FitsKey(text, key)) return false;
  const fs::path backup = IOHelper::BackupPath(fileName);
  if (!Present(backup)) return true;
  auto backupText = engine::platform::ReadFile(backup, kMaxSaveBytes);
  return !backupText || !IOHelper::FitsKey(*backupText, key);
}

// A save that reads only with repairs, or lacks members, is damaged too when its backup holds
// more progress: it lost what the backup kept (a save of an earlier build lacks members as well,
// but never holds less than its own backup). Why, or nothing when the save is sound.
// Both are judged after the same repairs (a weapon gone from the table leaves both).
std::optional<std::string> BehindItsBackup(const fs::path& fileName, std::string_view key,
                                           const Decoded& save, const WeaponExists& weaponExists) {
  if (save.repairs.empty() && save.missingMembers == 0) return std::nullopt;
  const fs::path backupFile = IOHelper::BackupPath(fileName);
  auto backupText = Present(backupFile) ? engine::platform::ReadFile(backupFile, kMaxSaveBytes)
                                        : Result<std::string>(Error{"no backup"});
  auto backup =
      backupText ? DecodeWithRepairs(*backupText, key, weaponExists) : Result<Decoded>(Error{"no backup"});
  if (!backup || !(ProgressOf(backup->save) > ProgressOf(save.save))) return std::nullopt;
  return "it holds less progress than its backup and " +
         (save.repairs.empty() ? std::to_string(save.missingMembers) + " of its members are missing"
                               : "had to be repaired: " + save.repairs.front());
}

SaveLoad FromBackup(const fs::path& fileName, std::string_view key, const WeaponExists& weaponExists,
                    std::string reason) {
  SaveLoad load;
  load.reason = std::move(reason);
  const fs::path backup = IOHelper::BackupPath(fileName);
  auto backupText = Present(backup) ? engine::platform::ReadFile(backup, kMaxSaveBytes)
                                    : Result<std::string>(Error{"no backup"});
  auto fromBackup = backupText ? IOHelper::Decode(*backupText, key, weaponExists)
                               : Result<SaveData>(Error{backupText.Message()});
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

}  // namespace

fs::path IOHelper::BackupPath(const fs::path& fileName) { return fs::path(fileName.string() + ".bak"); }

std::string IOHelper::SaveKey() {
  return engine::platform::BuildSettings::Default().GetString(kSaveKeySetting, kDefaultSaveKey);
}

Status IOHelper::CheckSaveKey() {
  const std::string key = SaveKey();
  if (key.size() == kSaveKeyBytes) return engine::platform::Success();
  return Error{"save: the save key (" + std::string(kSaveKeySetting) + ") must be " +
               std::to_string(kSaveKeyBytes) + " bytes, not " + std::to_string(key.size())};
}

bool IOHelper::FitsKey(std::string_view text, std::string_view key) {
  if (text.find(kPlainMarker) != std::string_view::npos) return true;
  // The first block's 24 Base64 characters hold its 16 bytes.
  std::string head;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    head += c;
    if (head.size() == 24) break;
  }
  auto bytes = crypto::Base64Decode(head);
  if (!bytes) return false;
  auto block = crypto::Aes256EcbDecryptFirstBlock(*bytes, key);
  if (!block) return false;
  // Saves are JSON text, a short one followed by its padding; a wrong key gives random bytes.
  std::string_view plain = *block;
  const unsigned char pad = static_cast<unsigned char>(plain.back());
  if (pad >= 1 && pad <= plain.size() &&
      plain.find_first_not_of(static_cast<char>(pad), plain.size() - pad) == std::string_view::npos)
    plain.remove_suffix(pad);
  // The first block of a save is ASCII: its opening key ("{\"showEvaluatenu").
  for (unsigned char c : plain)
    if ((c < 0x20 || c > 0x7e) && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

Result<std::string> IOHelper::Encode(const SaveData& save, std::string_view key) {
  auto cipher = crypto::Aes256EcbEncrypt(engine::platform::json::Dump(SaveDataToJson(save)), key);
  if (!cipher) return Error{cipher.Message()};
  return crypto::Base64Encode(*cipher);
}

Result<SaveData> IOHelper::Decode(std::string_view text, std::string_view key,
                                  const WeaponExists& weaponExists) {
  auto decoded = DecodeWithRepairs(text, key, weaponExists);
  if (!decoded) return Error{decoded.Message()};
  LogRepairs(decoded->repairs);
  return std::move(decoded->save);
}

Status IOHelper::SetData(const fs::path& fileName, const SaveData& save) {
  const std::string key = SaveKey();
  auto text = Encode(save, key);
  if (!text) {
    engine::log::Error("save: cannot encrypt the save (" + text.Message() + ")");
    return Error{text.Message()};
  }
  const std::optional<ReadableSave> current = ReadQuietly(fileName, key);
  const std::optional<ReadableSave> backup = ReadQuietly(BackupPath(fileName), key);
  if (current) KeepAsBackup(fileName, *current, backup);
  Status written = engine::platform::WriteFileAtomically(fileName, *text);
  if (!written) {
    engine::log::Error("save: cannot write the save (" + written.Message() + ")");
    return written;
  }
  // The run recovered from the backup: this save is the newest good state there is.
  if (!current && backup && ProgressOf(save) >= backup->progress)
    LinkAsBackup(fileName, BackupPath(fileName), *text);
  return written;
}

SaveLoad IOHelper::GetData(const fs::path& fileName, const WeaponExists& weaponExists) {
  const std::string key = SaveKey();
  if (!Present(fileName)) {
    if (!Present(BackupPath(fileName))) return SaveLoad{};
    engine::log::Error("save: " + fileName.string() + " is missing");
    return FromBackup(fileName, key, weaponExists, "the save is missing");
  }
  auto text = engine::platform::ReadFile(fileName, kMaxSaveBytes);
  auto decoded = text ? DecodeWithRepairs(*text, key, weaponExists) : Result<Decoded>(Error{text.Message()});
  std::optional<std::string> behind =
      decoded ? BehindItsBackup(fileName, key, *decoded, weaponExists) : std::nullopt;
  SaveLoad load;
  if (decoded && !behind) {
    LogRepairs(decoded->repairs);
    load.data = std::move(decoded->save);
    load.source = SaveLoad::Source::File;
    return load;
  }
  const std::string why = behind ? *behind : decoded.Message();
  if (text && !decoded && WrittenWithAnotherKey(*text, fileName, key)) {
    load.source = SaveLoad::Source::ForeignKey;
    load.reason = "it does not decrypt with this build's save key";
    engine::log::Error("save: " + fileName.string() +
                       " was written with another save key; it is kept as it is and " +
                       "this run starts from the defaults without saving");
    return load;
  }
  auto aside = engine::platform::SetAside(fileName);
  engine::log::Error("save: " + fileName.string() + " is damaged (" + why + "), " +
                     (aside ? "moved to " + aside->string() : aside.Message()));
  return FromBackup(fileName, key, weaponExists, why);
}

void IOHelper::CreateDirectory(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) engine::log::Error("save: cannot create " + path.string() + " (" + error.message() + ")");
}

}  // namespace data
