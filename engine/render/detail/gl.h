#pragma once
// OpenGL for the render and window modules only: game code never includes this.

#include <GL/glew.h>

#include <string_view>

namespace engine::render::gl {

// Logs every pending GL error as "render: GL error 0x0502 (where)"; returns whether any was found.
bool CheckErrors(std::string_view where);

}  // namespace engine::render::gl
