// The settings tab in the real menu: the volumes, the sensitivities and the language, shown as
// saved, changed through the page's own sliders and menus, applied at once and kept across a
// restart of the game; the desktop rows without a window and with one.

#include <filesystem>

#include "core/audio/audio_manager.h"
#include "data/data_manager.h"
#include "data/save/save_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/window/window.h"
#include "menu_fixture.h"
#include "menus/settings/desktop_settings.h"
#include "menus/settings/language_menu.h"
#include "menus/settings/setting_panel.h"
#include "menus/settings/setting_values.h"
#include "shooting/finger.h"
#include "support/offscreen.h"

namespace menus_test {
namespace {

// The page is driven through pointer presses wherever a test checks the controls, so layout, hit
// testing and the change handlers all take part. The save and the settings file are read back
// directly to see what a press stored.
class SettingsTest : public MenuTest {
 protected:
  // Opens the menu with the save as an earlier run left it (change) and the settings file in
  // the test's folder, and goes to the settings tab.
  void OpenSettings(const std::function<void(data::SaveData&)>& change = {}) {
    // Both changes are made in Open's callback and not after it returns: the tests expect the page
    // to show the saved values without a further change. The default change is an empty function,
    // and calling that would throw, hence the check.
    Open(true, [&] {
      if (change) change(Save());
      Desktop().prefs = &prefs_;
    });
    Click(Menu().btn_Setting);
  }
  menus::SettingPanel& Settings() { return *world_.FindObjectOfType<menus::SettingPanel>(); }
  menus::DesktopSettings& Desktop() { return *world_.FindObjectOfType<menus::DesktopSettings>(); }

  // A press on the slider's bar at fraction (0 left end, 1 right end) of its track.
  void PressSlider(engine::ui::Slider& slider, float fraction) {
    // The corners read below are only right once the layout is current; a tab that has just been
    // opened may not have been laid out yet.
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    // The handle's parent serves as the track. Corners 0 and 2 are diagonal opposites, so x runs
    // between them by fraction and y is their middle: with a track from x 100 to 300, a fraction
    // of 0.25 presses at x 150.
    const auto corners = slider.handleRect->ParentRect()->GetWorldCorners();
    const engine::Vector2 at{corners[0].x + (corners[2].x - corners[0].x) * fraction,
                             (corners[0].y + corners[2].y) * 0.5f};
    // Down and Up at the same point make a plain press without a drag, so the value has to come
    // from where the press lands and not from a movement.
    Pointer().Move(at);
    Pointer().Down(at);
    Pointer().Up(at);
    Step();
  }
  // Opens the dropdown's list and presses entry index in it.
  void Choose(engine::ui::Dropdown& dropdown, int index) {
    // The entries are looked up only after the list has been opened and seen open. An ASSERT in
    // this helper leaves the helper but not the calling test, which then goes on to its own
    // checks.
    Click(dropdown.GetObject());
    ASSERT_TRUE(dropdown.IsShown());
    engine::SceneObject* item = nullptr;
    // The entries are siblings of the template item. The name has to begin with, say, "Item 1:",
    // and the colon keeps entry 1 from matching entry 10. Inactive children are passed over.
    for (engine::SceneObject* child : dropdown.item->Parent()->Children())
      if (child->ActiveSelf() && child->Name().rfind("Item " + std::to_string(index) + ":", 0) == 0) item = child;
    ASSERT_NE(item, nullptr) << "entry " << index;
    Click(*item);
  }
  // A missing label gives "(none)", so the comparison fails with a readable message where
  // following an empty reference would end the run.
  static std::string Shown(const engine::Ref<engine::ui::Text>& text) { return text ? text->text() : "(none)"; }

