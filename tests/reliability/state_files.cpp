/*
 * Pairs, for each kind of file the game writes, a loop that stores state k with a reader that gets
 * the state back from the disk. The child runs writeForever after a fork and the parent runs read
 * after the kill, so they meet only in the files. Most writers put k into a field of the file
 * itself (money, a setting, a length) or into its key; those built by MadeOnce() have no place for
 * a number and check only that the file is whole. Each calls completed(0) once its preparation is
 * done, so that kills fall in the writing.
 */
#include "reliability/state_files.h"

#include <filesystem>
#include <string>

#include "core/game_defines.h"
#include "crosspromo/cross_game_defines.h"
#include "crosspromo/cross_io_helper.h"
#include "crosspromo/cross_save_data.h"
#include "data/save/io_helper.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/key_code.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/app_info.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/paths.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/platform/attribution_outbox.h"

namespace reliability {

namespace {

namespace fs = std::filesystem;
using engine::platform::Error;
using engine::platform::Result;
using Completed = std::function<void(int)>;

// Files the game set aside as unreadable since the loop began: there must be none.
std::optional<std::string> AnySetAside(const fs::path& folder) {
  // With the error code, a folder that does not exist yet gives an empty walk instead of an
  // exception, and so counts as nothing set aside.
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos || name.ends_with(".unreadable")) return name;
  }
  return std::nullopt;
}

// Reads a save file directly, without GetData(), so that the backup is judged by itself; a failure
// to read and a failure to decode both come back as an error.
Result<int> MoneyOf(const fs::path& file) {
  auto text = engine::platform::ReadFile(file, data::kMaxSaveBytes);
  if (!text) return Error{text.Message()};
  auto save = data::IOHelper::Decode(*text, data::IOHelper::SaveKey(), [](int) { return true; });
  if (!save) return Error{file.filename().string() + " does not read (" + save.Message() + ")"};
  return save->Money();
}

// The money is the state number. The reader insists that the save itself was the source, because a
// load that fell back to anything else would hide a damaged save.
StateWriter SaveAndBackupWriter() {
  return {"the save and its backup",
          [](int from, const Completed& completed) {
            const fs::path file = core::GameDefines::SAVEDATA_FILENAME();
            data::IOHelper::CreateDirectory(file.parent_path());
            data::SaveData save;
            completed(0);
            for (int k = from;; ++k) {
              save.SetMoney(k);
              if (data::IOHelper::SetData(file, save)) completed(k);
            }
          },
          [](int) -> Result<int> {
            const fs::path file = core::GameDefines::SAVEDATA_FILENAME();
            data::SaveLoad load = data::IOHelper::GetData(file, [](int) { return true; });
            if (load.source != data::SaveLoad::Source::File)
              return Error{"the save is not used: " + load.reason};
            const int money = load.data->Money();
            // The backup is the save before this one, or this one once the next save has begun.
            Result<int> backup = MoneyOf(data::IOHelper::BackupPath(file));
            if (!backup) return backup;
            // Beside a save with money 8, a backup with 7 or 8 passes; 6 would mean that a save
            // was skipped, and 9 that the backup is ahead of the save.
            if (*backup < money - 1 || *backup > money)
              return Error{"the backup holds state " + std::to_string(*backup) + " beside the save's " +
                           std::to_string(money)};
            return money;
          }};
}

constexpr const char* kSettingKey = "kill_loop.state";

// The reader opens a new KeyValueStore, so the value comes from the file and not from a store in
// memory. HasKey() is asked first, so that a lost value is named as such and does not turn up as
// the fallback -1.
StateWriter StoredSettingsWriter() {
  return {"the stored settings (prefs.json)",
          [](int from, const Completed& completed) {
            engine::platform::KeyValueStore store(engine::platform::paths::DataDir() / "prefs.json");
            (void)store.HasKey(kSettingKey);  // loads the file
            completed(0);
            for (int k = from;; ++k) {
              store.SetInt(kSettingKey, k);
              if (store.Save()) completed(k);
            }
          },
          [](int) -> Result<int> {
            engine::platform::KeyValueStore store(engine::platform::paths::DataDir() / "prefs.json");
            if (!store.HasKey(kSettingKey)) return Error{"the stored settings lost their value"};
            if (auto aside = AnySetAside(engine::platform::paths::DataDir()))
              return Error{"set aside: " + *aside};
            return store.GetInt(kSettingKey, -1);
          }};
}

