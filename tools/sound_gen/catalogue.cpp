/*
 * Ties clip names to the functions that render them. Catalogue lets the Add functions and the
 * spoken calls fill one map, then reads it back in the order of AudioTypeNames and appends the
 * animal clips after it. Building the list renders no sound; the work happens when a caller runs
 * an entry's make. A game sound type therefore needs a map key spelled exactly like its name.
 */
#include "tools/sound_gen/catalogue.h"

#include <map>

#include "core/audio/audio_type.h"
#include "tools/sound_gen/animals.h"
#include "tools/sound_gen/breakage.h"
#include "tools/sound_gen/gun_mechanics.h"
#include "tools/sound_gen/gunshots.h"
#include "tools/sound_gen/impacts.h"
#include "tools/sound_gen/interface_sounds.h"
#include "tools/sound_gen/music/songs.h"
#include "tools/sound_gen/water_sounds.h"

namespace soundgen {
namespace {

using Recipes = std::map<std::string, std::function<Sound()>>;

// The praise rises with the score: calm for 1, ecstatic for 10; the bonus calls shout.
struct Call {
  // Serves as the map key, so it must equal one of AudioTypeNames or the call never reaches the
  // catalogue.
  const char* name;
  const char* text;
  SpeechStyle style;
};

// Built on first use and kept for the whole run. The entries point at string literals, so a copied
// Call stays valid.
const std::vector<Call>& SpokenCalls() {
  static const std::vector<Call> calls = {
      {"VO_1", "Nice", {150, 45, 150}},           {"VO_2", "Good shot", {150, 48, 155}},
      {"VO_3", "Great", {148, 51, 160}},          {"VO_4", "Excellent", {146, 54, 165}},
      {"VO_5", "Amazing", {144, 57, 170}},        {"VO_6", "Superb", {142, 60, 175}},
      {"VO_7", "Incredible", {140, 63, 180}},     {"VO_8", "Unstoppable", {138, 66, 185}},
      {"VO_9", "Legendary", {136, 69, 190}},      {"VO_10", "Godlike", {130, 72, 200}},
      {"VO_g1", "Headshot", {140, 60, 190}},      {"VO_g2", "Double kill", {140, 62, 190}},
      {"VO_g3", "Triple kill", {138, 64, 195}},   {"VO_g4", "Rampage", {134, 66, 200}},
      {"VO_g5", "Master hunter", {130, 70, 200}}, {"FINISH", "Finish", {130, 55, 200}},
      {"Ready", "Ready", {140, 50, 180}},         {"Go", "Go", {150, 60, 200}},
      {"win", "You win", {135, 58, 200}},
  };
  return calls;
}

// Adds 47 recipes: 16 for the pistols and SMGs, one aiming sound and 30 for the shotguns and SR
// guns. The lambdas capture m and family by value because they run long after the loops have
// ended.
void AddWeapons(Recipes& r) {
  for (int m = 1; m <= 4; ++m) {
    std::string pistol = "Pistol0" + std::to_string(m), smg = "SMG0" + std::to_string(m);
    r[pistol] = [m] { return Gunshot(GunFamily::kPistol, m); };
    r[pistol + "_换弹"] = [m] { return Reload(GunFamily::kPistol, m); };
    r[smg] = [m] { return Gunshot(GunFamily::kSmg, m); };
    r[smg + "_换弹"] = [m] { return Reload(GunFamily::kSmg, m); };
  }
  r["Pistol02_瞄准"] = [] { return Aim(2); };
  for (int m = 1; m <= 5; ++m) {
    for (auto [prefix, family] :
         {std::pair{"ShotGun0", GunFamily::kShotgun}, std::pair{"SR0", GunFamily::kSniper}}) {
      // For m = 2 the first pair gives ShotGun02, ShotGun02_换弹 and ShotGun02_上膛.
      std::string name = prefix + std::to_string(m);
      r[name] = [family, m] { return Gunshot(family, m); };
      r[name + "_换弹"] = [family, m] { return Reload(family, m); };
      r[name + "_上膛"] = [family, m] { return Chamber(family, m); };
    }
  }
}

void AddEffects(Recipes& r) {
  r["水果破碎"] = FruitSmash;
  r["盒子破碎"] = BoxBreak;
  // The map holds callables without parameters, so a function that needs an argument is wrapped in
  // a lambda, while the others are stored directly.
  r["玻璃破碎"] = [] { return GlassShatter(0); };
  r["GlassBroken"] = [] { return GlassShatter(1); };
  r["击中铁质物体"] = [] { return Impact(Surface::kIron); };
  r["击中木制物体"] = [] { return Impact(Surface::kWood); };
  r["击中木板"] = [] { return Impact(Surface::kPlank); };
  r["击中金属片"] = [] { return Impact(Surface::kSheetMetal); };
  r["击中水泥"] = [] { return Impact(Surface::kConcrete); };
  r["木头击中"] = [] { return Impact(Surface::kLog); };
  r["子弹击中杆子"] = [] { return Impact(Surface::kPole); };
  r["子弹击中铁板"] = [] { return Impact(Surface::kIronPlate); };
  r["手枪开火"] = PistolFire;
  r["水下开枪"] = UnderwaterShot;
  r["蝙蝠"] = BatFlutter;
  r["水下呼吸"] = UnderwaterBreathing;
  r["水下环境"] = [] { return UnderwaterAmbience(12.0); };
  r["气泡"] = Bubbles;
  r["转向气泡"] = TurningBubbles;
  r["鱼死亡挣扎"] = FishDeathStruggle;
  r["撒鱼饵"] = ScatterFishFood;
  r["鱼吃东西"] = FishEating;
  r["吃鱼音效"] = Chomp;
  // Made by the same AnimalClip that serves the animal sets, so a change to that function can be
  // heard here too.
  r["死亡"] = [] { return AnimalClip("bear", AnimalSound::kDeath); };
}

void AddInterface(Recipes& r) {
  r["切换"] = SwitchClick;
  r["按钮点击"] = ButtonClick;
  r["星星达成"] = StarChime;
  r["获得钱"] = Coins;
  r["奖杯获得"] = TrophyFanfare;
  r["胜利"] = VictoryStinger;
  r["失败"] = DefeatStinger;
  r["名次"] = RankTick;
  r["购买"] = CashRegister;
  r["危险"] = DangerAlarm;
  r["GetBullet"] = AmmoPickup;
  r["RotatePrize"] = PrizeWheel;
  // The loops are the largest files the game ships; at half rate they keep the installed game
  // under its 60 MB, and a soft soundtrack under the effects loses little above 11 kHz.
  r["主界面"] = [] { return RenderLoop(MenuTheme(), kHalfRate); };
  r["BGM1"] = [] { return RenderLoop(LandHuntTheme(), kHalfRate); };
  r["BGM2"] = [] { return RenderLoop(UnderwaterTheme(), kHalfRate); };
  r["鱼缸BGM"] = [] { return RenderLoop(TankTheme(), kHalfRate); };
}

}  // namespace

const std::vector<std::string>& AudioTypeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    // The cast from a plain counter relies on the enumerators running from 0 to kAudioTypeCount -
    // 1 without gaps.
    for (int i = 0; i < core::kAudioTypeCount; ++i)
      all.emplace_back(core::AudioTypeName(static_cast<core::AudioType>(i)));
    return all;
  }();
  return names;
}

