// The window's own text events, as SDL delivers them, reach the focused input field.
#include <SDL.h>

#include <cstring>

#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui_render_fixture.h"

using namespace uirender;

namespace {

// The event type picks which union member is filled. The event starts zeroed and the copy stops
// one byte short, so the text stays terminated; longer text is cut.
void PushText(Uint32 type, const char* text, int start = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  } else {
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    e.edit.start = start;
  }
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

}  // namespace

TEST_F(UiRenderTest, TypingInTheWindowFillsTheFocusedInputField) {
  window::Window& window = *window::Window::Current();
  input::ConnectWindow(window, world);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no field takes typing: the input method stays out of the game's keys";
  SceneObject* box = Element("Name", 60, 100, 200, 40);
  box->AddComponent<Image>();
  auto* field = box->AddComponent<InputField>();
  SceneObject* label = Element("Label", 60, 100, 200, 40);
  label->SetParent(box, true);
  field->textComponent.Reset(label->AddComponent<Text>());
  Frame();
  auto& pointer = world.GetSystem<UISystem>().Pointer();
  // The box spans 60..260 by 100..140, so this presses and releases at its centre, which gives it
  // focus.
  pointer.Down({160, 120});
  pointer.Up({160, 120});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());

  // Events pushed since the last poll are handled in push order before the world steps, so one
  // call can cover several of them.
  auto frame = [&] {
    window.PollEvents(world);
    Frame();
  };
  PushText(SDL_TEXTEDITING, "lie", 3);
  frame();
  EXPECT_EQ(field->Composition(), "lie");
  // The press and its repeat must each remove one whole character. Each takes three bytes in
  // UTF-8, so deleting by byte would leave remains in front of "Tom".
  PushText(SDL_TEXTINPUT, "猎人");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_BACKSPACE, KMOD_NONE, true);  // held: it repeats
  PushText(SDL_TEXTINPUT, "Tom");
  frame();
  EXPECT_EQ(field->text(), "Tom");
  // Where the clipboard cannot be used the text stays "Tom", so the last check compares the label
  // with the field and not with a fixed string.
  if (SDL_SetClipboardText(" Ridge") == 0 && SDL_HasClipboardText()) {
    PushKey(SDLK_v, KMOD_LCTRL);
    frame();
    EXPECT_EQ(field->text(), "Tom Ridge") << "Ctrl+V pastes at the caret";
  }
  PushKey(SDLK_RETURN);
  frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(label->GetComponent<Text>()->text(), field->text());
}
