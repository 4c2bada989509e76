#include "engine/render/detail/frames_in_flight.h"

#include "engine/render/detail/gl.h"

namespace engine::render::gl {

namespace {
// Long enough for any real frame; a lost GPU must not hang the game for good.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;
}  // namespace

void FramesInFlight::FrameSubmitted() {
  while (fences_.size() >= depth_) {
    GLsync oldest = fences_.front();
    fences_.pop_front();
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    glDeleteSync(oldest);
  }
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
}

void FramesInFlight::Clear() {
  for (GLsync fence : fences_) glDeleteSync(fence);
  fences_.clear();
}

}  // namespace engine::render::gl
