/*
 * Keeps a health bar's fill and visibility and turns it towards the hunter. SetBlood stores the
 * fill and opens the bar; Open activates the object and faces it at once, and LateUpdate repeats
 * the facing as either one moves. The state lives in fill_ and shown_, so it holds even when no
 * image was found.
 */
#include "core/ui/my_blood_ui.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace core {
namespace {

constexpr engine::Color kBarColour{0.2f, 1, 0, 1};
constexpr float kBackgroundAlpha = 0.5f;

engine::ui::Image* ImageOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

// At 30 m this gives 1.5; at 5 m the quotient 0.25 is raised to 0.5, as at any distance under 10
// m.
float MyBloodUI::ScaleAt(float distance) { return std::max(kMinScale, distance / kScaleDistance); }

void MyBloodUI::Awake() {
  playerPos.Reset(GetObject().GetWorld()->Find("SceneCamera"));
  engine::SceneObject* background = GetObject().Child(0);
  if (engine::ui::Image* image = ImageOf(background)) image->color.a = kBackgroundAlpha;
  if (engine::ui::Image* bar = ImageOf(background ? background->Child(0) : nullptr)) {
    bar->color = kBarColour;
    bar->fillAmount = fill_;
    HealthBar.Reset(bar);
  }
}

// The spawn's full health does not show: the bar waits for a target or a wound.
void MyBloodUI::Start() {
  shown_ = false;
  GetObject().SetActive(false);
}

void MyBloodUI::SetBlood(float ratio) {
  fill_ = std::clamp(ratio, 0.0f, 1.0f);
  if (HealthBar) HealthBar->fillAmount = fill_;
  Open();
}

void MyBloodUI::Open() {
  shown_ = true;
  GetObject().SetActive(true);
  FaceHunter();
}

void MyBloodUI::Close() {
  ++closeCount_;
  shown_ = false;
  GetObject().SetActive(false);
}

void MyBloodUI::LateUpdate() { FaceHunter(); }

void MyBloodUI::FaceHunter() {
  if (!playerPos) return;
  const engine::Vector3 hunter = playerPos->GetTransform().Position();
  // The holder is a plain object; a bar placed straight on an animal turns itself, not the animal.
  engine::Transform* holder = GetTransform().Parent();
  if (!holder || !holder->Object().Components().empty()) holder = &GetTransform();
  holder->LookAt(hunter);
  // LookAt points the forward axis at the hunter; the half turn leaves it pointing away, so the
  // bar is seen from behind that axis.
  holder->Rotate(engine::Vector3{0, 180, 0});
  const float scale = ScaleAt(engine::Vector3::Distance(hunter, GetTransform().Position()));
  GetTransform().SetLocalScale({scale, scale, scale});
}

ENGINE_REGISTER_COMPONENT(MyBloodUI);

}  // namespace core
