// The painter's world passes: the shadow map, instanced copies and the sky.

#include <cmath>

#include "engine/render/detail/gl.h"
#include "engine/render/detail/painter.h"
#include "engine/render/detail/shader_sources.h"
#include "engine/render/mesh_instances.h"

namespace engine::render {

// Light vectors hold the direction the light shines in, so the sign is turned: light going down,
// (0, -1, 0), gives a sun at (0, 1, 0). A sunLight of 0 or more must be an index below 4.
Vector3 PassLighting::SunDirection() const {
  if (sunLight < 0) return Vector3::Up();
  const float* v = lightVector[sunLight];
  return Vector3{-v[0], -v[1], -v[2]}.Normalized();
}

Color PassLighting::SunColor() const {
  // Black makes the sun's glow in SkyColor add nothing, so the up direction returned in this case
  // has no visible effect there.
  if (sunLight < 0) return Color::Black();
  const float* c = lightColor[sunLight];
  return {c[0], c[1], c[2], 1};
}

// Makes a 1 x 1 placeholder if no live map exists, then binds the map to its own unit. Both
// BeginPass and BeginShadowPass rely on it, and it leaves unit 0 active.
void Painter::BindShadowMap() {
  if (!shadowTexture_.Live()) {
    shadowTexture_ = {0, gl::Generation()};
    shadowSize_ = 1;
    glGenTextures(1, &shadowTexture_.id);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 passes the less-or-equal comparison for reference depths up to 1, so
    // places outside the map count as lit.
    const float white[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_.id);
  glActiveTexture(GL_TEXTURE0);
}

void Painter::BeginShadowPass(int size, const Matrix4& lightViewProjection) {
  BindShadowMap();
  if (size != shadowSize_) {
    // BindShadowMap left unit 0 active, so the map must be bound there too before its storage is
    // replaced; otherwise the call would resize another texture.
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    shadowSize_ = size;
  }
  if (!shadowFramebuffer_.Live()) {
    shadowFramebuffer_ = {0, gl::Generation()};
    glGenFramebuffers(1, &shadowFramebuffer_.id);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.id);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_.id, 0);
  // The framebuffer has only a depth attachment, so there is no colour buffer to draw to or read
  // from.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glViewport(0, 0, size, size);
  // The clear below must reach the whole map, so neither the scissor box nor a depth mask left off
  // may limit it.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that a surface does not
  // shadow itself through rounding.
  glPolygonOffset(2.0f, 4.0f);
  stateKey_ = -1;
  if (!depthShader_) depthShader_ = std::make_unique<Shader>("shadow depth", sources::kDepthVertex, sources::kDepthFragment);
  glUseProgram(depthShader_->Program());
  currentProgram_ = depthShader_->Program();
  currentMaterial_ = nullptr;
  // The depth program bypasses UsePass, so its matrix is sent here, once for all DrawDepth calls
  // that follow.
  glUniformMatrix4fv(depthShader_->Location("uViewProj"), 1, GL_FALSE, lightViewProjection.m);
}

// Valid only between BeginShadowPass and EndShadowPass, which create the depth shader and leave
// its program in use. The upload is shared with Draw, so a mesh drawn in both is sent once per
// version.
void Painter::DrawDepth(const Mesh& mesh, const Matrix4& model) {
  if (mesh.indices.empty() || !depthShader_->Program()) return;
  UploadMesh(mesh);
  glUniformMatrix4fv(depthShader_->Location("uModel"), 1, GL_FALSE, model.m);
  glBindVertexArray(mesh.GpuCopy().vao.id);
  glDrawElements(GL_TRIANGLES, mesh.GpuCopy().indexCount, GL_UNSIGNED_INT, nullptr);
}

// Leaves the window's framebuffer bound and the viewport still at the map's size, so BindTarget
// must follow before a camera draws.
void Painter::EndShadowPass() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  currentProgram_ = 0;
  gl::CheckErrors("shadow pass");
}

