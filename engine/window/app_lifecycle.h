#pragma once
// Turns the window's focus and minimise changes into the world's application events in the
// order a phone delivers them: going away sends focus lost, then pause; coming back sends
// resume, then focus gained. Repeated notifications (SDL sends restore and focus gained for
// one return) are delivered once.

namespace engine {
class World;
}

namespace engine::window {

class AppLifecycle {
 public:
  void FocusChanged(World& world, bool focused);
  void Minimised(World& world);
  void Restored(World& world);

  bool Focused() const { return focused_; }
  bool Paused() const { return paused_; }

 private:
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace engine::window