// The map receives 47 weapon, 24 effect, 16 interface and 19 spoken recipes, 106 in all, one for
// each game sound type. Assigning an existing key replaces its recipe without notice, so a
// repeated name would lose a clip.
std::vector<ClipRecipe> Catalogue(const Speaker& speaker) {
  Recipes recipes;
  AddWeapons(recipes);
  AddEffects(recipes);
  AddInterface(recipes);
  for (const Call& call : SpokenCalls()) {
    // Copies of speaker and call go into the lambda, since the recipe may run after both
    // references have gone out of scope.
    recipes[call.name] = [speaker, call] { return Speak(speaker, call.text, call.style); };
  }
  std::vector<ClipRecipe> out;
  // The map sorts by name, so walking AudioTypeNames restores the enumeration order. A type
  // without a recipe makes at() throw std::out_of_range, while a recipe whose name matches no type
  // is silently dropped.
  for (const std::string& name : AudioTypeNames()) out.push_back({name, recipes.at(name)});
  for (const std::string& species : AnimalSpecies()) {
    for (AnimalSound sound : {AnimalSound::kRoar, AnimalSound::kStep, AnimalSound::kHit, AnimalSound::kAttack,
                              AnimalSound::kDeath}) {
      // Animal clips skip the map because they are not game sound types; their order here is the
      // order in the result.
      out.push_back({"Animals/" + species + "_" + AnimalSoundLabel(sound),
                     [species, sound] { return AnimalClip(species, sound); }});
    }
  }
  for (int n = 1; n <= kBirdCallCount; ++n) {
    out.push_back({"Animals/bird_" + std::to_string(n) + "_call", [n] { return BirdCall(n); }});
  }
  out.push_back({"Animals/fish_splash", FishSplash});
  out.push_back({"Animals/shark_bite", SharkBite});
  return out;
}

}  // namespace soundgen
