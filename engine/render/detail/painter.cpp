/*
 * Draws meshes, immediate lists and full-screen passes while skipping GL calls that would change
 * nothing. BeginPass stores the camera and lighting; a mesh draw then uploads the mesh if its
 * version changed, applies the shader's render state, sends the pass uniforms once per program and
 * binds the material. The current program, material and state key mirror what GL holds, so code
 * that changes GL directly must reset them, or a later draw skips a call it needs. Framebuffer and
 * viewport stay as last set, so BindTarget comes before clearing and drawing.
 */
#include "engine/render/detail/painter.h"

#include "engine/core/log.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/shader_sources.h"

namespace engine::render {

namespace {

constexpr int kFloatsPerVertex = 16;  // position 3, normal 3, uv 2, colour 4, tangent 4

// Normals need the inverse transpose to stay perpendicular to surfaces under uneven scale. With a
// scale of (2, 1, 1) the x factor for normals is 0.5, not 2. The result is not normalized, so
// lengths can change.
void NormalMatrix(const Matrix4& model, float out[9]) {
  Matrix4 inv = model.InverseAffine();
  // Transpose of the inverse's upper 3x3, column-major.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}


// Packs the separate arrays into one record of 16 floats per vertex, in the order SetVertexLayout
// describes. An optional array counts only if it has exactly one entry per position; otherwise
// every vertex gets the default: normal up, uv zero, white, zero tangent. This also keeps a short
// array from being read past its end.
std::vector<float> Interleave(const Mesh& mesh) {
  const size_t n = mesh.positions.size();
  std::vector<float> data(n * kFloatsPerVertex);
  const bool normals = mesh.normals.size() == n, uvs = mesh.uvs.size() == n, colors = mesh.colors.size() == n;
  const bool tangents = mesh.tangents.size() == n;
  for (size_t i = 0; i < n; ++i) {
    float* v = &data[i * kFloatsPerVertex];
    Vector3 p = mesh.positions[i], nn = normals ? mesh.normals[i] : Vector3{0, 1, 0};
    Vector2 uv = uvs ? mesh.uvs[i] : Vector2{};
    Color c = colors ? mesh.colors[i] : Color::White();
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
    v[6] = uv.x, v[7] = uv.y, v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    Vector4 t = tangents ? mesh.tangents[i] : Vector4{};  // none: shaders derive a frame
    v[12] = t.x, v[13] = t.y, v[14] = t.z, v[15] = t.w;
  }
  return data;
}

}  // namespace

// Offsets count floats within a 64-byte vertex: position 0, normal 3, uv 6, colour 8, tangent 12.
// Each pointer call records the buffer bound to GL_ARRAY_BUFFER into the bound vertex array, so
// both must be bound before this is called. Change it together with Interleave and
// kFloatsPerVertex.
void Painter::SetVertexLayout() {
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
}

Painter::Painter() {
  // Two triangles that cover clip space from -1 to 1. Their corners run counter-clockwise, which
  // is back-facing under the GL_CW rule set below, so whoever draws the quad must have culling
  // off.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  gl::CheckErrors("painter start");
}

Painter::~Painter() {
  // Without a context the GL names went with it, and calling GL would be invalid.
  if (!gl::HasContext()) return;
  glDeleteBuffers(1, &quadVbo_);
  glDeleteVertexArrays(1, &quadVao_);
  if (shadowFramebuffer_.Live()) glDeleteFramebuffers(1, &shadowFramebuffer_.id);
  if (shadowTexture_.Live()) glDeleteTextures(1, &shadowTexture_.id);
}

void Painter::BindTarget(unsigned framebuffer, const Rect& r) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  // A rect that rounds to nothing still gets one pixel: a width of 0.3 becomes 1.
  const GLsizei w = std::max(1L, std::lround(r.width)), h = std::max(1L, std::lround(r.height));
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
}

void Painter::Clear(bool color, Color value, bool depth) {
  if (!color && !depth) return;
  // glClear ignores the viewport but obeys the scissor box, which BindTarget set to the same rect.
  glEnable(GL_SCISSOR_TEST);
  // glClear also obeys the write masks: after a draw with depth writes off, the depth clear would
  // do nothing. As this may differ from the cached state, the key is reset too.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  stateKey_ = -1;
  glClearColor(value.r, value.g, value.b, value.a);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
  glDisable(GL_SCISSOR_TEST);
}

void Painter::BeginPass(const CameraView& view, const PassLighting& lighting) {
  view_ = view;
  viewProj_ = view.ViewProjection();
  lighting_ = lighting;
  // Makes every stamp in programPass_ stale, so each program receives the new pass's uniforms when
  // it is next used. No uniform is sent here, because the programs are not known yet.
  ++pass_;
  currentProgram_ = 0;
  currentMaterial_ = nullptr;
  stateKey_ = -1;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The lit shaders sample this unit even when no shadow pass has run, so a depth texture must be
  // bound there.
  BindShadowMap();
}

void Painter::ApplyState(const RenderState& s) {
  // Packs the three flags into 0 to 7: no blend, depth writes on and back faces culled gives 2 + 4
  // = 6. The reset value -1 matches no key, so the next call sets everything.
  const int key = (s.blend ? 1 : 0) | (s.depthWrite ? 2 : 0) | (s.cullBack ? 4 : 0);
  if (key == stateKey_) return;
  stateKey_ = key;
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  if (s.cullBack) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

void Painter::UsePass(const Shader& shader) {
  const unsigned program = shader.Program();
  if (program != currentProgram_) {
    glUseProgram(program);
    currentProgram_ = program;
    // Parameter values were sent to the previous program, so even the same material has to be sent
    // again.
    currentMaterial_ = nullptr;
  }
  // A program keeps its uniform values while others are in use, so one upload per pass is enough.
  // A program seen for the first time gets stamp 0, which differs from pass_ once BeginPass has
  // run; that is why BeginPass must come before the first draw.
  uint64_t& stamp = programPass_[program];
  if (stamp == pass_) return;
  stamp = pass_;
  glUniformMatrix4fv(shader.Location("uViewProj"), 1, GL_FALSE, viewProj_.m);
  glUniform3f(shader.Location("uCameraPos"), view_.position.x, view_.position.y, view_.position.z);
  const PassLighting& l = lighting_;
  glUniform1i(shader.Location("uLightCount"), l.lightCount);
  // All four slots are sent whatever the count is; the shader loops stop at uLightCount.
  glUniform4fv(shader.Location("uLightVector"), 4, &l.lightVector[0][0]);
  glUniform3fv(shader.Location("uLightColor"), 4, &l.lightColor[0][0]);
  glUniform1fv(shader.Location("uLightRange"), 4, l.lightRange);
  glUniform3f(shader.Location("uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform3f(shader.Location("uAmbientGround"), l.ambientGround.r, l.ambientGround.g, l.ambientGround.b);
  const Vector3 sun = l.SunDirection();
  const Color sunColor = l.SunColor();
  glUniform1i(shader.Location("uSkyFog"), l.sky.enabled ? 1 : 0);
  glUniform3f(shader.Location("uSkyZenith"), l.sky.zenith.r, l.sky.zenith.g, l.sky.zenith.b);
  glUniform3f(shader.Location("uSkyHorizon"), l.sky.horizon.r, l.sky.horizon.g, l.sky.horizon.b);
  glUniform3f(shader.Location("uSkyGround"), l.sky.ground.r, l.sky.ground.g, l.sky.ground.b);
  glUniform3f(shader.Location("uSunDirection"), sun.x, sun.y, sun.z);
  glUniform3f(shader.Location("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  glUniform1i(shader.Location("uShadowLight"), l.shadowLight);
  glUniformMatrix4fv(shader.Location("uShadowMatrix"), 1, GL_FALSE, l.shadowLookup.m);
  glUniform3f(shader.Location("uShadowParams"), l.shadowTexel, l.shadowStrength, l.shadowOffset);
  // A sampler left unset reads unit 0, where materials bind ordinary 2D textures. GL rejects a
  // draw in which samplers of different types share a unit, so the shadow sampler gets its own.
  glUniform1i(shader.Location("uShadowMap"), kShadowUnit);
  glUniform1f(shader.Location("uTime"), l.time);
  glUniform1i(shader.Location("uFogEnabled"), l.fog.enabled ? 1 : 0);
  glUniform3f(shader.Location("uFogColor"), l.fog.color.r, l.fog.color.g, l.fog.color.b);
  glUniform1f(shader.Location("uFogStart"), l.fog.start);
  glUniform1f(shader.Location("uFogEnd"), l.fog.end);
}

void Painter::BindMaterial(const Shader& shader, const Material& material) {
  // Compares addresses, not contents: a material edited between two draws in a row is not sent
  // again unless currentMaterial_ is cleared first.
  if (currentMaterial_ == &material) return;
  currentMaterial_ = &material;
  for (const Shader::Param& p : shader.Params()) {
    if (p.type == GL_FLOAT) {
      glUniform1f(p.location, material.GetFloat(p.name, p.defaults[0]));
    } else if (p.type == GL_FLOAT_VEC4) {
      Color c = material.GetColor(p.name, {p.defaults[0], p.defaults[1], p.defaults[2], p.defaults[3]});
      glUniform4f(p.location, c.r, c.g, c.b, c.a);
    } else if (p.type == GL_SAMPLER_2D) {
      // A texture's first upload binds it to the active unit: select the unit first, so the
      // upload cannot replace what the previous sampler's unit holds.
      glActiveTexture(GL_TEXTURE0 + p.unit);
      std::shared_ptr<Texture> t = material.GetTexture(p.name);
      unsigned id = t ? t->GpuTexture() : 0;
      // A sampler with no texture, or one whose GPU name is 0, reads white instead of whatever the
      // unit held before.
      if (!id) id = Texture::White()->GpuTexture();
      glBindTexture(GL_TEXTURE_2D, id);
    }
  }
  // Other code here binds textures without selecting a unit and relies on unit 0 being active.
  glActiveTexture(GL_TEXTURE0);
}

// Brings the GPU copy up to the mesh's version. An unchanged mesh returns early without binding
// anything, so callers must bind the vertex array themselves before drawing.
void Painter::UploadMesh(const Mesh& mesh) {
  Mesh::Gpu& gpu = mesh.GpuCopy();
  if (gpu.vao.Live() && gpu.version == mesh.Version()) return;
  if (!gpu.vao.Live()) {
    const uint64_t g = gl::Generation();
    // Names from an earlier context are dropped, not deleted, since they went with that context.
    // All three get the current generation.
    gpu.vao = {0, g}, gpu.vbo = {0, g}, gpu.ebo = {0, g};
    glGenVertexArrays(1, &gpu.vao.id);
    glGenBuffers(1, &gpu.vbo.id);
    glGenBuffers(1, &gpu.ebo.id);
    glBindVertexArray(gpu.vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo.id);
    SetVertexLayout();
  } else {
    glBindVertexArray(gpu.vao.id);
    // The index buffer needs no bind here: its binding is part of the vertex array. The
    // GL_ARRAY_BUFFER binding is not, so it has to be set each time.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.id);
  }
  std::vector<float> data = Interleave(mesh);
  glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(),
               GL_DYNAMIC_DRAW);
  gpu.version = mesh.Version();
  gpu.indexCount = static_cast<int>(mesh.indices.size());
}

// Returns 0 when there are no indices or the effective shader has no program. Otherwise 36 indices
// count as 12 triangles.
int Painter::Draw(const Mesh& mesh, const Matrix4& model, const Material& material) {
  if (mesh.indices.empty()) return 0;
  const Shader& shader = material.GetShader()->Effective();
  if (!shader.Program()) return 0;
  UploadMesh(mesh);
  ApplyState(shader.State());
  UsePass(shader);
  BindMaterial(shader, material);
  float normal[9];
  NormalMatrix(model, normal);
  glUniformMatrix4fv(shader.Location("uModel"), 1, GL_FALSE, model.m);
  glUniformMatrix3fv(shader.Location("uNormalMatrix"), 1, GL_FALSE, normal);
  // Bound last, because UploadMesh may have skipped it or a texture upload may have come between.
  glBindVertexArray(mesh.GpuCopy().vao.id);
  glDrawElements(GL_TRIANGLES, mesh.GpuCopy().indexCount, GL_UNSIGNED_INT, nullptr);
  return mesh.GpuCopy().indexCount / 3;
}

// Copies the lists into one reused mesh and draws it like any other, with an identity model matrix
// because the positions are in world space. Vertices are taken in order, two per line or three per
// triangle. Colour and uv lists whose length differs from the positions fall back to the defaults
// in Interleave.
void Painter::DrawImmediate(const std::vector<Vector3>& positions, const std::vector<Color>& colors,
                            const std::vector<Vector2>& uvs, const Material& material, bool lines) {
  if (positions.empty()) return;
  immediate_.positions = positions;
  immediate_.colors = colors;
  immediate_.uvs = uvs;
  immediate_.normals.assign(positions.size(), Vector3{0, 1, 0});
  immediate_.indices.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) immediate_.indices[i] = static_cast<uint32_t>(i);
  // Without a new version UploadMesh would keep the previous call's vertices on the GPU.
  immediate_.MarkChanged();
  const Shader& shader = material.GetShader()->Effective();
  if (!shader.Program()) return;
  UploadMesh(immediate_);
  ApplyState(shader.State());
  UsePass(shader);
  // Forces the parameters to be sent even if this same material object was used by the draw
  // before.
  currentMaterial_ = nullptr;
  BindMaterial(shader, material);
  const Matrix4 identity;
  float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniformMatrix4fv(shader.Location("uModel"), 1, GL_FALSE, identity.m);
  glUniformMatrix3fv(shader.Location("uNormalMatrix"), 1, GL_FALSE, normal);
  glBindVertexArray(immediate_.GpuCopy().vao.id);
  glDrawElements(lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(positions.size()), GL_UNSIGNED_INT,
                 nullptr);
}

// The caller binds the target first, and sourceTexture must not be attached to it, since GL leaves
// reading and writing the same image undefined. Uniforms of size 4 go up as a vec4, others as one
// float.
void Painter::FullscreenPass(const std::string& key, const char* fragmentSource, unsigned sourceTexture,
                             const std::vector<EffectParam>& uniforms) {
  auto& shader = fullscreen_[key];
  // The source is used only on the first call with a key; later calls with that key reuse the
  // shader, whatever source they pass.
  if (!shader) shader = std::make_unique<Shader>(key, sources::kFullscreenVertex, fragmentSource);
  unsigned program = shader->Program();
  if (!program) {
    // The effect failed to build (logged once): pass the picture through unchanged.
    if (key != "copy") FullscreenPass("copy", sources::kCopy, sourceTexture, {});
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Blend and culling were changed behind ApplyState's back, so the next mesh draw must set them
  // again.
  stateKey_ = -1;
  glUseProgram(program);
  currentProgram_ = program;
  currentMaterial_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  glUniform1i(shader->Location("uSource"), 0);
  for (const EffectParam& p : uniforms) {
    if (p.size == 4)
      glUniform4fv(shader->Location(p.name), 1, p.v);
    else
      glUniform1f(shader->Location(p.name), p.v[0]);
  }
  glBindVertexArray(quadVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glEnable(GL_DEPTH_TEST);
}

RenderTexture& Painter::Scratch(int index, int width, int height) {
  // Fills the pool up to the index: asking for 1 in an empty pool makes entries 0 and 1.
  while (static_cast<int>(scratch_.size()) <= index)
    scratch_.push_back(std::make_unique<RenderTexture>(width, height, "post effect scratch"));
  scratch_[index]->Resize(width, height);
  return *scratch_[index];
}

void Painter::Copy(unsigned fromFramebuffer, const Rect& r, RenderTexture& to) {
  const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  const GLint w = static_cast<GLint>(std::lround(r.width)), h = static_cast<GLint>(std::lround(r.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Framebuffer());
  // Copies colour only. Sizes may differ, in which case nearest sampling stretches the region to
  // fill the texture.
  glBlitFramebuffer(x, y, x + w, y + h, 0, 0, to.Width(), to.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, to.Framebuffer());
}

void Painter::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
  // Four bytes per pixel, so 2 x 3 pixels take 24. The cast comes first so that the product is
  // computed in size_t. GL returns the bottom row first.
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // The default alignment of 4 could pad rows in other formats; 1 keeps them tightly packed.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gl::CheckErrors("read pixels");
}

}  // namespace engine::render
