/*
 * Runs the floating numbers through one service held in a static Ref. StartUnder returns the live
 * service or builds one from two templates, and Init must supply the canvas before Show adds
 * anything. Show creates a text object per number and records it in numbers_; LateUpdate then ages
 * the entries, drops finished ones and has Place move and fade the rest.
 */
#include "engine/ui/combat_text.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

Ref<CombatText>& TheInstance() {
  static Ref<CombatText> instance;
  return instance;
}

// Wide enough for any int at the critical size; the text is centred and runs on.
constexpr Vector2 kNumberBox{600, 200};
constexpr const char* kSystemTemplate = "Combat Text System";
constexpr const char* kCanvasTemplate = "Combat Text Canvas";

}  // namespace

void CombatText::Describe(FieldList<CombatText>& f) {
  f.Field("life", &CombatText::life);
  f.Field("riseDistance", &CombatText::riseDistance);
  f.Field("fontSize", &CombatText::fontSize);
  f.Field("criticalScale", &CombatText::criticalScale);
  f.Field("color", &CombatText::color);
  f.Field("criticalColor", &CombatText::criticalColor);
}

CombatText* CombatText::Instance() { return TheInstance().Get(); }

CombatText* CombatText::StartUnder(SceneObject& owner) {
  if (CombatText* running = Instance()) return running;
  World& world = World::Current();
  SceneObject* system = world.Instantiate(kSystemTemplate);
  SceneObject* canvas = world.Instantiate(kCanvasTemplate);
  CombatText* service = system ? system->GetComponent<CombatText>() : nullptr;
  Canvas* target = canvas ? canvas->GetComponent<Canvas>() : nullptr;
  // Both parts are needed, so if either fails, whichever object was made is destroyed again and no
  // half-built service stays in the world.
  if (!service || !target) {
    log::Error(std::string("CombatText: templates not usable (") + kSystemTemplate + ", " + kCanvasTemplate +
               ")");
    if (system) world.Destroy(system);
    if (canvas) world.Destroy(canvas);
    return nullptr;
  }
  for (auto [object, name] : {std::pair{system, kSystemTemplate}, std::pair{canvas, kCanvasTemplate}}) {
    object->SetName(name);
    object->GetTransform().SetPosition({});
    object->GetTransform().SetRotation(Quaternion::Identity());
    object->SetParent(&owner, true);
  }
  service->Init(*target);
  return service;
}

void CombatText::Init(Canvas& canvas) {
  canvas_.Reset(&canvas);
  // The latest service to be initialised replaces any earlier one as the instance.
  TheInstance().Reset(this);
}

void CombatText::Show(int amount, bool critical, Vector3 worldPosition) {
  if (!canvas_) {
    log::Warning("CombatText: shown before Init (" + std::to_string(amount) + ")");
    return;
  }
  World& world = World::Current();
  SceneObject* o = world.CreateObject("CombatNumber");
  o->SetParent(&canvas_->GetObject(), false);
  auto* rect = o->AddComponent<RectTransform>();
  // Both anchors sit at the canvas's bottom-left corner, the origin of screen points, so Place can
  // use a scaled screen point directly as the anchored position.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetSizeDelta(kNumberBox);
  auto* text = o->AddComponent<Text>();
  text->raycastTarget = false;
  text->alignment = TextAnchor::MiddleCenter;
  text->horizontalOverflow = HorizontalWrap::Overflow;
  text->fontSize = critical ? fontSize * criticalScale : fontSize;
  text->color = critical ? criticalColor : color;
  text->outline = true;
  text->SetText(std::to_string(amount));
  numbers_.push_back({Ref<SceneObject>(o), Ref<Text>(text), worldPosition, critical, 0});
  // Places the number at once, so it does not wait for the next LateUpdate to get its position.
  Place(numbers_.back());
}

void CombatText::LateUpdate() {
  float dt = time::Delta();
  for (Shown& n : numbers_) n.age += dt;
  World& world = World::Current();
  auto expired = [&](Shown& n) {
    // An entry whose object is already gone is dropped too, whatever its age, and Destroy is
    // skipped for it.
    if (n.object && n.age < life) return false;
    if (n.object) world.Destroy(n.object.Get());
    return true;
  };
  numbers_.erase(std::remove_if(numbers_.begin(), numbers_.end(), expired), numbers_.end());
  for (Shown& n : numbers_) Place(n);
}

void CombatText::OnDestroy() {
  // Another service may have taken over through Init, so only the current instance clears the
  // reference.
  if (TheInstance().Get() == this) TheInstance().Reset(nullptr);
}

void CombatText::Place(Shown& number) const {
  render::Camera* camera = render::Camera::Main();
  if (!number.text || !canvas_) return;
  Vector3 screen = camera ? camera->WorldToScreenPoint(number.worldPosition) : Vector3{};
  bool visible = camera && screen.z > 0;
  number.object->SetActive(visible);
  if (!visible) return;
  // The fraction of life used up; a life of zero or less counts as finished, which also avoids
  // dividing by zero.
  float t = life > 0 ? std::clamp(number.age / life, 0.0f, 1.0f) : 1;
  float scale = canvas_->ScaleFactor();
  // The rise is in canvas units, so it is added after the division: screen point (540, 960), scale
  // 2, riseDistance 120 and t 0.5 give (270, 540).
  Vector2 at{screen.x / scale, screen.y / scale + riseDistance * t};
  number.object->GetComponent<RectTransform>()->SetAnchoredPosition(at);
  Color c = number.critical ? criticalColor : color;
  // The fade starts from the configured colour on each call, so it does not compound: t 0.25
  // leaves three quarters of the alpha.
  c.a *= 1 - t;
  number.text->color = c;
}

ENGINE_REGISTER_COMPONENT(CombatText);

}  // namespace engine::ui
