#pragma once
// The files and answers the damaged-input matrix damages, each with the game's own reader and
// what the game promises when it finds it damaged.
//
// Every target lives under one folder given to it: its data folder (the persistent data
// directory) is <root>/data and its content (the packaged files) <root>/content, which the
// matrix puts before the game's own content.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reliability/damage.h"

namespace reliability {

// What the game does with a damaged file of the target.
enum class Recovery {
  // Unusable: moved aside with its bytes intact, one error line, and the game goes on from what
  // is left (the save's backup, or the defaults).
  SetAside,
  // Readable, with values the game cannot use: each is logged and replaced by its default; the
  // file is neither moved nor lost (the save's backup keeps the progress).
  Repaired,
  // Nothing the game needs is wrong (members it does not know): read as the good file, silently.
  Accepted,
  // What is missing or of another form takes its default, silently, as the file's rules say (a
  // file of an earlier version lacks the newer members): the state is repairedState.
  Defaulted,
  // Packaged content or outside input that must not be guessed at: refused with one line naming
  // it, nothing written, the game goes on without it (or, for a game table, stops with that line).
  Refused,
  // A file the game only reads (the user's settings): logged and skipped whole, left where it is.
  Skipped,
};

// A repairedState that takes any state (a table cut short has fewer rows).
inline constexpr const char* kAnyState = "*";

struct DamageTarget {
  std::string name;
  Shape shape = Shape::Json;
  // The file, under the target's root.
  std::function<std::filesystem::path(const std::filesystem::path& root)> file;
  // The good file's text before encoding; encode turns it into the file's bytes.
  std::string plain;
  std::function<std::string(std::string_view)> encode = [](std::string_view p) { return std::string(p); };
  // [opt] Files beside it (the save's good backup), written before each case.
  std::function<void(const std::filesystem::path& root)> prepare;
  // The game reading it: a short text of what the game holds afterwards ("level 7 money 4242"),
  // or "refused: why".
  std::function<std::string(const std::filesystem::path& root)> read;
  // [opt] The game writing it again (the next save); false when the write failed.
  std::function<bool(const std::filesystem::path& root)> write;
  // [opt] Whether the progress the good file held is still on the disk (the save's backup).
  std::function<bool(const std::filesystem::path& root)> progressOnDisk;
  // What the game holds after reading the good file, and after setting a damaged one aside.
  std::string goodState;
  std::string recoveredState;
  std::function<Recovery(Damage)> expect;
  // [opt] The state after a repair or defaults (Repaired: any when not given; Defaulted: the
  // recovered state when not given).
  std::function<std::string(Damage)> repairedState;
  // What a good file in a read-only folder gives.
  Recovery readOnly = Recovery::Accepted;
  // False for what is not a file of the game's (a server's answer): no folder cases.
  bool onDisk = true;
};

std::vector<DamageTarget> DamageTargets();

}  // namespace reliability
