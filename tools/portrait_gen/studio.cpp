/*
 * Photographs models offscreen, one at a time, and turns each rendered frame into a finished
 * picture. The constructor opens the window and lights the world; without a window ready_ stays
 * false and Shoot gives nullopt. Shoot gathers the model's points, places a camera that Frame
 * corrects, steps the world and reads the last frame. Frames are drawn at twice size_, so Halve
 * handles every picture, between KeyOut and Outline when the backdrop is transparent.
 */
#include "studio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

namespace portrait {

namespace {

using engine::Color;
using engine::Vector3;
using engine::render::Image;

// The key colour of a transparent backdrop: a green no model wears.
constexpr Color kKey{0, 1, 0, 1};

void AddLight(engine::World& world, const char* name, Vector3 euler, float intensity, Color color) {
  engine::SceneObject* o = world.CreateObject(name);
  o->GetTransform().SetEulerAngles(euler);
  auto* light = o->AddComponent<engine::render::Light>();
  light->type = engine::render::LightType::Directional;
  light->intensity = intensity;
  light->color = color;
}

// The world-space points of what the model's finest renderers draw (the coarser levels of
// detail and the hidden parts are switched off).
std::vector<Vector3> Points(engine::SceneObject& model, const std::string& hide) {
  // Hiding comes before the walk below, so the hidden part's points don't widen the framing. A
  // name that matches nothing changes nothing.
  if (!hide.empty())
    if (engine::SceneObject* hidden = model.FindDescendant(hide)) hidden->SetActive(false);
  std::vector<Vector3> points;
  for (auto* r : model.GetComponentsInChildren<engine::render::Renderer>(false)) {
    if (r->GetObject().Name().ends_with("_LOD1")) {
      r->SetEnabled(false);
      continue;
    }
    const engine::render::Mesh* mesh = r->DrawMesh();
    if (!mesh) continue;
    const engine::Matrix4 m = r->DrawMatrix();
    for (const Vector3& p : mesh->positions) points.push_back(m.MultiplyPoint(p));
  }
  return points;
}

// Moves the camera along its view and across it so the points fill `fill` of the picture's
// larger side, centred.
void Frame(engine::render::Camera& camera, const std::vector<Vector3>& points, float fill) {
  // The points must not be empty, since their count divides the depth; Shoot checks this. Each
  // move changes the perspective, and the mean depth stands in for every point, so a single pass
  // only comes close.
  engine::Transform& t = camera.GetTransform();
  for (int pass = 0; pass < 3; ++pass) {
    engine::render::CameraView view = camera.View();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, depth = 0;
    for (const Vector3& p : points) {
      const Vector3 v = view.WorldToViewportPoint(p);
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
      depth += v.z;
    }
    depth /= static_cast<float>(points.size());
    // Half the picture's height at depth 1. With x0 = 0.3 and x1 = 0.9 the middle is 0.6, and x0 +
    // x1 - 1 = 0.2 is its offset in half-widths.
    const float tanY = std::tan(view.fieldOfView * 0.5f * 0.017453292f);
    // Shift across the view so the middle of the points is the picture's middle...
    const Vector3 across = t.Right() * ((x0 + x1 - 1) * tanY * view.Aspect() * depth) +
                           t.Up() * ((y0 + y1 - 1) * tanY * depth);
    // ...and along it so their larger side takes `fill` of the picture.
    const float extent = std::max(x1 - x0, y1 - y0);
    // An extent of 0.43 with a fill of 0.86 moves the camera forward by half the depth, which
    // about doubles the model's size. An extent above fill gives a negative move, backwards.
    const Vector3 along = t.Forward() * (depth * (1 - extent / fill));
    t.SetPosition(t.Position() + across + along);
  }
}

}  // namespace

Studio::Studio(int size) : size_(size), world_(std::make_unique<engine::World>()) {
  // Must precede opening the window, because SDL chooses its video driver when it starts; the 1
  // replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = engine::window::Window::Open(
      {.width = size * 2, .height = size * 2, .offscreen = true, .rememberSettings = false, .vsync = false});
  if (!window) return;
  auto& render = world_->GetSystem<engine::render::RenderSystem>();
  render.AttachWindow(std::move(window));
  render.SetKeepFrames(true);
  engine::render::Environment& env = render.Env();
  env = {};
  env.ambientLight = {0.46f, 0.48f, 0.52f, 1};
  env.ambientGround = {0.3f, 0.28f, 0.26f, 1};
  // The key is three times as strong as the fill, whose turn of 130 degrees lies opposite the
  // key's -50, so the fill softens the shaded side.
  AddLight(*world_, "Key", {38, -50, 0}, 1.05f, {1, 0.96f, 0.9f, 1});
  AddLight(*world_, "Fill", {15, 130, 0}, 0.35f, {0.75f, 0.82f, 1, 1});
  AddLight(*world_, "Rim", {-10, 180, 0}, 0.3f, {1, 1, 1, 1});
  ready_ = true;
}

Studio::~Studio() = default;

