/*
 * Loads the two sensitivities from the key-value store, passes them to the finger system, and
 * keeps the fullscreen, vsync and size controls in step with the window. Start fills the sliders
 * before wiring them, so loading triggers no save; after that a slider change is stored, applied
 * and shown in one listener. The window's state is never copied here: a control changes the
 * window, and Update reads the window back into the controls each frame. References and the window
 * may be null, and the rows concerned are then skipped or disabled.
 */
#include "menus/settings/desktop_settings.h"

#include <string>

#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/window/window.h"
#include "menus/settings/setting_panel.h"
#include "menus/settings/setting_values.h"
#include "shooting/finger.h"

namespace menus {
namespace {

// Looked up at each use instead of being stored; null means there is no window, so callers test it
// first.
engine::window::Window* OpenWindow() { return engine::window::Window::Current(); }

std::string SizeText(int width, int height) { return std::to_string(width) + " × " + std::to_string(height); }

// The entry of the window's size in kWindowSizes; -1 when it has another.
int EntryOfSize(int width, int height) {
  // Both sides must match: 1280 by 720 gives entry 1, while 1280 by 800 gives -1.
  for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i)
    if (kWindowSizes[i].width == width && kWindowSizes[i].height == height) return i;
  return -1;
}

}  // namespace

void DesktopSettings::Describe(engine::FieldList<DesktopSettings>& f) {
  f.Field("mouseSlider", &DesktopSettings::mouseSlider).Field("gamepadSlider", &DesktopSettings::gamepadSlider);
  f.Field("text_Mouse", &DesktopSettings::text_Mouse).Field("text_Gamepad", &DesktopSettings::text_Gamepad);
  f.Field("toggle_Fullscreen", &DesktopSettings::toggle_Fullscreen)
      .Field("toggle_Vsync", &DesktopSettings::toggle_Vsync);
  f.Field("dropdown_WindowSize", &DesktopSettings::dropdown_WindowSize).Field("page", &DesktopSettings::page);
}

engine::platform::KeyValueStore& DesktopSettings::Prefs() const {
  return prefs ? *prefs : engine::platform::KeyValueStore::Default();
}

void DesktopSettings::Start() {
  // A key not yet in the store reads as 1, which leaves the aim sensitivity unscaled.
  if (mouseSlider) mouseSlider->SetValueWithoutNotify(Prefs().GetFloat(kMouseKey, 1));
  if (gamepadSlider) gamepadSlider->SetValueWithoutNotify(Prefs().GetFloat(kGamepadKey, 1));
  WireSensitivity(mouseSlider, kMouseKey);
  WireSensitivity(gamepadSlider, kGamepadKey);
  // The silent sets above told no listener, so the finger and the value texts are brought up to
  // date here.
  ApplyToFinger();
  ShowValues();
  WireWindow();
  ShowWindow();
}

void DesktopSettings::WireSensitivity(const engine::Ref<engine::ui::Slider>& slider, const char* key) {
  if (!slider) return;
  // The listener is kept by the slider, so it holds a reference it can test in case this component
  // goes first. It captures key as a bare pointer, so the string must outlive the listener, as the
  // class's two constants do.
  engine::Ref<DesktopSettings> self(this);
  slider->onValueChanged.AddListener([self, key](float v) {
    if (!self) return;
    self->Prefs().SetFloat(key, v);
    static_cast<void>(self->Prefs().Save());  // a failure is logged by the store; the value still applies
    self->ApplyToFinger();
    self->ShowValues();
  });
}

void DesktopSettings::ApplyToFinger() {
  shooting::Finger& finger = GetObject().GetWorld()->GetSystem<shooting::Finger>();
  // A missing slider leaves the finger's own value as it is.
  if (mouseSlider) finger.mouseSensitivity = mouseSlider->Value();
  if (gamepadSlider) finger.gamepadSensitivity = gamepadSlider->Value();
}

void DesktopSettings::ShowValues() {
  if (mouseSlider && text_Mouse) text_Mouse->SetText(setting_values::Factor(mouseSlider->Value()));
  if (gamepadSlider && text_Gamepad) text_Gamepad->SetText(setting_values::Factor(gamepadSlider->Value()));
}

void DesktopSettings::WireWindow() {
  if (toggle_Fullscreen)
    toggle_Fullscreen->onValueChanged.AddListener([](bool on) {
      if (engine::window::Window* window = OpenWindow()) {
        window->SetFullscreen(on);
        KeepWindowChoices();
      }
    });
  if (toggle_Vsync)
    toggle_Vsync->onValueChanged.AddListener([](bool on) {
      if (engine::window::Window* window = OpenWindow()) {
        window->SetVsync(on);
        KeepWindowChoices();
      }
    });
  if (dropdown_WindowSize) {
    // The options are rebuilt from kWindowSizes in order, so an option's index is also its index
    // in the array. The listener below and EntryOfSize both depend on that.
    dropdown_WindowSize->options.clear();
    for (const WindowSize& size : kWindowSizes)
      dropdown_WindowSize->options.push_back({SizeText(size.width, size.height), nullptr});
    dropdown_WindowSize->onValueChanged.AddListener([](int index) {
      engine::window::Window* window = OpenWindow();
      if (!window || index < 0 || index >= static_cast<int>(kWindowSizes.size())) return;
      window->SetSize(kWindowSizes[index].width, kWindowSizes[index].height);
      KeepWindowChoices();
    });
    CloseListOnPressBeside(*dropdown_WindowSize);
  }
}

void DesktopSettings::KeepWindowChoices() {
  if (engine::window::Window* window = OpenWindow()) window->Remember();
}

void DesktopSettings::Update() {
  ShowWindow();
  if (dropdown_WindowSize) CloseListWhenHidden(*dropdown_WindowSize, page.Get());
}

void DesktopSettings::ShowWindow() {
  engine::window::Window* window = OpenWindow();
  if (toggle_Fullscreen) {
    toggle_Fullscreen->interactable = window != nullptr;
    // Set without notifying, since the listener would otherwise set the window again and store its
    // choices just from showing them. With no window this shows off, and vsync below shows on.
    toggle_Fullscreen->SetIsOnWithoutNotify(window && window->Fullscreen());
  }
  if (toggle_Vsync) {
    toggle_Vsync->interactable = window != nullptr;
    toggle_Vsync->SetIsOnWithoutNotify(!window || window->Vsync());
  }
  if (!dropdown_WindowSize) return;
  dropdown_WindowSize->interactable = window && !window->Fullscreen();
  // While the list is open its selection is left alone, so the player's choice is not overwritten
  // every frame.
  if (!window || dropdown_WindowSize->IsShown()) return;
  const int entry = EntryOfSize(window->PixelWidth(), window->PixelHeight());
  if (entry >= 0) {
    dropdown_WindowSize->SetValueWithoutNotify(entry);
  } else if (dropdown_WindowSize->captionText) {
    // No entry fits, so only the caption is written: a window dragged to 1000 by 700 reads "1000 ×
    // 700" and the dropdown's value stays as it was.
    dropdown_WindowSize->captionText->SetText(SizeText(window->PixelWidth(), window->PixelHeight()));
  }
}

ENGINE_REGISTER_COMPONENT(DesktopSettings);

}  // namespace menus