// Draws a whole cell with one call. The cell keeps its own vertex array, which joins the mesh's
// buffers with a buffer of world matrices, so both are redone only when the mesh's buffers or the
// placement change.
int Painter::DrawInstances(const Mesh& mesh, const MeshInstances& owner, size_t index, const Matrix4& model,
                           uint64_t placement, const Material& material) {
  const MeshInstances::Cell& cell = owner.Cells()[index];
  if (mesh.indices.empty() || cell.matrices.empty()) return 0;
  const Shader& shader = material.GetShader()->Effective();
  if (!shader.Program()) return 0;
  UploadMesh(mesh);
  const Mesh::Gpu& gpu = mesh.GpuCopy();
  // Despite its name, meshVersion holds the mesh's vertex buffer name. New contents in the same
  // buffer need no new layout; a new buffer does.
  if (!cell.vao.Live() || cell.meshVersion != gpu.vbo.id) {
    const uint64_t generation = gl::Generation();
    if (!cell.vao.Live()) {
      cell.vao = {0, generation}, cell.vbo = {0, generation};
      glGenVertexArrays(1, &cell.vao.id);
      glGenBuffers(1, &cell.vbo.id);
    }
    glBindVertexArray(cell.vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo.id);
    SetVertexLayout();
    // Attribute pointers record the buffer bound at the time, so the matrix buffer is bound only
    // after the mesh layout is set.
    glBindBuffer(GL_ARRAY_BUFFER, cell.vbo.id);
    // A matrix takes four attributes, 5 to 8, one per column at byte offsets 0, 16, 32 and 48. The
    // divisor 1 advances them once per copy instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(5 + column);
      glVertexAttribPointer(5 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                            reinterpret_cast<void*>(column * 4 * sizeof(float)));
      glVertexAttribDivisor(5 + column, 1);
    }
    cell.meshVersion = gpu.vbo.id;
    // Zero marks the matrices as not uploaded, so callers must pass a placement other than 0.
    cell.placement = 0;
  }
  if (cell.placement != placement) {
    std::vector<Matrix4> world;
    world.reserve(cell.matrices.size());
    // The model matrix is multiplied in here, so uModel is not set for instanced draws.
    for (const Matrix4& m : cell.matrices) world.push_back(model * m);
    glBindBuffer(GL_ARRAY_BUFFER, cell.vbo.id);
    glBufferData(GL_ARRAY_BUFFER, world.size() * sizeof(Matrix4), world.data(), GL_STATIC_DRAW);
    cell.placement = placement;
  }
  ApplyState(shader.State());
  UsePass(shader);
  BindMaterial(shader, material);
  glBindVertexArray(cell.vao.id);
  const GLsizei count = static_cast<GLsizei>(cell.matrices.size());
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
  // A mesh of 36 indices in 100 copies gives 12 * 100 = 1200 triangles.
  return gpu.indexCount / 3 * count;
}

void Painter::DrawSky(const CameraView& view, const PassLighting& lighting) {
  if (!skyShader_) skyShader_ = std::make_unique<Shader>("sky", sources::kSkyVertex, sources::kSkyFragment);
  const unsigned program = skyShader_->Program();
  if (!program) return;
  glUseProgram(program);
  currentProgram_ = program;
  currentMaterial_ = nullptr;
  // No depth writes, so the sky hides nothing drawn later; no culling, because the quad is
  // back-facing.
  ApplyState({.depthWrite = false, .cullBack = false});
  // Half the extent of the view one unit ahead: at 90 degrees tanY is 1, and with an aspect of 2
  // tanX is 2.
  const float tanY = std::tan(view.fieldOfView * 0.5f * 0.017453292f), tanX = tanY * view.Aspect();
  const Vector3 right = view.rotation * Vector3::Right() * tanX, up = view.rotation * Vector3::Up() * tanY;
  const Vector3 forward = view.rotation * Vector3::Forward();
  // Column-major: scaled right, scaled up, then forward.
  const float frame[9] = {right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z};
  glUniformMatrix3fv(skyShader_->Location("uSkyFrame"), 1, GL_FALSE, frame);
  const Sky& sky = lighting.sky;
  const Vector3 sun = lighting.SunDirection();
  const Color sunColor = lighting.SunColor();
  glUniform3f(skyShader_->Location("uSkyZenith"), sky.zenith.r, sky.zenith.g, sky.zenith.b);
  glUniform3f(skyShader_->Location("uSkyHorizon"), sky.horizon.r, sky.horizon.g, sky.horizon.b);
  glUniform3f(skyShader_->Location("uSkyGround"), sky.ground.r, sky.ground.g, sky.ground.b);
  glUniform3f(skyShader_->Location("uSunDirection"), sun.x, sun.y, sun.z);
  glUniform3f(skyShader_->Location("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  // A cosine can be compared directly with the dot product of two unit directions.
  glUniform1f(skyShader_->Location("uSunSize"), std::cos(sky.sunSize * 0.017453292f));
  const float cover = sky.clouds ? sky.cloudCover : 0;
  // Only the fraction of the drift is kept, so the offset stays small however long the game runs:
  // 0.02 * 130 = 2.6 becomes 0.6.
  glUniform4f(skyShader_->Location("uCloudParams"), sky.cloudScale, cover,
              std::fmod(sky.cloudDrift.x * lighting.time, 1.0f), std::fmod(sky.cloudDrift.y * lighting.time, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sky.clouds ? sky.clouds->GpuTexture() : Texture::White()->GpuTexture());
  glUniform1i(skyShader_->Location("uClouds"), 0);
  glBindVertexArray(quadVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace engine::render
