/*
 * Draws the UI system's canvas draw lists with OpenGL, from two hooks registered with the render
 * system. The overlay hook draws overlay lists in screen pixels; the camera hook draws the other
 * lists for each camera that Sees accepts. Both go through State::Draw, which uploads a list's
 * vertices and indices into shared buffers and issues its commands in order. The hooks hold State
 * weakly, so destroying the drawer silences them.
 */
#include "engine/ui/detail/gpu_drawer.h"

#include <cstddef>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gl.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white texture gives plain colour, and a
// white one with coverage in its alpha gives coloured text.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Screen pixels (bottom-left origin) to clip space.
Matrix4 ScreenProjection(int width, int height) {
  // Scales by 2/size and shifts by -1: at width 1920, x = 0 maps to -1, 960 to 0 and 1920 to 1.
  // Elements 12 and 13 hold the translation, as matrices are column-major.
  Matrix4 m;
  m.m[0] = 2.0f / static_cast<float>(width);
  m.m[5] = 2.0f / static_cast<float>(height);
  m.m[12] = -1;
  m.m[13] = -1;
  return m;
}

bool IsWorldCanvas(const CanvasDrawList& list) {
  return list.canvas && list.canvas->renderMode == RenderMode::WorldSpace;
}

// A world canvas is part of the scene: every camera whose mask holds its layer draws it (the
// scope and bullet cameras show health bars too). A camera canvas belongs to its one camera.
bool Sees(const render::Camera& camera, const CanvasDrawList& list) {
  if (IsWorldCanvas(list)) return camera.DrawsLayer(list.canvas->GetObject().Layer());
  return list.camera == &camera;
}

}  // namespace

// Holds the GL objects and the pointer to the UI system. That pointer is not owning, so the UI
// system must outlive any hook call that can still lock the state.
struct GpuDrawer::State {
  UISystem* ui = nullptr;
  std::shared_ptr<render::Shader> shader;
  render::gl::GpuName vao, vbo, ebo;

  ~State() {
    // Names that are no longer live are not deleted, since the same numbers could belong to other
    // objects.
    if (!vao.Live()) return;
    glDeleteVertexArrays(1, &vao.id);
    glDeleteBuffers(1, &vbo.id);
    glDeleteBuffers(1, &ebo.id);
  }

  // Runs before each draw, but creates the buffers only when the vertex array is not live. New
  // names are stamped with the current generation, which lets Live() tell them from old ones.
  void Prepare() {
    if (!shader) shader = std::make_shared<render::Shader>("UI", kVertex, kFragment);
    if (vao.Live()) return;
    uint64_t generation = render::gl::Generation();
    vao = {0, generation}, vbo = {0, generation}, ebo = {0, generation};
    glGenVertexArrays(1, &vao.id);
    glGenBuffers(1, &vbo.id);
    glGenBuffers(1, &ebo.id);
    glBindVertexArray(vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
    // The element buffer binding is stored in the bound vertex array, so the array has to be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo.id);
    auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment.
    // Locations 0, 1 and 2 must match the vertex shader, and the offsets must match UIVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
  }

  // Needs a current GL context. Blending, culling and the depth test stay as set here; only the
  // vertex array binding and depth writes are put back.
  void Draw(const CanvasDrawList& list, const Matrix4& viewProjection, bool depthTest) {
    if (list.indices.empty()) return;
    Prepare();
    unsigned program = shader->Program();
    if (!program) return;
    glUseProgram(program);
    Matrix4 mvp = viewProjection * list.canvasToWorld;
    glUniformMatrix4fv(shader->Location("uMvp"), 1, GL_FALSE, mvp.m);
    glUniform1i(shader->Location("uTexture"), 0);
    glBindVertexArray(vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo.id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // UI pieces blend over each other in command order, so they must not write depth and hide what
    // is drawn later.
    glDepthMask(GL_FALSE);
    if (depthTest)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const UIDrawCommand& cmd : list.commands) {
      // A command without a texture uses the white one, leaving just the vertex colour.
      const render::Texture& texture = cmd.texture ? *cmd.texture : *render::Texture::White();
      glBindTexture(GL_TEXTURE_2D, texture.GpuTexture());
      // The last argument is a byte offset into the element buffer: firstIndex 6 starts at byte
      // 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    // Depth writes go back on because the mask also governs clearing the depth buffer.
    glDepthMask(GL_TRUE);
    render::gl::CheckErrors("ui draw");
  }
};

GpuDrawer::GpuDrawer(World& world, UISystem& ui) : state_(std::make_shared<State>()) {
  state_->ui = &ui;
  auto& renderer = world.GetSystem<render::RenderSystem>();
  // A strong pointer in the hooks would keep the state alive for as long as the render system
  // holds them.
  std::weak_ptr<State> weak = state_;
  renderer.AddOverlayHook([weak](int width, int height) {
    auto state = weak.lock();
    if (!state) return;
    Matrix4 projection = ScreenProjection(width, height);
    for (const CanvasDrawList& list : state->ui->DrawLists())
      if (list.overlay) state->Draw(list, projection, false);
  });
  // World canvases are depth tested so that scene geometry can cover them; canvases tied to one
  // camera are drawn over its picture.
  renderer.AddCameraHook([weak](render::Camera& camera) {
    auto state = weak.lock();
    if (!state) return;
    for (const CanvasDrawList& list : state->ui->DrawLists())
      if (!list.overlay && Sees(camera, list))
        state->Draw(list, camera.View().ViewProjection(), IsWorldCanvas(list));
  });
}

// The hooks stay with the render system and do nothing once the state is gone.
GpuDrawer::~GpuDrawer() = default;

}  // namespace engine::ui
