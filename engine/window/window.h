#pragma once
// The game's window: an SDL2 window holding an OpenGL 3.3 core context, resizable, with a
// fullscreen switch (F11, or SetFullscreen) and a vsync setting. Its size, fullscreen and
// vsync choices are remembered in the key-value store ("window.width", "window.height",
// "window.fullscreen", "window.vsync") and written when the window closes.
//
// Offscreen (for `--headless --screenshot` and the render tests) it uses SDL's offscreen
// video driver: a real GL context through EGL, no X server and nothing shown.
//
// Events: PollEvents drains SDL's queue once per frame. Every event goes to the listeners
// (the input layer), then the window reacts itself: resizes update engine::screen, F11
// toggles fullscreen, focus and minimise become the world's application events
// (AppLifecycle), and the close button asks the runner to quit.
//
// One window at a time. The window owns the GL context: destroy every GPU user first, or
// rather, nothing needs to be freed by hand: GPU objects of a destroyed context are dropped.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/detail/frames_in_flight.h"
#include "engine/window/app_lifecycle.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class World;
}

namespace engine::window {

struct WindowOptions {
  std::string title = "Ridgeline Hunter";
  // Used when no size is remembered (or rememberSettings is off); raised to at least 1x1.
  int width = 1280;
  int height = 720;
  bool offscreen = false;
  // Read and write size, fullscreen and vsync in the default key-value store.
  bool rememberSettings = true;
  // Unset: the remembered choice, else on.
  std::optional<bool> vsync;
};

class Window {
 public:
  // Null (and an error line naming SDL's reason) when no window or GL 3.3 context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  // The open window, or null.
  static Window* Current();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PollEvents(World& world);

  // The drawable size in pixels (at least 1x1).
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  // Resizes the window (windowed mode); sizes below 1 become 1.
  void SetSize(int width, int height);

  bool Fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool Vsync() const { return vsync_; }
  void SetVsync(bool on);
  bool Offscreen() const { return offscreen_; }
  // Writes the size, fullscreen and vsync choices to the key-value store and saves it, as the
  // window does when it closes (nothing when it does not remember: offscreen, or asked not to).
  void Remember();

  // Shows the frame just drawn. At most two frames are queued in the driver: a third waits
  // until the first is finished on the GPU.
  void Present();
  // Frames presented and not yet known to be finished (tests).
  size_t FramesInFlight() const { return framesInFlight_.Pending(); }

  using Listener = std::function<void(const SDL_Event&)>;
  // Returns an id for RemoveEventListener. Listeners must not open or close windows.
  int AddEventListener(Listener listener);
  void RemoveEventListener(int id);

  const AppLifecycle& Lifecycle() const { return lifecycle_; }

 private:
  Window() = default;
  void HandleEvent(World& world, const SDL_Event& event);
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 1;
  int height_ = 1;
  bool fullscreen_ = false;
  bool vsync_ = true;
  bool offscreen_ = false;
  bool remember_ = false;
  AppLifecycle lifecycle_;
  render::gl::FramesInFlight framesInFlight_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine::window
