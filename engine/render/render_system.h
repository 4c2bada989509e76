#pragma once
// The render system: draws the world's cameras once per frame in the Render phase, when a
// window (or offscreen target) is attached. Without one it only keeps the lists of cameras,
// lights and renderers, so camera maths and Camera::Main() work headless.
//
// Frame: cameras with a target texture draw first (screen-sized targets take the window's
// size), then the screen's cameras, each group by depth. For each camera: the shadow map (see
// environment.h), clear (by its clear flags, inside its viewport), opaque renderers, instanced
// copies (MeshInstances), the sky (when the camera clears to it and the environment's sky is
// on), then transparent renderers back to front, particles, trails, then the frame's immediate
// lines, then its post effects, then the hooks drawn at the camera's depth (camera canvases).
// After all cameras the overlay hooks draw (screen-space UI), then the frame is shown. A screen
// camera whose viewport a later screen camera covers and clears in colour is not drawn at all
// (its picture would be cleared away), and does not count in the frame's stats.
//
// Renderers are culled by their camera's culling mask, their LOD group's level and the view
// frustum, and opaque fogged ones wholly past the fog's end when the camera clears to the
// fog's colour or to the sky (they would draw in exactly the colour behind them). The first four
// lights by intensity light the scene.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/environment.h"
#include "engine/render/image.h"
#include "engine/render/rect.h"

namespace engine::window {
class Window;
}

namespace engine::render {

class Camera;
class Light;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class MeshInstances;
class Painter;
class Material;
struct PassLighting;
struct CameraView;

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  long triangles = 0;        // drawn for cameras (shadow maps not counted)
  long shadowTriangles = 0;  // drawn into shadow maps
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  void OnPhase(Phase phase) override;
  void OnSceneLoaded(Scene& scene) override;
  // Writes a screenshot still owed (see RequestScreenshot).
  void OnApplicationQuit() override;

  // Takes the window to draw into (null detaches and closes it).
  void AttachWindow(std::unique_ptr<window::Window> window);
  window::Window* GetWindow() const { return window_.get(); }
  bool CanDraw() const { return window_ != nullptr; }

  Environment& Env() { return environment_; }

  // Writes frame number `frame` (1 = the first frame drawn after this call) to file as PNG;
  // with frame 0, or when the run ends before that frame, the last frame drawn before the end
  // (drawn once more at the quit, as the world stands: it has not moved since).
  void RequestScreenshot(std::filesystem::path file, long frame);
  // Keeps a copy of every frame drawn (for tests); LastFrame() is the latest.
  void SetKeepFrames(bool keep) { keepFrames_ = keep; }
  const Image& LastFrame() const { return lastFrame_; }
  // Waits for the GPU to finish each frame before showing it (benchmarks: the frame time then
  // includes the drawing itself, not only its submission).
  void SetFinishEachFrame(bool finish) { finishEachFrame_ = finish; }
  long FramesDrawn() const { return framesDrawn_; }
  // What the last drawn frame cost: cameras, draw calls (meshes, particle systems, trails and
  // line batches, each one call) and triangles of meshes.
  const FrameStats& Stats() const { return stats_; }

  // Drawing hooks for the UI: called with a GL context current and the target bound.
  // Camera hooks run after each camera's pass (its canvases); overlay hooks after all cameras.
  using CameraHook = std::function<void(Camera&)>;
  using OverlayHook = std::function<void(int width, int height)>;
  int AddCameraHook(CameraHook hook);
  int AddOverlayHook(OverlayHook hook);
  void RemoveHook(int id);

  // ---- registration, by the components themselves ----
  void Add(Camera* c);
  void Add(Light* l);
  void Add(Renderer* r);
  void Add(ParticleSystem* p);
  void Add(TrailRenderer* t);
  void Add(MeshInstances* m);
  void Remove(Camera* c);
  void Remove(Light* l);
  void Remove(Renderer* r);
  void Remove(ParticleSystem* p);
  void Remove(TrailRenderer* t);
  void Remove(MeshInstances* m);

  // Lines for this frame (render::DrawLines).
  void AddLines(std::vector<Vector3> points, std::vector<Color> colors, std::shared_ptr<Material> material);

  // Active and enabled ones, cameras by depth (ties in order of enabling).
  std::vector<Camera*> Cameras() const;
  std::vector<Light*> Lights() const;
  std::vector<Renderer*> Renderers() const;
  std::vector<ParticleSystem*> ParticleSystems() const;
  std::vector<TrailRenderer*> Trails() const;

 private:
  void DrawFrame();
  static bool CoveredByLaterCamera(const std::vector<Camera*>& cameras, size_t index);
  void DrawCamera(Camera& camera, const PassLighting& lighting);
  void DrawScene(Camera& camera, const CameraView& view, const PassLighting& lighting);
  // Fills the lighting's shadow fields after drawing the camera's shadow map.
  void DrawShadows(const Camera& camera, const CameraView& view, PassLighting& lighting);
  void DrawInstances(const Camera& camera, const CameraView& view);
  // The distance past which fog hides opaque objects from this camera; negative: never.
  float FogHidesBeyond(const Camera& camera) const;
  void ApplyEffects(Camera& camera, unsigned sceneTexture, unsigned framebuffer, const Rect& viewport);
  void SimulateParticles();
  void SimulateTrails();
  void DrawEffects(Camera& camera, const CameraView& view);
  PassLighting GatherLights() const;

  struct LineBatch {
    std::vector<Vector3> points;
    std::vector<Color> colors;
    std::shared_ptr<Material> material;
  };
  std::vector<LineBatch> lines_;

  World& world_;
  std::unique_ptr<window::Window> window_;
  std::unique_ptr<Painter> painter_;
  Environment environment_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<ParticleSystem>> particles_;
  std::vector<Ref<TrailRenderer>> trails_;
  std::vector<Ref<MeshInstances>> instances_;
  std::vector<std::pair<int, CameraHook>> cameraHooks_;
  std::vector<std::pair<int, OverlayHook>> overlayHooks_;
  int nextHook_ = 1;
  std::filesystem::path screenshotFile_;
  long screenshotFrame_ = -1;
  bool keepFrames_ = false;
  bool finishEachFrame_ = false;
  Image lastFrame_;
  long framesDrawn_ = 0;
  FrameStats stats_;
};

}  // namespace engine::render
