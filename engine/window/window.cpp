/*
 * Opens the one SDL window with its GL context, pumps its events and stores its settings on
 * closing. Open builds up in steps and returns null at the first failure, leaving the destructor
 * to undo whatever was made so far. gCurrent is set only after the last step that can fail, and
 * the destructor uses it to tell a finished window from a half-made one. Each size change ends in
 * RefreshSize, which keeps width_, height_ and engine::screen equal.
 */
#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/gl_context.h"
#include "engine/runtime/runner.h"
#include "engine/window/screen.h"

namespace engine::window {

namespace {

Window* gCurrent = nullptr;

// glewInit reports "no GLX display" (4) under EGL although every entry point is loaded.
constexpr GLenum kGlewNoGlxDisplay = 4;

// Video starts once and stays up until the process ends: closing it unloads the GL driver,
// whose own allocations would then show as leaks nobody can name.
bool InitVideo(bool offscreen) {
  // Once video runs, the driver stays as first chosen: SDL reads SDL_VIDEODRIVER only when video
  // starts, so a later offscreen value has no effect here.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  log::Error(std::string("window: SDL video could not start (") + SDL_GetError() + ")");
  return false;
}

// SDL reads these attributes while it creates the window and the context, so they must be set
// before both.
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// The GL driver's libraries are unloaded by EGL at exit, before leak checkers look: pinning
// every library loaded now keeps their names in the driver's own leak reports (which the
// test suppressions then recognise) instead of "<unknown module>".
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The main program is listed with an empty name and is skipped. RTLD_NOLOAD loads nothing
        // new, and RTLD_NODELETE keeps the library mapped even after its last handle is closed.
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

bool LoadGl() {
  // Lets GLEW fetch entry points that it would otherwise skip on a core profile.
  glewExperimental = GL_TRUE;
  GLenum status = glewInit();
  glGetError();  // glewInit leaves GL_INVALID_ENUM behind on core profiles
  if (status == GLEW_OK || status == kGlewNoGlxDisplay) return true;
  log::Error("window: GL functions could not be loaded (glew " + std::to_string(status) + ")");
  return false;
}

}  // namespace

Window* Window::Current() { return gCurrent; }

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (gCurrent) {
    log::Error("window: a window is already open");
    return nullptr;
  }
  if (!InitVideo(options.offscreen)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = options.offscreen;
  // An offscreen window neither reads nor writes the stored choices, whatever rememberSettings
  // says.
  w->remember_ = options.rememberSettings && !options.offscreen;
  int width = options.width, height = options.height;
  bool vsync = options.vsync.value_or(true);
  if (w->remember_) {
    auto& store = platform::KeyValueStore::Default();
    width = store.GetInt("window.width", width);
    height = store.GetInt("window.height", height);
    w->fullscreen_ = store.GetInt("window.fullscreen", 0) != 0;
    // A vsync value given in the options wins over the stored one, whereas a stored size wins over
    // the one in the options.
    if (!options.vsync) vsync = store.GetInt("window.vsync", 1) != 0;
  }
  SetContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, width), std::max(1, height), flags);
  if (!w->window_) {
    log::Error(std::string("window: could not be made (") + SDL_GetError() + ")");
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  // Creating the context also makes it current, which glewInit needs, so LoadGl runs only after
  // that succeeded.
  if (!w->context_ || !LoadGl()) {
    if (!w->context_) log::Error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    return nullptr;  // the destructor closes the window
  }
  render::gl::OnContextCreated();
  PinLoadedLibraries();
  gCurrent = w.get();
  w->SetVsync(vsync);
  // The window is created at its windowed size first, so that leaving fullscreen has a size to go
  // back to.
  if (w->fullscreen_) SDL_SetWindowFullscreen(w->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Asks for the real drawable size, which can differ from the requested one through high DPI or
  // fullscreen.
  w->RefreshSize();
  log::Info("window: " + std::to_string(w->width_) + "x" + std::to_string(w->height_) + " with " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            (options.offscreen ? " (offscreen)" : ""));
  return w;
}

Window::~Window() {
  if (gCurrent == this) {
    // Must run while window_ still exists, since the size is read from it. A window that failed in
    // Open never gets here, so it cannot overwrite the stored settings.
    Remember();
    gCurrent = nullptr;
    // Drawing stops with the window: camera maths and layout go back to the headless screen.
    screen::SetSize(screen::kHeadlessWidth, screen::kHeadlessHeight);
  }
  if (context_) {
    // Frames in flight are dropped while their context is still alive; the context goes next and
    // the window last.
    framesInFlight_.Clear();
    render::gl::OnContextDestroyed();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

void Window::Remember() {
  if (!remember_) return;
  auto& store = platform::KeyValueStore::Default();
  // In fullscreen the stored width and height stay as they were, so the desktop's size does not
  // replace the windowed one.
  if (!fullscreen_) {
    int w = 0, h = 0;
    // This is the size in window units, as SDL_CreateWindow takes it, not in pixels. On a display
    // with scale 2, a window 1280 wide can have 2560 pixels; storing those would double the window
    // at each start.
    SDL_GetWindowSize(window_, &w, &h);
    store.SetInt("window.width", std::max(1, w));
    store.SetInt("window.height", std::max(1, h));
  }
  store.SetInt("window.fullscreen", fullscreen_ ? 1 : 0);
  store.SetInt("window.vsync", vsync_ ? 1 : 0);
  static_cast<void>(store.Save());  // a failed save is logged by the store; the window goes on
}

void Window::RefreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  screen::SetSize(width_, height_);
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
  RefreshSize();
}

void Window::SetFullscreen(bool fullscreen) {
  // On failure fullscreen_ keeps its old value, so the next toggle asks for the same change again.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning(std::string("window: fullscreen could not change (") + SDL_GetError() + ")");
    return;
  }
  fullscreen_ = fullscreen;
  RefreshSize();
}

// vsync_ holds the wish, not what the driver granted: a refused interval is not reported, and the
// wish is what Remember stores.
void Window::SetVsync(bool on) {
  vsync_ = on;
  // Adaptive vsync first; drivers without it take plain vsync.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  // Counted after the swap, so that the frame's own commands come before whatever marks its end.
  framesInFlight_.FrameSubmitted();
}

int Window::AddEventListener(Listener listener) {
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Window::PollEvents(World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Listeners see the event before the window reacts, so during a user's resize they still read
    // the old screen size.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(event);
    HandleEvent(world, event);
  }
}

void Window::HandleEvent(World& world, const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    runtime::RequestQuit();
    return;
  }
  // Key repeats are ignored, or holding F11 would flip the mode back and forth.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    ToggleFullscreen();
    return;
  }
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    // SDL sends this for resizes by the user and by the program alike.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      RefreshSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      lifecycle_.FocusChanged(world, false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      lifecycle_.FocusChanged(world, true);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      lifecycle_.Minimised(world);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      lifecycle_.Restored(world);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      runtime::RequestQuit();
      break;
    default:
      break;
  }
}

}  // namespace engine::window
