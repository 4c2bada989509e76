/*
 * Turns SDL events into the engine's input events and feeds them to the InputSystem. ConnectWindow
 * registers one listener that passes each event to Translate, which uses the helpers above it to
 * map keys, buttons, positions and stick values; what has no mapping is dropped. Text entry also
 * runs the other way: the InputSystem calls SwitchTextInput through its hook, and typed text,
 * compositions and editing keys are forwarded only while it reports text entry as active.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/window/window.h"

namespace engine::input {
namespace {

// The ranges below map by offset: the key list keeps these runs contiguous.
static_assert(int(KeyCode::Z) - int(KeyCode::A) == 25 && int(KeyCode::Alpha9) - int(KeyCode::Alpha0) == 9);
static_assert(int(KeyCode::F12) - int(KeyCode::F1) == 11 &&
              int(KeyCode::Keypad9) - int(KeyCode::Keypad1) == 8);

// Works on keycodes, which follow the keyboard layout, rather than on scancodes. SDLK_d lies 3
// after SDLK_a and so gives KeyCode::D. Keys without a counterpart give nullopt, and Translate
// then feeds no key event.
std::optional<KeyCode> FromSdlKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // SDL orders the keypad 1 to 9 and then 0, so this run starts at 1 and Keypad0 has its own case
  // below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDLK_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDLK_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    case SDLK_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_BACKSLASH:
      return KeyCode::Backslash;
    case SDLK_SEMICOLON:
      return KeyCode::Semicolon;
    case SDLK_QUOTE:
      return KeyCode::Quote;
    case SDLK_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    default:
      return std::nullopt;
  }
}

std::optional<MouseButton> FromSdlButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_X1:
      return MouseButton::Back;
    case SDL_BUTTON_X2:
      return MouseButton::Forward;
    default:
      return std::nullopt;
  }
}

// Window coordinates (points, top-left origin) to drawable pixels from the bottom-left.
Vector2 ToScreen(Uint32 windowId, int x, int y) {
  // Without a window there is no size to scale or flip by, so the coordinates pass through as they
  // are.
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return {static_cast<float>(x), static_cast<float>(y)};
  int w = 1, h = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  // On a high-density display the drawable has more pixels than the window has points. With an
  // 800x600 window and a 1600x1200 drawable, point (100, 50) becomes x = 200 and y = 1200 - 100 =
  // 1100. A zero window size falls back to a scale of 1 instead of dividing by it.
  float sx = w > 0 ? float(pw) / float(w) : 1, sy = h > 0 ? float(ph) / float(h) : 1;
  return {x * sx, float(ph) - y * sy};
}

std::optional<EditKey> EditKeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return EditKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return EditKey::Enter;
    case SDLK_ESCAPE: return EditKey::Escape;
    case SDLK_DELETE: return EditKey::Delete;
    case SDLK_LEFT: return EditKey::Left;
    case SDLK_RIGHT: return EditKey::Right;
    case SDLK_HOME: return EditKey::Home;
    case SDLK_END: return EditKey::End;
    default: return std::nullopt;
  }
}

// The modifier masks cover the left and the right key, so either side works.
bool IsPaste(const SDL_KeyboardEvent& key) {
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0, shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  return (ctrl && key.keysym.sym == SDLK_v) || (shift && key.keysym.sym == SDLK_INSERT);
}

// While a field takes typing, editing keys (with their repeats) and pastes go to it as well.
void TranslateTextEntryKey(const SDL_KeyboardEvent& key, InputSystem& input) {
  if (!input.TextEntryActive()) return;
  // An editing key is done here and is not tested as a paste; Translate still feeds its ordinary
  // key event afterwards.
  if (auto edit = EditKeyOf(key.keysym.sym)) return input.Feed(InputEvent::Editing(*edit));
  if (!IsPaste(key) || !SDL_HasClipboardText()) return;
  // SDL hands over a copy that has to go back through SDL_free, also when it is empty and nothing
  // is fed.
  char* clip = SDL_GetClipboardText();
  if (clip && *clip) input.Feed(InputEvent::Typed(clip));
  SDL_free(clip);
}

// Starts or stops SDL's text input; the input method's window goes beside the text's area
// (given in drawable pixels from the bottom-left; SDL wants window points from the top-left).
void SwitchTextInput(bool active, const InputSystem::TextArea& area) {
  if (!active) return SDL_StopTextInput();
  // Also runs when the area moves during an edit. Without a current GL window the rectangle is
  // left alone, but text input still starts.
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    const float sx = pw > 0 ? float(w) / float(pw) : 1, sy = ph > 0 ? float(h) / float(ph) : 1;
    // SDL's rectangle starts at its top edge, hence area.max.y. With a 1600x1200 drawable on an
    // 800x600 window, an area from (200, 100) to (600, 160) gives x = 100, y = (1200 - 160) * 0.5
    // = 520, width 200 and height 30.
    SDL_Rect r{static_cast<int>(area.min.x * sx), static_cast<int>((float(ph) - area.max.y) * sy),
               static_cast<int>((area.max.x - area.min.x) * sx), static_cast<int>((area.max.y - area.min.y) * sy)};
    SDL_SetTextInputRect(&r);
  }
  SDL_StartTextInput();
}

float AxisValue(Uint8 axis, Sint16 raw) {
  // Raw values reach from -32768 to 32767, so the lowest one divides to just below -1 and needs
  // the clamp.
  float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  return vertical ? -v : v;  // SDL's sticks read +y down
}

// Controllers opened so far; the first one opened (and still there) is the game's gamepad.
struct Controllers {
  // Kept in the order of opening, because Primary takes the front.
  std::vector<SDL_GameController*> open;
  SDL_JoystickID Primary() const {
    // SDL gives no controller the id -1, so with none open no axis or button event matches.
    return open.empty() ? -1 : SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open.front()));
  }
  // The device index only serves to open the controller; later events carry the instance id, which
  // is what Primary and Remove compare.
  void Add(int deviceIndex) {
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex))
      open.push_back(c);
    else
      log::Warning(std::string("input: cannot open game controller (") + SDL_GetError() + ")");
  }
  void Remove(SDL_JoystickID id) {
    // Closes the handle in the same pass that erases it, so no closed pointer stays in the list.
    // The others keep their order, and the next oldest moves to the front if the primary went.
    std::erase_if(open, [id](SDL_GameController* c) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
      SDL_GameControllerClose(c);
      return true;
    });
  }
};

void Translate(const SDL_Event& e, InputSystem& input, Controllers& pads) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      Vector2 p = ToScreen(e.motion.windowID, e.motion.x, e.motion.y);
      return input.Feed(InputEvent::MouseMove(p.x, p.y));
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (auto b = FromSdlButton(e.button.button)) {
        Vector2 p = ToScreen(e.button.windowID, e.button.x, e.button.y);
        input.Feed(InputEvent::Mouse(*b, e.type == SDL_MOUSEBUTTONDOWN, p.x, p.y));
      }
      return;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its values with the opposite sign; multiplying by -1 turns them
      // back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      return input.Feed(InputEvent::Wheel(e.wheel.preciseY * flip, e.wheel.preciseX * flip));
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Comes before the repeat check, so a held Backspace keeps deleting in the field while the
      // game gets only the first press.
      if (e.type == SDL_KEYDOWN) TranslateTextEntryKey(e.key, input);
      if (e.key.repeat) return;
      if (auto k = FromSdlKey(e.key.keysym.sym)) input.Feed(InputEvent::KeyEvent(*k, e.type == SDL_KEYDOWN));
      return;
    case SDL_TEXTINPUT:
      if (input.TextEntryActive()) input.Feed(InputEvent::Typed(e.text.text));
      return;
    case SDL_TEXTEDITING:
      if (input.TextEntryActive()) input.Feed(InputEvent::Composing(e.edit.text, e.edit.start));
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
      return;
    case SDL_CONTROLLERDEVICEADDED: {
      bool first = pads.open.empty();
      pads.Add(e.cdevice.which);
      // Fed only when the list goes from empty to filled: a second controller waits as a spare,
      // and one that failed to open announces nothing.
      if (first && !pads.open.empty()) input.Feed(InputEvent::Gamepad(true));
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Read before Remove, after which the front may already be another controller.
      SDL_JoystickID primary = pads.Primary();
      pads.Remove(e.cdevice.which);
      if (e.cdevice.which == primary) {
        // Unplugging the primary feeds a disconnect, then a connect if a spare takes over.
        // Unplugging a spare feeds nothing.
        input.Feed(InputEvent::Gamepad(false));
        if (!pads.open.empty()) input.Feed(InputEvent::Gamepad(true));
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      // Input from spares is ignored. The bound keeps the cast within the engine's axes, and the
      // cast relies on GamepadAxis having SDL's order; the buttons below work the same way.
      if (e.caxis.which == pads.Primary() && e.caxis.axis < kGamepadAxisCount)
        input.Feed(
            InputEvent::Axis(static_cast<GamepadAxis>(e.caxis.axis), AxisValue(e.caxis.axis, e.caxis.value)));
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which == pads.Primary() && e.cbutton.button < kGamepadButtonCount)
        input.Feed(InputEvent::Button(static_cast<GamepadButton>(e.cbutton.button),
                                      e.type == SDL_CONTROLLERBUTTONDOWN));
      return;
    default:
      return;
  }
}

}  // namespace

int ConnectWindow(window::Window& window, World& world) {
  // A failure here is only logged, and keyboard and mouse are still connected.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::Warning(std::string("input: no game controller support (") + SDL_GetError() + ")");
  // Shared with the listener's copy, so the list outlives this function.
  auto pads = std::make_shared<Controllers>();
  // SDL starts with text input on: keep it off until a field takes typing.
  world.GetSystem<InputSystem>().SetTextEntryHook(SwitchTextInput);
  return window.AddEventListener(
      [&world, pads](const SDL_Event& e) { Translate(e, world.GetSystem<InputSystem>(), *pads); });
}

}  // namespace engine::input
