#pragma once
// A camera: draws the objects on the layers of its culling mask, as seen looking along +Z of
// its object, into its viewport rectangle of the screen or into its target texture.
// Cameras draw in order of depth (lowest first); a later camera draws over earlier ones
// (clear flags Depth keeps their colours, Nothing keeps even their depth).
//
// Content: {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
// "depth": 0, "cullingMask": -1, "clearFlags": 1, "backgroundColor": [r,g,b,a],
// "rect": [0, 0, 1, 1], "targetTexture": "RenderTextures/WeaponDisplay"}. The object tagged
// "MainCamera" gives Camera::Main(). A copy (Instantiate) draws into the same target texture.
//
// The maths (ScreenPointToRay and the rest, see camera_math.h) needs no GPU: without a
// window the screen is engine::screen's default size.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera_math.h"
#include "engine/render/texture.h"

namespace engine::render {

enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int cullingMask = -1;  // bit n draws layer n; 0 draws nothing
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};  // normalised viewport
  // When set, the camera draws into it instead of the screen (a render texture asset by path
  // in content, see texture.h).
  std::shared_ptr<RenderTexture> targetTexture;

  static void Describe(FieldList<Camera>& f);

  // The first active, enabled camera of the current world on an object tagged "MainCamera";
  // null when there is none.
  static Camera* Main();
  // Every active, enabled camera of the current world, by depth.
  static std::vector<Camera*> AllCameras();

  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }
  // The size of the target (target texture or screen) and the camera's part of it.
  int TargetWidth() const;
  int TargetHeight() const;
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  CameraView View() const;
  Ray ScreenPointToRay(Vector3 screen) const { return View().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(Vector3 viewport) const { return View().ViewportPointToRay(viewport); }
  Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
  Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
  Vector3 ViewportToWorldPoint(Vector3 viewport) const { return View().ViewportToWorldPoint(viewport); }
  Vector3 ScreenToViewportPoint(Vector3 screen) const { return View().ScreenToViewportPoint(screen); }
  Vector3 ViewportToScreenPoint(Vector3 viewport) const { return View().ViewportToScreenPoint(viewport); }

  void OnEnable() override;
  void OnDisable() override;
};

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

// A light: directional lights shine along +Z of their object; point (and spot, drawn as
// point) lights fade to nothing at range metres. Up to four lights are used, brightest first.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;

  static void Describe(FieldList<Light>& f);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
