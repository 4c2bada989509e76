#pragma once
// The shop's five money packs. A pack is granted when the player confirms it (PurchasePanel):
// this game sells nothing, so no payment is asked for or simulated.
//
//   pack  money   coins  and
//   0     6888    5      no more interstitial adverts (SaveData.RemoveAds = 1)
//   1     20000   4
//   2     60000   6
//   3     120000  8
//   4     800000  15

#include <array>

namespace menus::money_packs {

struct Pack {
  int money;
  int coins;  // coin images of the fly-in
  bool removesAds;
};

inline constexpr std::array<Pack, 5> kPacks{{{6888, 5, true},
                                            {20000, 4, false},
                                            {60000, 6, false},
                                            {120000, 8, false},
                                            {800000, 15, false}}};

// Grants pack index through the menu's money grant; an index outside the packs is logged.
void Grant(int index);

}  // namespace menus::money_packs