StateWriter CrossRecordWriter() {
  return {
      "the cross-promotion record",
      [](int from, const Completed& completed) {
        (void)crosspromo::CrossIOHelper::CreateDirectory(crosspromo::CrossGameDefines::SAVEDATA_DIRECTORY());
        // The forked child starts with a copy of the parent's memory, so any instance held there
        // is dropped before Instance() is called.
        crosspromo::CrossSaveData::ForgetInstance();
        crosspromo::CrossSaveData& record = crosspromo::CrossSaveData::Instance();
        completed(0);
        for (int k = from;; ++k) {
          record.DownLoadVideo = k;
          // What CrossSaveManager::Write does, with its outcome.
          if (crosspromo::CrossIOHelper::SetData(crosspromo::CrossGameDefines::SAVEDATA_FILENAME(), record))
            completed(k);
        }
      },
      [](int) -> Result<int> {
        // Forgotten before the reading, so that the state does not come from an instance kept
        // since an earlier round, and again after it, so that none stays behind for the next child
        // to inherit.
        crosspromo::CrossSaveData::ForgetInstance();
        const int state = crosspromo::CrossSaveData::Instance().DownLoadVideo;
        crosspromo::CrossSaveData::ForgetInstance();
        // Looked for after the load above, so that a file set aside during that load is found too.
        if (auto aside = AnySetAside(crosspromo::CrossGameDefines::SAVEDATA_DIRECTORY()))
          return Error{"set aside: " + *aside};
        return state;
      }};
}

// A function and not a constant, since each test sets its own data folder and the path must be
// worked out when it is used.
fs::path KillLoopOutboxFolder() { return engine::platform::paths::DataDir() / "attribution"; }
constexpr size_t kOutboxLimit = 64;

// The journal as the outbox reads it: every line is whole but perhaps the last (a kill in the
// middle of an append); a cut line in the middle would be an event lost.
std::optional<std::string> CutLineInside(const std::string& text) {
  // In a text of one whole line and a cut one, the first parses and the second has no newline, so
  // nothing is returned. If the cut line is followed by a newline and another event, it does not
  // parse and is returned. Empty lines are passed over.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) return std::nullopt;  // the last line may be cut
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && !engine::platform::json::Parse(line)) return line;
    start = end + 1;
  }
  return std::nullopt;
}

// The state goes in as the event's time, the last argument of Add(), and comes back as createdAt
// of the newest event. Compaction drops only older events, so the newest state stays in the
// journal.
StateWriter OutboxJournalWriter() {
  return {"the attribution outbox",
          [](int from, const Completed& completed) {
            Quarto::platform::AttributionOutbox outbox(KillLoopOutboxFolder(), kOutboxLimit);
            completed(0);
            for (int k = from;; ++k) {
              outbox.Add("kill_loop", {{"state", std::to_string(k)}}, k);
              // Delivered batches compact the journal: every eighth event, all but the last four.
              if (k % 8 == 0 && outbox.Size() > 4)
                outbox.RemoveThrough(outbox.Oldest(outbox.Size() - 4).back().seq);
              // One Flush() covers both the new event and any removal, so kills can also land
              // while the journal is being compacted.
              if (outbox.Flush()) completed(k);
            }
          },
          [](int) -> Result<int> {
            // The raw text is checked before an outbox is opened on the folder, so the check sees
            // the journal just as the kill left it.
            const fs::path journal = KillLoopOutboxFolder() / "outbox.journal";
            auto text = engine::platform::ReadFile(journal);
            if (!text) return Error{text.Message()};
            if (auto cut = CutLineInside(*text)) return Error{"a cut line inside the journal: " + *cut};
            Quarto::platform::AttributionOutbox outbox(KillLoopOutboxFolder(), kOutboxLimit);
            if (outbox.Size() == 0) return Error{"the outbox is empty"};
            if (auto aside = AnySetAside(KillLoopOutboxFolder())) return Error{"set aside: " + *aside};
            return static_cast<int>(outbox.Oldest(outbox.Size()).back().createdAt);
          }};
}

// Files made once, on a first start: after a kill the file is missing (made again next time)
// or holds a whole value, which the next start takes as it is.
StateWriter MadeOnce(const char* name, std::function<fs::path()> file, std::function<void()> make,
                     std::function<std::optional<std::string>(const std::string&)> whyNotWhole) {
  // The file holds no state number, so read() hands back last, which always lies in the range the
  // kill loop accepts; only a file that is present but not whole fails the round. The state
  // therefore rises only through writes that were reported.
  return {name,
          [file, make](int from, const Completed& completed) {
            completed(0);
            for (int k = from;; ++k) {
              std::error_code ec;
              // Removing the file makes every pass a first start. A kill between this and the end
              // of make() can leave no file, which is why the reader accepts a missing one.
              fs::remove(file(), ec);
              make();
              if (fs::exists(file(), ec)) completed(k);
            }
          },
          [file, whyNotWhole](int last) -> Result<int> {
            std::error_code ec;
            if (!fs::exists(file(), ec)) return last;
            auto text = engine::platform::ReadFile(file());
            if (!text) return Error{text.Message()};
            if (auto why = whyNotWhole(*text)) return Error{file().filename().string() + ": " + *why};
            return last;
          }};
}

