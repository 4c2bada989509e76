#pragma once
// The window's keyboard, mouse and game-controller events, turned into input events of the
// world's InputSystem. Mouse positions become pixels of the drawable from the bottom-left
// corner; key repeats are dropped; losing focus releases whatever was held. Game controllers
// are opened as they are plugged in (the first one drives GamepadState).
// Text entry (InputSystem::SetTextEntry) switches SDL's text input: typed and pasted text
// (Ctrl+V, Shift+Insert), the input method's compositions and the editing keys, repeats
// included, then arrive as Text, Composition and Edit events.

namespace engine {
class World;
}
namespace engine::window {
class Window;
}

namespace engine::input {

// Starts forwarding; returns the listener id (window.RemoveEventListener(id) stops it).
// The world must outlive the forwarding.
int ConnectWindow(window::Window& window, World& world);

}  // namespace engine::input
