#pragma once
// DesktopSettings: the settings page's desktop rows, beside SettingPanel on the page's parent.
// Mouse and gamepad sensitivity (factors on top of the aim sensitivity, 1 at first), the
// fullscreen and vsync switches and the window size.
//
// Everything applies at once and is kept in the settings file, the key-value store
// ("prefs.json" in the data folder): the sensitivities under "input.mouse_sensitivity" and
// "input.gamepad_sensitivity" (written as they change, read when the page first runs, which
// also hands them to the finger: shooting::Finger), the window's choices by the window itself
// (engine::window::Window, told to keep them after each change here).
//
// Without a window (headless) the window rows are not interactable. The window-size menu
// shows the window's size when it is one of kWindowSizes, else the size itself in the
// caption, follows F11 and a window dragged to another size, and is not interactable in
// fullscreen.

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::platform {
class KeyValueStore;
}
namespace engine::ui {
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace menus {

struct WindowSize {
  int width, height;
};
inline constexpr std::array<WindowSize, 5> kWindowSizes{
    {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

class DesktopSettings : public engine::Behaviour {
 public:
  static constexpr const char* kMouseKey = "input.mouse_sensitivity";
  static constexpr const char* kGamepadKey = "input.gamepad_sensitivity";

  engine::Ref<engine::ui::Slider> mouseSlider, gamepadSlider;
  engine::Ref<engine::ui::Text> text_Mouse, text_Gamepad;
  engine::Ref<engine::ui::Toggle> toggle_Fullscreen, toggle_Vsync;
  engine::Ref<engine::ui::Dropdown> dropdown_WindowSize;
  engine::Ref<engine::SceneObject> page;  // the page these rows are on
  // The settings file; null is the game's own (KeyValueStore::Default). Set before Start.
  engine::platform::KeyValueStore* prefs = nullptr;

  static void Describe(engine::FieldList<DesktopSettings>& f);

  void Start() override;
  void Update() override;

 private:
  engine::platform::KeyValueStore& Prefs() const;
  void WireSensitivity(const engine::Ref<engine::ui::Slider>& slider, const char* key);
  void WireWindow();
  void ApplyToFinger();
  void ShowValues();
  void ShowWindow();
  static void KeepWindowChoices();
};

}  // namespace menus
