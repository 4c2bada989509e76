#pragma once
// Bounds how many frames the GL driver may hold queued. Without it a swap that does not block
// (offscreen, vsync off, a driver that renders later) lets the game run ahead of the GPU, and
// the driver keeps every frame's buffers and commands alive meanwhile: memory then grows
// frame by frame without end. Each presented frame gets a fence; before the next fence is
// set, the one from `depth` frames ago is waited for, so at most `depth` frames are in flight.
// Used by the window with its context current; Clear() before the context goes.

#include <cstddef>
#include <deque>

struct __GLsync;

namespace engine::render::gl {

class FramesInFlight {
 public:
  explicit FramesInFlight(size_t depth = 2) : depth_(depth < 1 ? 1 : depth) {}
  ~FramesInFlight() = default;
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;

  // After a frame is submitted (swapped): waits for the oldest frame beyond the bound, then
  // fences this one.
  void FrameSubmitted();
  // Frames fenced and not yet waited for (at most the depth).
  size_t Pending() const { return fences_.size(); }
  // Drops every fence without waiting (the context is about to be destroyed).
  void Clear();

 private:
  size_t depth_;
  std::deque<__GLsync*> fences_;
};

}  // namespace engine::render::gl