  // Declared before prefs_, whose path is built from it. Members are destroyed in reverse, so the
  // store also goes before its folder does.
  testing_support::TempDir prefsDir_;
  engine::platform::KeyValueStore prefs_{prefsDir_.Path() / "prefs.json"};
};

TEST_F(SettingsTest, ThePageShowsTheSavedVolumesSensitivityAndLanguage) {
  OpenSettings([](data::SaveData& save) {
    save.BgmVolume = 0.4f;
    save.EffectVolume = 1.7f;  // out of range in an old save: shown clamped
    save.SensitivityVolume = 2.5f;
    save.language = 22;
  });
  EXPECT_FLOAT_EQ(Settings().musicSlider->Value(), 0.4f);
  EXPECT_FLOAT_EQ(Settings().effectSlider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(Settings().sensitivitySlider->Value(), 2.5f);
  EXPECT_EQ(Shown(Settings().text_Music), "40%");
  EXPECT_EQ(Shown(Settings().text_Sensitivity), "2.5×");
  // The save holds a language code while the dropdown holds a position in its list: code 22 is
  // entry 4 here. The two numbers must not be mixed up.
  EXPECT_EQ(Settings().dropdown_Language->Value(), 4);
  EXPECT_EQ(Settings().dropdown_Language->captionText->text(), "日本語");
  EXPECT_FLOAT_EQ(Settings().LastAudioValue, 0.4f);
  // Filling the sliders must not run the path that saves a change. The slider shows 1.0, yet the
  // save still has the 1.7 it was opened with.
  EXPECT_FLOAT_EQ(Save().EffectVolume, 1.7f) << "showing a value does not save it";
}

// One saved language code with the dropdown entry it should select and the code the save should
// hold once the page is open.
struct SavedLanguage {
  int code;
  int entry;
  // Equal to code as long as opening the page leaves the save alone. It differs in the case of 40,
  // which is selected as entry 1 and stored again as 6.
  int codeAfter;
};

class SavedLanguageTest : public SettingsTest, public testing::WithParamInterface<SavedLanguage> {};

TEST_P(SavedLanguageTest, TheMenuSelectsTheSavedLanguageOrEnglishAndAChangedEntryStoresItsCode) {
  OpenSettings([](data::SaveData& save) { save.language = GetParam().code; });
  EXPECT_EQ(Settings().dropdown_Language->Value(), GetParam().entry);
  EXPECT_EQ(Save().language, GetParam().codeAfter);
}

// Codes 10 and 14 both select entry 2, but 14 has to stay 14 in the save: falling back to English
// for display must not overwrite the player's choice.
INSTANTIATE_TEST_SUITE_P(Codes, SavedLanguageTest,
                         testing::Values(SavedLanguage{10, 2, 10}, SavedLanguage{1, 0, 1},
                                         SavedLanguage{30, 7, 30}, SavedLanguage{14, 2, 14},  // French: shown as English
                                         SavedLanguage{40, 1, 6}));  // simplified Chinese

TEST_F(SettingsTest, TheMusicSliderChangesTheMusicAtOnceAndTheEffectSliderOnlySaves) {
  OpenSettings();
  core::AudioManager& audio = *core::AudioManager::Instance();
  ASSERT_NE(audio.Bgm(), nullptr) << "the menu's music plays";
  PressSlider(*Settings().musicSlider, 0.25f);
  // The press lands close to a quarter of the track but not exactly on it, so the later checks
  // compare with the value the slider really took. Only the first check allows a tolerance.
  const float music = Settings().musicSlider->Value();
  EXPECT_NEAR(music, 0.25f, 0.02f);
  EXPECT_FLOAT_EQ(Save().BgmVolume, music);
  // The save is checked straight after the press, the playing source after one more frame.
  Step();
  EXPECT_FLOAT_EQ(audio.Bgm()->volume, music) << "applied to the music";
  EXPECT_EQ(Shown(Settings().text_Music), menus::setting_values::Percent(music));
  PressSlider(*Settings().effectSlider, 0.5f);
  EXPECT_NEAR(Save().EffectVolume, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(audio.Bgm()->volume, music) << "the music keeps its own volume";
  // The right end of the track is the slider's maximum, so this also pins the top of the
  // sensitivity range at 3.0, with no tolerance needed.
  PressSlider(*Settings().sensitivitySlider, 1.0f);
  EXPECT_FLOAT_EQ(Save().SensitivityVolume, 3.0f);
}

TEST_F(SettingsTest, ChoosingALanguageStoresItsCodeAndReloadsTheLabels) {
  OpenSettings();
  engine::ui::Dropdown& languages = *Settings().dropdown_Language;
  // Entry 3 stores code 15. The tab's label is then read from the scene to see that text outside
  // the settings page was reloaded as well.
  Choose(languages, 3);  // German
  EXPECT_EQ(Save().language, 15);
  EXPECT_FALSE(languages.IsShown()) << "the list closes";
  EXPECT_EQ(Menu().btn_Setting->GetObject().Find("Label")->GetComponent<engine::ui::Text>()->text(), "Einstellungen");
  Settings().ChangeLanguage(8);  // outside the menu: the code stays, the labels reload
  EXPECT_EQ(Save().language, 15);
  Click(languages.GetObject());
  ASSERT_TRUE(languages.IsShown());
  Click(*languages.listTemplate->Find("Blocker"));
  EXPECT_FALSE(languages.IsShown()) << "a press beside the list closes it";
  EXPECT_EQ(Save().language, 15);
  // The list is left open on purpose, so that changing to another tab is what has to close it.
  Click(languages.GetObject());
  Click(Menu().btn_Stage);
  Step();
  EXPECT_FALSE(languages.IsShown()) << "leaving the page closes it";
}

TEST_F(SettingsTest, TheMouseAndGamepadFactorsApplyToTheFingerAndGoToTheSettingsFileAtOnce) {
  OpenSettings();
  shooting::Finger& finger = world_.GetSystem<shooting::Finger>();
  // With an empty settings file the factor is 1, so the 3.0 below can only come from the press.
  EXPECT_FLOAT_EQ(finger.mouseSensitivity, 1);
  PressSlider(*Desktop().mouseSlider, 1.0f);
  PressSlider(*Desktop().gamepadSlider, 0.0f);
  EXPECT_FLOAT_EQ(finger.mouseSensitivity, 3.0f);
  EXPECT_FLOAT_EQ(finger.gamepadSensitivity, 0.2f);
  EXPECT_EQ(Shown(Desktop().text_Mouse), "3.0×");
  // A second store on the same file knows only what has been written to disk. Finding the factors
  // there shows that they were written without waiting for the game to quit.
  engine::platform::KeyValueStore reread(prefs_.File());
  EXPECT_FLOAT_EQ(reread.GetFloat(menus::DesktopSettings::kMouseKey), 3.0f) << "on disk already";
  EXPECT_FLOAT_EQ(reread.GetFloat(menus::DesktopSettings::kGamepadKey), 0.2f);
}

TEST_F(SettingsTest, WithoutAWindowTheWindowRowsCannotBeUsed) {
  OpenSettings();
  // The rest of the test rests on this: a window left current by another test would make the rows
  // usable and the checks below meaningless.
  ASSERT_EQ(engine::window::Window::Current(), nullptr);
  EXPECT_FALSE(Desktop().toggle_Fullscreen->interactable);
  EXPECT_FALSE(Desktop().toggle_Vsync->interactable);
  EXPECT_FALSE(Desktop().dropdown_WindowSize->interactable);
  Click(Desktop().dropdown_WindowSize->GetObject());
  EXPECT_FALSE(Desktop().dropdown_WindowSize->IsShown());
}

TEST_F(SettingsTest, WithAWindowTheSizeAndVsyncApplyAtOnce) {
  // The window has to exist before the page opens, as the first checks expect its size and vsync
  // state to be shown already.
  auto opened = testing_support::OpenOffscreenWindow(1280, 720);  // opened with vsync off
  if (!opened) GTEST_SKIP() << "no offscreen GL context";
  OpenSettings();
  engine::window::Window& window = *opened;
  EXPECT_EQ(Desktop().dropdown_WindowSize->Value(), 1) << "1280 x 720";
  EXPECT_FALSE(Desktop().toggle_Vsync->IsOn());
  Choose(*Desktop().dropdown_WindowSize, 0);
  EXPECT_EQ(window.PixelWidth(), 960);
  EXPECT_EQ(window.PixelHeight(), 540);
  Click(Desktop().toggle_Vsync);
  EXPECT_TRUE(window.Vsync());
  EXPECT_TRUE(Desktop().toggle_Vsync->IsOn());
  // 1000 by 700 is set on the window itself and not through the dropdown, so the page has to
  // notice it during the next frame and put the real size in the caption.
  window.SetSize(1000, 700);  // dragged to a size of its own
  Step();
  EXPECT_EQ(Desktop().dropdown_WindowSize->captionText->text(), "1000 × 700");
}

// The whole game twice on one data folder: what the first run chose through the page, the
// second shows and applies.
TEST(SettingsRestart, TheSettingsSurviveARestartOfTheGame) {
  // Both folders are declared outside the inner block, so they outlive the first run and the
  // second one reads the same files.
  testing_support::TempDataDir dataDir;
  testing_support::TempDir prefsDir;
  core::EventCenter::ClearForTests();
  {
    // Declared before the world, so it is destroyed after it: the settings page in that world
    // keeps a pointer to this store. The second run below keeps the same order.
    engine::platform::KeyValueStore prefs(prefsDir.Path() / "prefs.json");
    engine::World world;
    ASSERT_TRUE(world.LoadScene("Main"));
    // Set between loading the scene and the first step, so the page has its store before its first
    // frame.
    world.FindObjectOfType<menus::DesktopSettings>()->prefs = &prefs;
    world.Step(0.02f);
    auto* settings = world.FindObjectOfType<menus::SettingPanel>();
    auto* desktop = world.FindObjectOfType<menus::DesktopSettings>();
    settings->musicSlider->SetValue(0.3f);
    settings->effectSlider->SetValue(0.6f);
    settings->sensitivitySlider->SetValue(2.0f);
    settings->dropdown_Language->SetValue(1);  // Chinese
    desktop->mouseSlider->SetValue(1.5f);
    desktop->gamepadSlider->SetValue(0.5f);
    world.Step(0.02f);
    world.SendApplicationQuit();  // the game saves as it closes
  }
  core::EventCenter::ClearForTests();
  // The first world is gone by now, but the save objects are shared instances that would carry its
  // values over in memory. Dropping them makes the second run load from the data folder, which is
  // the point of the test.
  data::SaveData2::ForgetInstance();
  data::SaveData::ForgetInstance();
  engine::platform::KeyValueStore prefs(prefsDir.Path() / "prefs.json");
  engine::World world;
  ASSERT_TRUE(world.LoadScene("Main"));
  world.FindObjectOfType<menus::DesktopSettings>()->prefs = &prefs;
  world.Step(0.02f);
  world.Step(0.02f);
  auto* settings = world.FindObjectOfType<menus::SettingPanel>();
  auto* desktop = world.FindObjectOfType<menus::DesktopSettings>();
  EXPECT_FLOAT_EQ(settings->musicSlider->Value(), 0.3f);
  EXPECT_FLOAT_EQ(settings->effectSlider->Value(), 0.6f);
  EXPECT_FLOAT_EQ(settings->sensitivitySlider->Value(), 2.0f);
  EXPECT_EQ(settings->dropdown_Language->Value(), 1);
  // Entry 1 was chosen in the first run and its code is 6, so the save must hold 6 and not the
  // entry's number.
  EXPECT_EQ(data::SaveData::Instance().language, 6);
  auto* tab = menus::UIController::Instance()->btn_Setting->GetObject().Find("Label")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(tab->text(), "设置") << "the labels speak the kept language";
  ASSERT_NE(core::AudioManager::Instance()->Bgm(), nullptr);
  EXPECT_FLOAT_EQ(core::AudioManager::Instance()->Bgm()->volume, 0.3f) << "the music plays at the kept volume";
  EXPECT_FLOAT_EQ(desktop->mouseSlider->Value(), 1.5f);
  EXPECT_FLOAT_EQ(world.GetSystem<shooting::Finger>().mouseSensitivity, 1.5f);
  EXPECT_FLOAT_EQ(world.GetSystem<shooting::Finger>().gamepadSensitivity, 0.5f);
  core::EventCenter::ClearForTests();
}

}  // namespace
}  // namespace menus_test
