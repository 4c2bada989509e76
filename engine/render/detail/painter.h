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
  Color ambientGround;
  Fog fog;
  Sky sky;
  int sunLight = -1;  // the brightest directional light (the sun and the shadow caster), or -1
  int shadowLight = -1;  // the light the pass's shadow map is for, or -1
  Matrix4 shadowLookup;
  float shadowTexel = 0;    // in map coordinates
  float shadowStrength = 0;
  float shadowOffset = 0;   // metres along the normal, against acne
  float time = 0;           // seconds, for wind and drifting clouds
  Vector3 SunDirection() const;  // toward the sun (up when there is none)
  Color SunColor() const;
};

class MeshInstances;

// The texture unit the shadow map stays bound to (materials use the units from 0 up).
constexpr int kShadowUnit = 15;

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

  // ---- shadows, instances and the sky (painter_world.cpp) ----
  // Binds the shadow map (made or resized to size x size) as the target and clears it.
  void BeginShadowPass(int size, const Matrix4& lightViewProjection);
  void DrawDepth(const Mesh& mesh, const Matrix4& model);
  // Back to the camera's target; the map is then sampled by the lit shaders.
  void EndShadowPass();
  // All copies of one cell, placed in the world by model (placement: its transform version).
  int DrawInstances(const Mesh& mesh, const MeshInstances& owner, size_t cell, const Matrix4& model,
                    uint64_t placement, const Material& material);
  // The sky behind what is drawn (depth 1 where nothing is).
  void DrawSky(const CameraView& view, const PassLighting& lighting);

 private:
  void ApplyState(const RenderState& state);
  void UsePass(const Shader& shader);
  void BindMaterial(const Shader& shader, const Material& material);
  void UploadMesh(const Mesh& mesh);
  // Attributes 0 to 4 from the bound vertex buffer (the interleaved mesh layout).
  static void SetVertexLayout();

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
  // shadows and the sky
  void BindShadowMap();
  gl::GpuName shadowTexture_, shadowFramebuffer_;
  int shadowSize_ = 0;
  std::unique_ptr<Shader> depthShader_, skyShader_;
};

}  // namespace engine::render
