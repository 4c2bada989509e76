#pragma once
// The life of the one GL context: GPU objects remember the generation they were made in, so
// a buffer made for a context that has since been destroyed is neither used nor deleted
// (its context took it along).

#include <cstdint>

namespace engine::render::gl {

// Called by the window when its context is made current for the first time / destroyed.
void OnContextCreated();
void OnContextDestroyed();
// Whether a context exists now.
bool HasContext();
// Changes on every create and destroy; 0 means "never made".
uint64_t Generation();

// A GL object name tagged with the context it belongs to.
struct GpuName {
  unsigned id = 0;
  uint64_t generation = 0;
  bool Live() const { return id != 0 && generation == Generation() && HasContext(); }
};

}  // namespace engine::render::gl
