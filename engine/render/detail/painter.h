#pragma once
// The GL side of drawing a frame: mesh upload, material binding, camera and light uniforms,
// render state, full-screen passes. Used by the render system only, with the context current.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_effect.h"
#include "engine/render/texture.h"

namespace engine::render {

// What every lit shader needs for one camera pass.
struct PassLighting {
  int lightCount = 0;
  float lightVector[4][4] = {};
  float lightColor[4][3] = {};
  float lightRange[4] = {};
  Color ambient;
  Fog fog;
};

class Painter {
 public:
  Painter();
  ~Painter();

  // Binds the framebuffer (0: the window) and sets the viewport to the rect (pixels).
  void BindTarget(unsigned framebuffer, const Rect& viewport);
  // Clears colour and/or depth inside the current viewport.
  void Clear(bool color, Color value, bool depth);
  // Starts a camera pass: the uniforms each program gets once. The GL state is the painter's
  // again (depth test on, blend and culling as the next material sets them): the UI hooks
  // drawn between passes leave state of their own.
  void BeginPass(const CameraView& view, const PassLighting& lighting);
  // Draws the mesh placed by model; returns the triangles drawn.
  int Draw(const Mesh& mesh, const Matrix4& model, const Material& material);
  // Draws a triangle or line list made this frame (positions, colours), world space.
  void DrawImmediate(const std::vector<Vector3>& positions, const std::vector<Color>& colors,
                     const std::vector<Vector2>& uvs, const Material& material, bool lines);
  // Runs a full-screen fragment program over source into the bound target.
  void FullscreenPass(const std::string& key, const char* fragmentSource, unsigned sourceTexture,
                      const std::vector<EffectParam>& uniforms);
  // A render texture of at least the size, from a small pool, for post effects.
  RenderTexture& Scratch(int index, int width, int height);
  // Copies the region of one framebuffer into the whole of a render texture.
  void Copy(unsigned fromFramebuffer, const Rect& region, RenderTexture& to);
  void ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

 private:
  void ApplyState(const RenderState& state);
  void UsePass(const Shader& shader);
  void BindMaterial(const Shader& shader, const Material& material);
  void UploadMesh(const Mesh& mesh);

  CameraView view_;
  Matrix4 viewProj_;
  PassLighting lighting_;
  uint64_t pass_ = 0;
  std::unordered_map<unsigned, uint64_t> programPass_;  // program -> pass its uniforms are for
  unsigned currentProgram_ = 0;
  const Material* currentMaterial_ = nullptr;
  int stateKey_ = -1;
  Mesh immediate_;
  std::unordered_map<std::string, std::unique_ptr<Shader>> fullscreen_;
  unsigned quadVao_ = 0, quadVbo_ = 0;
  std::vector<std::unique_ptr<RenderTexture>> scratch_;
};

}  // namespace engine::render
