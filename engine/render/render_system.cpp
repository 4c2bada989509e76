/*
 * Keeps lists of the scene's render components and turns them into a picture each frame. OnPhase
 * drives the work: particles step in the animation phase, trails step and DrawFrame runs in the
 * render phase, and queued lines are dropped at the frame's end. DrawFrame gathers the lights
 * once, then lets each camera that is not covered draw its shadows, scene, post effects and hooks,
 * and runs the overlay hooks last. The lists hold references that can go dead, so they are checked
 * before use. Drawing needs both window_ and painter_, which are set and cleared together.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/painter.h"
#include "engine/render/lines.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/trail_renderer.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace engine::render {

namespace {

// Sweeps out references that have gone dead along with the item itself; an item listed twice loses
// both entries.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

// Filters anew on each call, so a component that is switched off or destroyed drops out without a
// Remove. The result is a snapshot of raw pointers, to be used at once and not stored.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (const Ref<T>& r : list)
    if (T* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
  return out;
}

// The six planes of the view frustum, for sphere tests: inside when dot(n, p) + d >= -r|n|.
struct Frustum {
  float planes[6][4];
  explicit Frustum(const Matrix4& vp) {
    auto row = [&](int i, int c) { return vp.m[c * 4 + i]; };
    // Each plane is the matrix's last row plus or minus one of the first three, which is the clip
    // test -w <= x, y, z <= w written out. For p = 3, axis is 1 and sign is -1, so row 3 minus row
    // 1 gives the upper edge.
    for (int p = 0; p < 6; ++p) {
      int axis = p / 2;
      float sign = (p % 2) ? -1.0f : 1.0f;
      for (int c = 0; c < 4; ++c) planes[p][c] = row(3, c) + sign * row(axis, c);
    }
  }
  bool Sees(Vector3 c, float r) const {
    for (const auto& p : planes) {
      // The planes are not normalised, so the radius is scaled by the normal's length instead. The
      // test errs toward drawing: a sphere near a corner can pass all six planes and still lie
      // outside.
      float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r * len) return false;
    }
    return true;
  }
};

// Bounding spheres must grow by the largest axis to keep covering an unevenly scaled object:
// scales of (1, 3, 2) give 3. Measuring the columns' lengths leaves rotation out of the result.
float MaxScale(const Matrix4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.m[c] * m.m[c] + m.m[c + 1] * m.m[c + 1] + m.m[c + 2] * m.m[c + 2]);
  };
  return std::max({len(0), len(4), len(8)});
}

const Material& DefaultMaterial() {
  static const Material white(Shader::Find("Lit"), "default");
  return white;
}

const Material& ParticleMaterial() {
  static const Material particles(Shader::Find("Particles"), "particles");
  return particles;
}

const std::shared_ptr<Material>& LineMaterial() {
  static const std::shared_ptr<Material> lines =
      std::make_shared<Material>(Shader::Find("Transparent"), "lines");
  return lines;
}

}  // namespace

ENGINE_REGISTER_SCENE_SYSTEM(RenderSystem);

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() {
  // The painter goes first, while the window it draws to still exists; AttachWindow keeps the same
  // order.
  painter_.reset();
  window_.reset();
}

void RenderSystem::AttachWindow(std::unique_ptr<window::Window> window) {
  painter_.reset();
  window_ = std::move(window);
  if (window_) painter_ = std::make_unique<Painter>();
}

void RenderSystem::OnSceneLoaded(Scene& scene) {
  environment_ = Environment::FromJson(scene.Environment(), "scene " + scene.Name());
}

void RenderSystem::RequestScreenshot(std::filesystem::path file, long frame) {
  screenshotFile_ = std::move(file);
  // Counted from now: after 10 drawn frames, a request for 1 targets number 11, the next one. Zero
  // or less stores -1, which matches no drawn frame, so the file waits for OnApplicationQuit.
  screenshotFrame_ = frame > 0 ? framesDrawn_ + frame : -1;
}

void RenderSystem::OnApplicationQuit() {
  // A file name still set means the shot was not taken, because no frame was named or the run
  // ended before it. One more frame is drawn to take it.
  if (screenshotFile_.empty() || !window_) return;
  screenshotFrame_ = framesDrawn_ + 1;
  DrawFrame();
}

int RenderSystem::AddCameraHook(CameraHook hook) {
  // Both kinds of hook take ids from one counter, so an id names a single hook and RemoveHook can
  // search both lists.
  cameraHooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

int RenderSystem::AddOverlayHook(OverlayHook hook) {
  overlayHooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void RenderSystem::RemoveHook(int id) {
  std::erase_if(cameraHooks_, [id](const auto& h) { return h.first == id; });
  std::erase_if(overlayHooks_, [id](const auto& h) { return h.first == id; });
}

void RenderSystem::Add(Camera* c) { cameras_.emplace_back(c); }
void RenderSystem::Add(Light* l) { lights_.emplace_back(l); }
void RenderSystem::Add(Renderer* r) { renderers_.emplace_back(r); }
void RenderSystem::Add(ParticleSystem* p) { particles_.emplace_back(p); }
void RenderSystem::Add(TrailRenderer* t) { trails_.emplace_back(t); }
void RenderSystem::Add(MeshInstances* m) { instances_.emplace_back(m); }
void RenderSystem::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void RenderSystem::Remove(Light* l) { RemoveFrom(lights_, l); }
void RenderSystem::Remove(Renderer* r) { RemoveFrom(renderers_, r); }
void RenderSystem::Remove(ParticleSystem* p) { RemoveFrom(particles_, p); }
void RenderSystem::Remove(TrailRenderer* t) { RemoveFrom(trails_, t); }
void RenderSystem::Remove(MeshInstances* m) { RemoveFrom(instances_, m); }

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> out = Live(cameras_);
  // Lower depth is drawn first and ends up beneath. Cameras of equal depth keep the order in which
  // they were added.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

std::vector<Light*> RenderSystem::Lights() const { return Live(lights_); }
std::vector<Renderer*> RenderSystem::Renderers() const { return Live(renderers_); }
std::vector<ParticleSystem*> RenderSystem::ParticleSystems() const { return Live(particles_); }
std::vector<TrailRenderer*> RenderSystem::Trails() const { return Live(trails_); }

void RenderSystem::AddLines(std::vector<Vector3> points, std::vector<Color> colors,
                            std::shared_ptr<Material> material) {
  // A null material is replaced here, so DrawEffects can dereference a batch's material unchecked.
  lines_.push_back({std::move(points), std::move(colors), material ? std::move(material) : LineMaterial()});
}

void RenderSystem::OnPhase(Phase phase) {
  if (phase == Phase::Animation) SimulateParticles();
  if (phase == Phase::Render) SimulateTrails();
  if (phase == Phase::Render && window_) DrawFrame();
  // Lines stay for the whole frame because several cameras may draw them. Clearing them here, not
  // in DrawFrame, also keeps them from piling up when there is no window.
  if (phase == Phase::FrameEnd) lines_.clear();
}

void RenderSystem::SimulateParticles() {
  const float dt = world_.Time().delta;
  for (ParticleSystem* p : ParticleSystems()) p->Simulate(dt);
}

// Trails sample their objects here, after LateUpdate, so every move of the frame is in them.
void RenderSystem::SimulateTrails() {
  const float dt = world_.Time().delta;
  for (TrailRenderer* t : Trails()) t->Simulate(dt);
}

PassLighting RenderSystem::GatherLights() const {
  std::vector<Light*> lights = Lights();
  // Strongest first, because the loop below stops at four: intensities 3, 2, 1, 1, 0.5 lose the
  // last. Equal lights keep their order, so the choice is steady from frame to frame.
  std::stable_sort(lights.begin(), lights.end(),
                   [](Light* a, Light* b) { return a->intensity > b->intensity; });
  PassLighting out;
  out.ambient = environment_.ambientLight;
  out.ambientGround = environment_.ambientGround;
  out.fog = environment_.fog;
  out.sky = environment_.sky;
  out.time = static_cast<float>(world_.Time().unscaledTime);
  for (Light* l : lights) {
    if (out.lightCount == 4) break;
    const int i = out.lightCount++;
    // The lights are sorted, so this picks the brightest directional one. If none is among the
    // first four, sunLight stays negative and DrawShadows returns early.
    if (out.sunLight < 0 && l->type == LightType::Directional) out.sunLight = i;
    const Transform& t = l->GetTransform();
    Vector3 v = l->type == LightType::Directional ? t.Forward() : t.Position();
    out.lightVector[i][0] = v.x, out.lightVector[i][1] = v.y, out.lightVector[i][2] = v.z;
    // Tells the two meanings of the vector apart: 0 for a direction, 1 for a position.
    out.lightVector[i][3] = l->type == LightType::Directional ? 0.0f : 1.0f;
    const float k = std::max(0.0f, l->intensity);
    out.lightColor[i][0] = l->color.r * k, out.lightColor[i][1] = l->color.g * k,
    out.lightColor[i][2] = l->color.b * k;
    out.lightRange[i] = l->range;
  }
  return out;
}

void RenderSystem::DrawFrame() {
  stats_ = {};
  const int width = window_->PixelWidth(), height = window_->PixelHeight();
  painter_->BindTarget(0, {0, 0, static_cast<float>(width), static_cast<float>(height)});
  painter_->Clear(true, Color::Black(), true);
  std::vector<Camera*> cameras = Cameras();
  // Cameras drawing into textures first, so screen cameras and UI show this frame's pictures.
  std::stable_partition(cameras.begin(), cameras.end(),
                        [](Camera* c) { return c->targetTexture != nullptr; });
  // Resized ahead of the drawing loop, so a camera does not draw into a texture of the previous
  // size.
  for (Camera* camera : cameras)
    if (camera->targetTexture && camera->targetTexture->FollowsScreen())
      camera->targetTexture->Resize(width, height);
  // Gathered once for all cameras. DrawCamera works on a copy, because each camera adds its own
  // shadow data.
  const PassLighting lighting = GatherLights();
  for (size_t i = 0; i < cameras.size(); ++i)
    if (!CoveredByLaterCamera(cameras, i)) DrawCamera(*cameras[i], lighting);
  painter_->BindTarget(0, {0, 0, static_cast<float>(width), static_cast<float>(height)});
  for (auto& [id, hook] : overlayHooks_) hook(width, height);
  gl::CheckErrors("frame");
  if (finishEachFrame_) glFinish();
  ++framesDrawn_;
  const bool screenshot = framesDrawn_ == screenshotFrame_;
  // Read after the overlays, so the picture includes them, and before Present, since an OpenGL
  // back buffer need not keep its contents once it is swapped.
  if (keepFrames_ || screenshot) {
    lastFrame_.width = width, lastFrame_.height = height;
    painter_->ReadPixels(width, height, lastFrame_.rgba);
  }
  if (screenshot) {
    if (WritePng(lastFrame_, screenshotFile_))
      log::Info("render: screenshot written (" + screenshotFile_.string() + ")");
    screenshotFile_.clear();
  }
  window_->Present();
}

// A screen camera whose whole picture a later one clears away draws nothing anyone sees:
// the rifle's scope over the gun camera, the bullet's follow camera over both. Skipping it
// halves a scoped frame's cost on a software rasteriser.
bool RenderSystem::CoveredByLaterCamera(const std::vector<Camera*>& cameras, size_t index) {
  // Later cameras are tested one at a time: two that each clear half the screen do not count as
  // cover. A covered camera is skipped whole, so its shadows, post effects and camera hooks do not
  // run either.
  const Camera& camera = *cameras[index];
  if (camera.targetTexture) return false;
  const Rect mine = camera.PixelRect();
  for (size_t later = index + 1; later < cameras.size(); ++later) {
    const Camera& over = *cameras[later];
    const bool clearsColor = over.clearFlags == ClearFlags::Skybox || over.clearFlags == ClearFlags::SolidColor;
    if (over.targetTexture || !clearsColor) continue;
    const Rect r = over.PixelRect();
    // A rectangle under one pixel is ruled out because DrawCamera returns before clearing it. For
    // mine at (0, 0, 800, 600), a later (0, 0, 400, 600) fails on 400 >= 800.
    if (r.width >= 1 && r.height >= 1 && r.x <= mine.x && r.y <= mine.y && r.x + r.width >= mine.x + mine.width &&
        r.y + r.height >= mine.y + mine.height)
      return true;
  }
  return false;
}

void RenderSystem::DrawCamera(Camera& camera, const PassLighting& lighting) {
  ++stats_.cameras;
  const Rect viewport = camera.PixelRect();
  if (viewport.width < 1 || viewport.height < 1) return;
  CameraView view = camera.View();
  view.pixelRect = {0, 0, viewport.width, viewport.height};
  PassLighting pass = lighting;
  // Comes before the target is bound and before BeginPass receives pass, whose shadow fields it
  // fills in.
  if (camera.cullingMask != 0) DrawShadows(camera, view, pass);
  const unsigned framebuffer = camera.targetTexture ? camera.targetTexture->Framebuffer() : 0;
  // 0 is also the window's framebuffer, so a texture that has none must stop the draw here;
  // otherwise its camera would paint over the screen.
  if (camera.targetTexture && !framebuffer) return;
  std::vector<PostEffect*> effects;
  for (PostEffect* e : camera.GetObject().GetComponents<PostEffect>())
    if (e->Enabled()) effects.push_back(e);
  // With effects, the scene goes into a scratch texture first and the effects write the target.
  RenderTexture* scratch = nullptr;
  Rect drawRect = viewport;
  if (effects.empty()) {
    painter_->BindTarget(framebuffer, viewport);
  } else {
    // Slot 0 holds the scene; ApplyEffects writes to slots 1 and 2.
    scratch = &painter_->Scratch(0, static_cast<int>(viewport.width), static_cast<int>(viewport.height));
    drawRect = {0, 0, static_cast<float>(scratch->Width()), static_cast<float>(scratch->Height())};
    painter_->BindTarget(scratch->Framebuffer(), drawRect);
  }
  const bool clearColor =
      camera.clearFlags == ClearFlags::Skybox || camera.clearFlags == ClearFlags::SolidColor;
  const Color sky = environment_.sky.enabled ? environment_.sky.horizon : environment_.skyColor;
  // With the sky enabled, the horizon colour is a base that DrawScene paints the sky over. A
  // camera whose cullingMask is 0 skips DrawScene and keeps the plain colour.
  Color background = camera.clearFlags == ClearFlags::Skybox ? sky : camera.backgroundColor;
  // A camera that keeps what lies under it hands that picture to its effects too.
  if (scratch && !clearColor) painter_->Copy(framebuffer, viewport, *scratch);
  // The scratch texture's depth is not the target's: it always starts clear.
  painter_->Clear(clearColor, background, camera.clearFlags != ClearFlags::Nothing || scratch);
  painter_->BeginPass(view, pass);
  if (camera.cullingMask != 0) DrawScene(camera, view, pass);
  if (scratch) ApplyEffects(camera, scratch->GpuTexture(), framebuffer, viewport);
  // Bound again for the hooks, which draw onto the finished picture, effects included.
  painter_->BindTarget(framebuffer, viewport);
  for (auto& [id, hook] : cameraHooks_) hook(camera);
}

// Past the fog's end a surface takes the fog colour; when the camera clears to that same
// colour, an opaque object wholly past it leaves the picture as it is and need not be drawn.
float RenderSystem::FogHidesBeyond(const Camera& camera) const {
  const Fog& fog = environment_.fog;
  if (!fog.enabled || camera.clearFlags != ClearFlags::Skybox) return -1;
  if (environment_.sky.enabled) return std::max(fog.end, 0.0f);  // fog takes the sky's own colour
  const Color sky = environment_.skyColor;
  // Half a step of an 8-bit channel: 0.500 and 0.501 count as the same colour, 0.500 and 0.503 do
  // not.
  const float kStep = 0.5f / 255;
  if (std::abs(sky.r - fog.color.r) > kStep || std::abs(sky.g - fog.color.g) > kStep ||
      std::abs(sky.b - fog.color.b) > kStep)
    return -1;
  // Clamped at zero, as a negative end could be taken for the -1 that means nothing is hidden.
  return std::max(fog.end, 0.0f);
}

void RenderSystem::DrawShadows(const Camera& camera, const CameraView& view, PassLighting& lighting) {
  const Shadows& settings = environment_.shadows;
  if (!settings.enabled || lighting.sunLight < 0) return;
  const float* v = lighting.lightVector[lighting.sunLight];
  const ShadowFit fit = FitShadow(view, {v[0], v[1], v[2]}, settings.distance, settings.resolution);
  const Frustum frustum(fit.viewProjection);
  painter_->BeginShadowPass(settings.resolution, fit.viewProjection);
  for (Renderer* r : Renderers()) {
    const int layer = r->GetObject().Layer();
    // A caster needs a layer that this camera draws and that has its bit set in casterMask: layer
    // 3 needs the bit of value 8.
    if (!r->castShadows || !camera.DrawsLayer(layer) || !((settings.casterMask >> layer) & 1)) continue;
    const Material* material = r->GetSharedMaterial().get();
    if (material && !material->GetShader()->Effective().State().castsShadows) continue;
    if (material && material->GetShader()->Effective().State().transparent()) continue;
    if (!r->LodShows(view)) continue;
    const Mesh* mesh = r->DrawMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Matrix4 model = r->DrawMatrix();
    const Bounds b = mesh->GetBounds();
    // Culled against the light's volume, not the camera's, so an object outside the picture can
    // still throw its shadow into it.
    if (!frustum.Sees(model.MultiplyPoint(b.center), b.radius * MaxScale(model))) continue;
    painter_->DrawDepth(*mesh, model);
    stats_.shadowTriangles += mesh->TriangleCount();
  }
  painter_->EndShadowPass();
  lighting.shadowLight = lighting.sunLight;
  lighting.shadowLookup = fit.lookup;
  lighting.shadowTexel = 1.0f / static_cast<float>(settings.resolution);
  lighting.shadowStrength = std::clamp(settings.strength, 0.0f, 1.0f);
  // Tied to the texel's size, so a coarser map gets a larger offset: a texel of 0.02 gives 0.03.
  lighting.shadowOffset = fit.texel * 1.5f;
}

void RenderSystem::DrawInstances(const Camera& camera, const CameraView& view) {
  const Frustum frustum(view.ViewProjection());
  for (const Ref<MeshInstances>& ref : instances_) {
    MeshInstances* m = ref.Get();
    if (!m || !m->IsActiveAndEnabled() || !m->mesh || !m->material || !camera.DrawsLayer(m->GetObject().Layer()))
      continue;
    const Transform& t = m->GetTransform();
    const Matrix4& model = t.LocalToWorld();
    const float scale = MaxScale(model);
    std::vector<std::pair<float, size_t>> seen;  // nearest cells first, as for opaque things
    for (size_t c = 0; c < m->Cells().size(); ++c) {
      const MeshInstances::Cell& cell = m->Cells()[c];
      const Vector3 center = model.MultiplyPoint(cell.center);
      const float radius = cell.radius * scale, distance = (center - view.position).Magnitude();
      // Distance counts to the near side of the cell's sphere: with drawDistance 100, a cell
      // centred 120 away with radius 30 counts as 90 and is kept.
      if (distance - radius > m->drawDistance || !frustum.Sees(center, radius)) continue;
      seen.emplace_back(distance, c);
    }
    std::sort(seen.begin(), seen.end());
    for (const auto& [distance, c] : seen) {
      stats_.triangles += painter_->DrawInstances(*m->mesh, *m, c, model, t.Version(), *m->material);
      ++stats_.drawCalls;
    }
  }
}

void RenderSystem::DrawScene(Camera& camera, const CameraView& view, const PassLighting& lighting) {
  const Frustum frustum(view.ViewProjection());
  const float fogWall = FogHidesBeyond(camera);
  struct Item {
    const Mesh* mesh;
    Matrix4 model;
    const Material* material;
    float distance;
  };
  std::vector<Item> opaque, transparent;
  for (Renderer* r : Renderers()) {
    if (!camera.DrawsLayer(r->GetObject().Layer()) || !r->LodShows(view)) continue;
    const Mesh* mesh = r->DrawMesh();
    if (!mesh || mesh->indices.empty()) continue;
    Matrix4 model = r->DrawMatrix();
    Bounds b = mesh->GetBounds();
    Vector3 center = model.MultiplyPoint(b.center);
    const float radius = b.radius * MaxScale(model);
    if (!frustum.Sees(center, radius)) continue;
    const Material* material = r->GetSharedMaterial() ? r->GetSharedMaterial().get() : &DefaultMaterial();
    const Shader& shader = material->GetShader()->Effective();
    const float distance = (center - view.position).Magnitude();
    // Measured to the near side: with the fog ending at 100 and a radius of 10, a centre at 112 is
    // dropped and one at 108 is kept. Shaders that ignore fog are exempt because they would still
    // show.
    if (fogWall >= 0 && distance - radius > fogWall && shader.Fogged() && !shader.State().transparent())
      continue;
    Item item{mesh, model, material, distance};
    (shader.State().transparent() ? transparent : opaque).push_back(item);
  }
  // Nearest first: what is drawn early hides what lies behind it from the fragment work, which
  // on a software rasteriser costs far more than switching materials.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.material < b.material;
  });
  // Farthest first, because blending needs what lies behind to be in the picture already. The
  // centre of the bounds decides, so each object is sorted as a whole.
  std::sort(transparent.begin(), transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  auto draw = [&](const Item& i) {
    stats_.triangles += painter_->Draw(*i.mesh, i.model, *i.material);
    ++stats_.drawCalls;
  };
  for (const Item& i : opaque) draw(i);
  // Instances join the opaque things; the sky follows, and transparent items and effects come last
  // so that they blend over it.
  DrawInstances(camera, view);
  if (camera.clearFlags == ClearFlags::Skybox && environment_.sky.enabled) {
    painter_->DrawSky(view, lighting);
    ++stats_.drawCalls;
  }
  for (const Item& i : transparent) draw(i);
  DrawEffects(camera, view);
}

void RenderSystem::DrawEffects(Camera& camera, const CameraView& view) {
  // Particles: camera-facing quads, built in world space.
  const Vector3 right = view.rotation * Vector3::Right(), up = view.rotation * Vector3::Up();
  for (ParticleSystem* ps : ParticleSystems()) {
    if (ps->Particles().empty() || !camera.DrawsLayer(ps->GetObject().Layer())) continue;
    const Matrix4& m = ps->GetTransform().LocalToWorld();
    const float scale = MaxScale(m);
    std::vector<Vector3> pos;
    std::vector<Color> col;
    std::vector<Vector2> uv;
    for (const auto& p : ps->Particles()) {
      const Vector3 c = m.MultiplyPoint(p.position);
      const float half = p.size * scale * 0.5f, a = p.rotation * 0.017453292f;
      // du and dv are the quad's half edges, turned in the view plane by a. At 90 degrees du
      // points along up and dv along minus right, so they stay at right angles.
      const Vector3 du = (right * std::cos(a) + up * std::sin(a)) * half;
      const Vector3 dv = (up * std::cos(a) - right * std::sin(a)) * half;
      const Vector3 corner[4] = {c - du - dv, c + du - dv, c + du + dv, c - du + dv};
      const Vector2 cuv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      Color tint = p.color;
      // Fades linearly over the particle's life: age 1 of lifetime 4 leaves 0.75 of the alpha.
      tint.a *= 1 - p.age / p.lifetime;
      for (int k : {0, 1, 2, 0, 2, 3}) pos.push_back(corner[k]), col.push_back(tint), uv.push_back(cuv[k]);
    }
    painter_->DrawImmediate(pos, col, uv, ps->material ? *ps->material : ParticleMaterial(), false);
    ++stats_.drawCalls;
  }
  for (TrailRenderer* trail : Trails()) {
    if (!camera.DrawsLayer(trail->GetObject().Layer())) continue;
    std::vector<Vector3> pos;
    std::vector<Color> col;
    std::vector<Vector2> uv;
    // The ribbon depends on the eye's position, so it is built again for each camera.
    trail->BuildRibbon(view.position, pos, col, uv);
    if (pos.empty()) continue;
    painter_->DrawImmediate(pos, col, uv, trail->material ? *trail->material : ParticleMaterial(), false);
    ++stats_.drawCalls;
  }
  // Lines carry no layer, so each camera that reaches DrawScene draws them.
  for (const LineBatch& batch : lines_) {
    painter_->DrawImmediate(batch.points, batch.colors, {}, *batch.material, true);
    ++stats_.drawCalls;
  }
}

// Chains the enabled effects, each reading what the one before it wrote. DrawCamera calls it when
// at least one is enabled; with none, the scene would stay in the scratch texture.
void RenderSystem::ApplyEffects(Camera& camera, unsigned sceneTexture, unsigned framebuffer,
                                const Rect& viewport) {
  std::vector<PostEffect*> effects;
  for (PostEffect* e : camera.GetObject().GetComponents<PostEffect>())
    if (e->Enabled()) effects.push_back(e);
  const float time = static_cast<float>(world_.Time().unscaledTime);
  unsigned source = sceneTexture;
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    if (last) {
      painter_->BindTarget(framebuffer, viewport);
    } else {
      // Slots 1 and 2 take turns, so an effect does not read the texture it writes. Four effects
      // go from slot 0 to 1, 1 to 2, 2 to 1, and lastly from 1 to the target.
      RenderTexture& next = painter_->Scratch(1 + static_cast<int>(i % 2), static_cast<int>(viewport.width),
                                              static_cast<int>(viewport.height));
      painter_->BindTarget(next.Framebuffer(),
                           {0, 0, static_cast<float>(next.Width()), static_cast<float>(next.Height())});
      painter_->FullscreenPass(effects[i]->Key(), effects[i]->Source(), source, effects[i]->Params(time));
      source = next.GpuTexture();
      continue;
    }
    painter_->FullscreenPass(effects[i]->Key(), effects[i]->Source(), source, effects[i]->Params(time));
  }
}

// ---------------------------------------------------------------- lines

void DrawLine(Vector3 from, Vector3 to, Color color) { DrawLines({from, to}, color); }

void DrawLines(const std::vector<Vector3>& points, Color color, std::shared_ptr<Material> material) {
  // Points are taken in pairs, so an odd last one is dropped: clearing the lowest bit turns 5 into
  // 4, and 1 into 0, which returns without queueing anything.
  std::vector<Vector3> pairs(points.begin(), points.begin() + (points.size() & ~size_t{1}));
  if (pairs.empty()) return;
  std::vector<Color> colors(pairs.size(), color);
  World::Current().GetSystem<RenderSystem>().AddLines(std::move(pairs), std::move(colors),
                                                      std::move(material));
}

}  // namespace engine::render
