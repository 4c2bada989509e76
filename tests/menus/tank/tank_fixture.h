#pragma once
// The menu with its fish tank, on a save written before the game starts (a run that comes back
// to it), with the wall clock in the test's hands. Taps on the tank go through the pointer at a
// pet's point of the tank's picture.
//
// Where the game's content lacks the tank's revive question ("Prefabs/UI/Revive", which comes
// with the revive screens), a bare panel of that name stands in, so the question's place on the
// panel stack can be checked.

#include <filesystem>
#include <fstream>

#include "core/game_defines.h"
#include "core/views/trophy_panel_base.h"
#include "data/save/io_helper.h"
#include "engine/core/resources.h"
#include "engine/math/random.h"
#include "engine/platform/datetime.h"
#include "engine/render/camera.h"
#include "menus/menu_fixture.h"
#include "menus/tank/show_fish.h"
#include "menus/tank/trophy_panel.h"
#include "support/temp_dir.h"

namespace menus_test {

// The stand-in question: a panel that does nothing of its own.
class ReviveQuestionProbe : public core::UIBase {};

inline void InstallReviveQuestionIfMissing() {
  static const bool installed = [] {
    if (engine::resources::Find("Prefabs/UI/Revive", {".json"})) return true;
    static testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Prefabs/UI");
    std::ofstream(dir.Path() / "Prefabs/UI/Revive.json") << R"({"name": "Revive",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "ReviveQuestionProbe"}],
      "children": [{"name": "bg", "components": [{"type": "RectTransform"}],
                    "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]})";
    // Before the content folder, which stays the last root (ContentDir), and after the
    // generated one, which stays the first (GeneratedDir).
    std::vector<std::filesystem::path> roots = engine::resources::Roots();
    roots.insert(roots.end() - (roots.empty() ? 0 : 1), dir.Path());
    engine::resources::SetRoots(roots);
    return true;
  }();
  (void)installed;
}

class TankTest : public MenuTest {
 protected:
  using DateTime = engine::platform::DateTime;
  static constexpr int kClownfish = 22;  // atk 10, attackRatio 0: eats plants, full after one pellet, pays 100
  static constexpr int kSalmon = 24;     // atk 30, attackRatio 10: plants, pays 300
  static constexpr int kBarracuda = 27;  // atk 60, attackRatio 80: meat

  TankTest() {
    InstallReviveQuestionIfMissing();
    engine::random::Seed(7);
    SetNow(kStart);
  }
  ~TankTest() override { engine::platform::SetClock(nullptr); }

  // The wall clock (UTC, in a zone 2 hours east).
  void SetNow(DateTime utc) {
    const int64_t ticks = utc.Ticks();
    engine::platform::SetClock([ticks] {
      return engine::platform::ClockReading{ticks, 2 * 3600 * DateTime::kTicksPerSecond};
    });
  }
  static std::string Local(DateTime utc) { return utc.ToLocalTime().ToIso8601(); }

  // A save as an earlier run left it: these pets, this oxygen counted at `counted`.
  void WriteSave(const std::vector<data::SaveFishData>& pets, int oxygen, DateTime counted) {
    data::SaveData save = data::SaveData::GetDefaultSaveData();
    save.fishlist = pets;
    save.getfishid = static_cast<int>(pets.size());
    save.nowOxygen = oxygen;
    save.lastchange = Local(counted);
    save.List_WeaponGot().Add(0);
    WriteSave(save);
  }
  void WriteSave(const data::SaveData& save) {
    const auto file = core::GameDefines::SAVEDATA_FILENAME();
    data::IOHelper::CreateDirectory(file.parent_path());
    ASSERT_TRUE(data::IOHelper::SetData(file, save).Ok());
    data::SaveData2::ForgetInstance();
    data::SaveData::ForgetInstance();
  }
  // The save as it is on disk now (what a killed game would start from).
  data::SaveData OnDisk() {
    data::SaveLoad load = data::IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME());
    EXPECT_TRUE(load.data.has_value()) << load.reason;
    return load.data ? *load.data : data::SaveData{};
  }

  menus::TrophyPanel& Tank() { return *menus::TrophyPanel::Instance(); }
  void ShowTank() {
    Click(Menu().btn_Trophy);
    Step(2);  // the scene wakes, its pets set themselves up
  }
  menus::show_fish* Pet(int id) { return Tank().PetOf(id); }
  data::SaveFishData* Record(int id) { return Tank().GetFishDataById(id); }

  // The screen point of a world point, through the tank's picture on the page.
  engine::Vector2 OnScreen(engine::Vector3 world) {
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    const engine::render::Camera& camera = *Tank().sceneCamer;
    const engine::Vector3 pixel = camera.WorldToScreenPoint(world);
    const auto* view = Menu().list_HomePanel[1]->Find("View")->GetComponent<engine::ui::RectTransform>();
    const auto c = view->GetWorldCorners();
    return {c[0].x + pixel.x / static_cast<float>(camera.TargetWidth()) * (c[2].x - c[0].x),
            c[0].y + pixel.y / static_cast<float>(camera.TargetHeight()) * (c[2].y - c[0].y)};
  }
  // A tap (press and release) on the tank where the pet is now.
  void TapPet(const menus::show_fish& pet) {
    const engine::Vector2 at = OnScreen(pet.GetTransform().Position());
    Pointer().Move(at);
    Pointer().Down(at);
    Pointer().Up(at);
  }
  // Puts the pet somewhere (it swims on from there from the next frame).
  static void Park(menus::show_fish& pet, engine::Vector3 at) { pet.GetTransform().SetPosition(at); }

  static inline const DateTime kStart = DateTime(2031, 6, 1, 9, 0, 0, engine::platform::DateTimeKind::Utc);
};

}  // namespace menus_test
