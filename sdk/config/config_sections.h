#pragma once
// The sections of the SDK configuration document, as value records: consumers copy a whole
// section and keep their copy. A section the document does not have keeps its defaults
// (Vaild false, strings empty, tables absent).

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/json.h"

namespace Quarto {

// Event name -> attribution token, in document order; a name given twice keeps its later value.
using EventTokenTable = nlohmann::ordered_map<std::string, std::string>;

struct ConfigBasic {
  std::string Version;
  std::string BIName;  // title of the debug menu
  std::string Platform;
  std::string GameName;
  std::string PackageName;
  std::string SroteID;  // (sic) the store id
  std::string Email;
  std::string InviteName;
  std::string AdjustAttribute;
  std::string MoneyAttribute;
  int IVInterval = 0;                                     // interstitial cooldown, seconds
  std::optional<std::vector<std::string>> DebugADIDList;  // test devices; absent when not given
  bool isAbPackEnable = false;                            // nothing sets it
};

struct ConfigAdjust {
  bool Vaild = false;  // (sic) the section is present
  std::string AppID;   // the attribution app token
  std::optional<EventTokenTable> events;
  std::optional<std::vector<std::string>> eventKeyList;  // allowed event parameter keys
};

struct ConfigMax {
  bool Vaild = false;
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;
};

// Sections that are read and used by nothing.
struct ConfigAppSection {
  bool Vaild = false;
  std::string AppID;
};

}  // namespace Quarto
