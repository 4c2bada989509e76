#pragma once
// Where the cross-promotion progress record lives. Functions rather than constants, since the
// persistent data directory can be set at start (and by tests).

#include <filesystem>

namespace crosspromo {

struct CrossGameDefines {
  // <data dir>/CrossData
  static std::filesystem::path SAVEDATA_DIRECTORY();
  // <data dir>/CrossData/CrossSave (no extension, plain JSON)
  static std::filesystem::path SAVEDATA_FILENAME();
};

}  // namespace crosspromo
