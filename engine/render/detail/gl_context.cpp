/*
 * Tracks whether a GL context exists and counts its changes. Creation and destruction both advance
 * the generation, so a name tagged earlier no longer counts as live. CheckErrors returns false
 * without calling GL while no context exists.
 */
#include "engine/render/detail/gl_context.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/render/detail/gl.h"

namespace engine::render::gl {

namespace {
uint64_t gGeneration = 0;
bool gHasContext = false;
}  // namespace

void OnContextCreated() {
  ++gGeneration;
  gHasContext = true;
}

void OnContextDestroyed() {
  ++gGeneration;
  gHasContext = false;
}

bool HasContext() { return gHasContext; }
uint64_t Generation() { return gGeneration; }

bool CheckErrors(std::string_view where) {
  if (!gHasContext) return false;
  bool any = false;
  // GL may hold several error flags, and each glGetError call returns and clears one.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", e);
    log::Error(std::string("render: GL error ") + code + " (" + std::string(where) + ")");
    any = true;
  }
  return any;
}

}  // namespace engine::render::gl