// The text was read before LoadOrCreateDeviceId() is called, so an id made anew in place of a bad
// one would not match it. An id cut short fails as well, since the comparison includes the closing
// newline.
StateWriter DeviceIdWriter() {
  auto file = [] { return engine::platform::paths::DataDir() / "device_id"; };
  return MadeOnce(
      "the device id", file, [file] { (void)engine::platform::app::LoadOrCreateDeviceId(file()); },
      [file](const std::string& text) -> std::optional<std::string> {
        if (engine::platform::app::LoadOrCreateDeviceId(file()) + "\n" != text) return "not a whole id";
        return std::nullopt;
      });
}

// Start() is what writes the file here, in a World built and dropped on each pass. A file cut in
// the middle does not parse as JSON; one that parses must still be an object with advertising_id.
StateWriter AttributionStateWriter() {
  auto file = [] { return KillLoopOutboxFolder() / "state.json"; };
  return MadeOnce(
      "the attribution state", file,
      [] {
        engine::World world;
        Quarto::platform::AttributionConfig config;
        config.appToken = "kill-loop";
        world.GetSystem<Quarto::platform::AttributionClient>().Start(config);
      },
      [](const std::string& text) -> std::optional<std::string> {
        auto doc = engine::platform::json::Parse(text);
        if (!doc || !doc->is_object() || !doc->contains("advertising_id")) return "not a whole state";
        return std::nullopt;
      });
}

constexpr const char* kMeshScene = "KillLoop";

// The keys of the scene's meshes in the user's cache.
std::vector<uint64_t> KeptMeshKeys() {
  // The key is read as hexadecimal from the characters after the prefix: a name such as
  // KillLoop-000000000000001f.bin gives 31. A missing folder gives no keys.
  std::vector<uint64_t> keys;
  std::error_code ec;
  const std::string prefix = std::string(kMeshScene) + "-";
  for (const auto& entry : fs::directory_iterator(engine::nav_cache::UserFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".bin"))
      keys.push_back(std::stoull(name.substr(prefix.size(), 16), nullptr, 16));
  }
  return keys;
}

// The state is the key the mesh is stored under; the mesh is the same each time and is built once,
// before completed(0), so that no kill is spent on building it.
StateWriter NavMeshCacheWriter() {
  return {
      "a navigation mesh in the cache",
      [](int from, const Completed& completed) {
        engine::NavGeometry ground;
        ground.AddBox({0, -0.5f, 0}, {12, 1, 12}, true);
        std::unique_ptr<engine::NavMesh> mesh = engine::BuildNavMesh(ground, {}, kMeshScene);
        completed(0);
        for (int k = from;; ++k) {
          engine::nav_cache::Store(kMeshScene, static_cast<uint64_t>(k), *mesh);
          if (fs::exists(engine::nav_cache::UserFolder() / engine::nav_cache::FileName(kMeshScene, k)))
            completed(k);
        }
      },
      [](int) -> Result<int> {
        // States start at 1, so 0 can stand for no mesh found. Every mesh still in the cache has
        // to load, not just the newest, since a kill must not leave a broken one under any key.
        uint64_t newest = 0;
        for (uint64_t key : KeptMeshKeys()) {
          if (!engine::nav_cache::Load(kMeshScene, key))
            return Error{"the kept mesh " + engine::nav_cache::FileName(kMeshScene, key) + " does not load"};
          newest = std::max(newest, key);
        }
        if (newest == 0) return Error{"no mesh is kept"};
        return static_cast<int>(newest);
      }};
}

fs::path KillLoopRecordingFile() { return engine::platform::paths::DataDir() / "run.json"; }

// The script's length carries the state, while its two inputs stay the same. Save() reports its
// own outcome, so the file need not be looked for afterwards.
StateWriter RecordedRunWriter() {
  return {"a recorded run (--record)",
          [](int from, const Completed& completed) {
            engine::input::InputScript script;
            script.Tap(0.5, 640, 360).Press(1.0, engine::input::KeyCode::Escape);
            completed(0);
            for (int k = from;; ++k) {
              script.length = k;
              if (script.Save(KillLoopRecordingFile())) completed(k);
            }
          },
          [](int) -> Result<int> {
            auto script = engine::input::InputScript::Load(KillLoopRecordingFile());
            if (!script) return Error{"the recording does not load"};
            return static_cast<int>(script->length);
          }};
}

}  // namespace

// The tests pick a writer by its index in this list and add that index to their seed, so an entry
// put in the middle changes the seeds of those after it. The names become test names and must stay
// distinct once everything but letters and digits is replaced by underscores.
std::vector<StateWriter> GameStateWriters() {
  return {SaveAndBackupWriter(), StoredSettingsWriter(),   CrossRecordWriter(),  OutboxJournalWriter(),
          DeviceIdWriter(),      AttributionStateWriter(), NavMeshCacheWriter(), RecordedRunWriter()};
}

}  // namespace reliability
