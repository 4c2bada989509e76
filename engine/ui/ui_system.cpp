/*
 * Keeps the registered canvases, lays out the root ones and answers pointer queries against that
 * layout. Input events arrive through a listener and go straight to the pointer router, while the
 * Layout phase collects the roots afresh and refreshes one draw list for each. RootCanvases gives
 * the order both sides share: layout walks it forwards, raycasts walk it backwards. meshed_
 * remembers whether the last layout was asked for triangles, so that DrawLists can make them on
 * demand.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/gpu_drawer.h"
#include "engine/ui/detail/layout_pass.h"
#include "engine/ui/detail/raycaster.h"
#include "engine/ui/pointer_router.h"
#include "engine/window/screen.h"

namespace engine::ui {

UISystem::UISystem(World& world)
    : world_(world),
      router_(std::make_unique<PointerRouter>(*this)),
      drawer_(std::make_unique<GpuDrawer>(world, *this)) {
  world.GetSystem<input::InputSystem>().AddListener([this](const input::InputEvent& e) { RouteInput(e); }, "ui");
}
UISystem::~UISystem() = default;

void UISystem::OnPhase(Phase phase) {
  if (phase == Phase::Layout) LayoutNow();
}

// The left button is the pointer, as it is the finger for the game.
void UISystem::RouteInput(const input::InputEvent& e) {
  const Vector2 at{e.x, e.y};
  // A wheel event carries its scroll amount in x and y, not a position, so it must not move
  // pointer_; the wheel acts at the last mouse position instead.
  if (e.type == input::InputEventType::MouseMove || e.type == input::InputEventType::MouseButton) pointer_ = at;
  switch (e.type) {
    case input::InputEventType::MouseMove:
      router_->Move(at);
      break;
    case input::InputEventType::MouseButton:
      if (e.code != static_cast<int>(input::MouseButton::Left)) break;
      if (e.pressed)
        router_->Down(at);
      else
        router_->Up(at);
      break;
    case input::InputEventType::MouseWheel:
      router_->Scroll(pointer_, at);
      break;
    case input::InputEventType::Text:
      router_->TypeText(e.text);
      break;
    case input::InputEventType::Composition:
      router_->Compose(e.text, e.code);
      break;
    case input::InputEventType::Edit:
      // The code is cast to an enum, so values outside 0 to kEditKeyCount - 1 are dropped first.
      if (e.code >= 0 && e.code < input::kEditKeyCount) router_->PressKey(static_cast<input::EditKey>(e.code));
      break;
    default:
      break;
  }
}

void UISystem::Add(Canvas* canvas) {
  // Adding the same canvas twice keeps a single entry, otherwise it would be laid out and drawn
  // twice.
  if (std::none_of(canvases_.begin(), canvases_.end(),
                   [&](const Ref<Canvas>& c) { return c.Get() == canvas; }))
    canvases_.emplace_back(canvas);
}

void UISystem::Remove(Canvas* canvas) {
  // Entries whose canvas no longer exists are swept out along the way.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c.Get() || c.Get() == canvas; });
}

std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    SceneObject* parent = c->GetObject().Parent();
    // The search starts at the parent so that c cannot find itself.
    if (parent && parent->GetComponentInParent<Canvas>()) continue;  // part of an outer canvas
    roots.push_back(c);
  }
  // Camera and world canvases first, overlays over them; then by sorting order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // An overlay with order 0 still comes after a camera canvas with order 10; equal canvases keep
    // their order of registration.
    if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

void UISystem::LayoutNow() { Layout(world_.GetSystem<render::RenderSystem>().CanDraw()); }

const std::vector<CanvasDrawList>& UISystem::DrawLists() {
  if (!meshed_) Layout(true);
  return drawLists_;
}

void UISystem::Layout(bool mesh) {
  std::vector<Canvas*> roots = RootCanvases();
  // List i belongs to root i of this layout, so a list may pass to another canvas when the roots
  // change.
  drawLists_.resize(roots.size());
  for (size_t i = 0; i < roots.size(); ++i)
    LayoutCanvas(*roots[i], drawLists_[i], screen::Width(), screen::Height(), mesh);
  meshed_ = mesh;
}

std::vector<RaycastHit> UISystem::RaycastAll(Vector2 screen) const {
  std::vector<Canvas*> roots = RootCanvases();
  std::vector<RaycastHit> hits;
  // Starts at the canvas drawn last and stops at the first one that gives a hit; the reversal
  // below then puts the topmost graphic first.
  for (auto it = roots.rbegin(); it != roots.rend() && hits.empty(); ++it) CollectHits(**it, screen, hits);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

RaycastHit UISystem::Raycast(Vector2 screen) const {
  std::vector<RaycastHit> hits = RaycastAll(screen);
  return hits.empty() ? RaycastHit{} : hits.front();
}

}  // namespace engine::ui
