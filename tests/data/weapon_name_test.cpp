/*
 * Pins the sound names: numbering restarts at 01 within each group, while 18 and -1 come back as
 * plain numbers.
 */
#include "data/weapon_name.h"

#include <gtest/gtest.h>

TEST(WeaponSoundName, EveryWeaponOfTheTableHasItsOwnSoundName) {
  struct Case {
    int id;
    const char* name;
  } cases[] = {{0, "SR01"},      {4, "SR05"},   {5, "ShotGun01"}, {9, "ShotGun05"}, {10, "Pistol01"},
               {13, "Pistol04"}, {14, "SMG01"}, {17, "SMG04"},    {18, "18"},       {-1, "-1"}};
  for (auto c : cases) EXPECT_EQ(data::WeaponSoundName(c.id), c.name) << c.id;
}
