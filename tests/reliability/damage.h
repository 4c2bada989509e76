#pragma once
// The kinds of damage the damaged-input matrix does to a file, and how each is made from a good
// file of a given shape: plain bytes, a JSON document (perhaps encrypted), JSON lines, or a
// comma-separated table with a header.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json.h"

namespace reliability {

enum class Damage {
  Empty,
  CutAtAQuarter,
  CutInHalf,
  CutAtThreeQuarters,
  LastByteMissing,
  RandomBytes,
  BadBase64,
  GarbageUnderValidEncryption,
  BadJson,
  WrongTypes,
  NegativeValues,
  OutOfRangeValues,
  HugeNumbers,
  MissingKeys,
  ExtraKeys,
  FolderInPlace,   // a folder where the file should be
  ReadOnlyFolder,  // the good file in a folder nothing may be written to
};

enum class Shape { Bytes, Json, EncryptedJson, JsonLines, Table };

const std::vector<Damage>& AllDamages();
const char* Name(Damage damage);
// Whether the damage means anything for a file of that shape.
bool Applies(Damage damage, Shape shape);
// Damages that leave the file where it is, readable as a file: the folder cases are made on the
// disk instead.
bool MadeOnDisk(Damage damage);

// The damaged file. plain: the good file's text before encoding (JSON text, table text, bytes);
// encode: how the file stores plain (encryption, or none).
std::string Damaged(Damage damage, Shape shape, const std::string& plain,
                    const std::function<std::string(std::string_view)>& encode, uint32_t seed);

}  // namespace reliability