std::optional<Image> Studio::Shoot(const std::string& path, const Shot& shot) {
  if (!ready_) return std::nullopt;
  engine::World& world = *world_;
  engine::SceneObject* model = world.Instantiate(path);
  if (!model) return std::nullopt;
  const std::vector<Vector3> points = Points(*model, shot.hide);
  const bool seen = !points.empty();
  Vector3 lo = seen ? points[0] : Vector3{}, hi = lo;
  for (const Vector3& p : points) lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
  engine::SceneObject* cameraObject = world.CreateObject("Camera");
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->clearFlags = engine::render::ClearFlags::SolidColor;
  camera->backgroundColor = shot.transparent ? kKey : shot.backdrop;
  camera->fieldOfView = 22;
  camera->nearClipPlane = 0.01f;
  std::optional<Image> out;
  if (seen) {
    const Vector3 centre = (lo + hi) * 0.5f;
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // A negative azimuth turns toward the front: -38 and 12 degrees give a direction of about
    // (0.77, 0.21, 0.60).
    const float az = shot.azimuth * 0.017453292f, el = shot.elevation * 0.017453292f;
    // The model faces +Z and its right is +X: from the right side, turned toward the front.
    const Vector3 toward{std::cos(az) * std::cos(el), std::sin(el), -std::sin(az) * std::cos(el)};
    // An extent of 2 at a fill of 0.8 needs 2.5 units across a 22 degree view, so about 6.4 units
    // of distance. Half the extent is added below because the model's near side is closer than its
    // centre.
    const float distance = extent / shot.fill / (2 * std::tan(camera->fieldOfView * 0.5f * 0.017453292f));
    cameraObject->GetTransform().SetPosition(centre + toward * (distance + extent * 0.5f));
    cameraObject->GetTransform().LookAt(centre);
    camera->farClipPlane = distance * 4 + extent * 4;
    Frame(*camera, points, shot.fill);
    world.Step(0.02f);
    Image picture = world.GetSystem<engine::render::RenderSystem>().LastFrame();
    // Keying comes first, while edge pixels are not yet blended with the key colour. The outline
    // comes last, so its width counts final pixels: 2 for a size of 256, and at least 1 for small
    // sizes.
    if (shot.transparent) picture = Outline(Halve(KeyOut(picture, kKey)), std::max(1, size_ / 96), 0.55f);
    else picture = Halve(picture);
    out = std::move(picture);
  }
  // Model and camera both go, even when nothing was seen, so the next shot starts with the lights
  // alone.
  world.Destroy(model);
  world.Destroy(cameraObject);
  world.Step(0.0f);
  return out;
}

// Alpha becomes either 0 or 255, whatever it was; soft edges appear only in Halve. Against pure
// green, a red of 20 is 0.078 away and clears, while 21 is 0.082 away and stays.
Image KeyOut(const Image& picture, Color key) {
  Image out = picture;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    const float r = out.rgba[i] / 255.0f, g = out.rgba[i + 1] / 255.0f, b = out.rgba[i + 2] / 255.0f;
    const float distance = std::sqrt((r - key.r) * (r - key.r) + (g - key.g) * (g - key.g) + (b - key.b) * (b - key.b));
    out.rgba[i + 3] = distance < 0.08f ? 0 : 255;
  }
  return out;
}

// Weighting by alpha keeps the key colour out of the edges: two opaque pixels of red 200 and two
// clear ones give red 200 with alpha 128. An odd last row or column is dropped.
Image Halve(const Image& picture) {
  Image out;
  out.width = picture.width / 2, out.height = picture.height / 2;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint8_t* p = &picture.rgba[(static_cast<size_t>(y * 2 + dy) * picture.width + x * 2 + dx) * 4];
          const float a = p[3] / 255.0f;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += a;
        }
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(sum[3] > 0 ? sum[c] / sum[3] : 0);
      o[3] = static_cast<uint8_t>(std::lround(sum[3] / 4 * 255));
    }
  return out;
}

// Reads alpha from picture and writes to out, so the rim never grows from rim already drawn.
// Opacity nearby counts less with distance; beyond width + 1 the fade is negative and the starting
// 0 wins.
Image Outline(const Image& picture, int width, float strength) {
  Image out = picture;
  const int w = picture.width, h = picture.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float near = 0;
      for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          const float fade = 1 - std::sqrt(float(dx * dx + dy * dy)) / (width + 1);
          near = std::max(near, picture.rgba[(static_cast<size_t>(sy) * w + sx) * 4 + 3] / 255.0f * fade);
        }
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
      // The rim is black and lies under the pixel, so an opaque pixel gets none. A clear pixel
      // right beside an opaque one, with width 2 and strength 0.55, gets 0.667 * 0.55, about 0.37.
      const float a = o[3] / 255.0f, rim = near * strength * (1 - a);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(o[c] * a / std::max(a + rim, 1e-4f) + 0.5f);
      o[3] = static_cast<uint8_t>(std::min(255.0f, (a + rim) * 255));
    }
  return out;
}

}  // namespace portrait
