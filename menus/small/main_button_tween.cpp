/*
 * Keeps a row of tabs in which one is wider and higher than the rest, and animates the change.
 * MainButtonTween works out the resting size from the bar's width, gives each tab a
 * LayoutElementTween and from then on only sets targets. Each LayoutElementTween eases its own
 * size toward its target in Update and writes the result to the LayoutElement.
 */
#include "menus/small/main_button_tween.h"

#include <cmath>

#include "core/ui/ui_event_listener.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace menus {
namespace {
constexpr float kSnap = 0.01f;
constexpr int kStageTab = 2;
}  // namespace

// ---- one tab ----

void LayoutElementTween::Start() {
  // This also overwrites targetSize, so a target set before Start has run is lost.
  if (const auto* element = GetComponent<engine::ui::LayoutElement>())
    currentSize = targetSize = {element->preferredWidth, element->preferredHeight};
}

void LayoutElementTween::SetPreferredSize(engine::Vector2 size) {
  currentSize = targetSize = size;
  Apply();
}

void LayoutElementTween::UpdateSize(engine::Vector2 size, float newSpeed) {
  targetSize = size;
  speed = newSpeed;
}

void LayoutElementTween::Update() {
  if (currentSize.x == targetSize.x && currentSize.y == targetSize.y) return;
  // The cap makes a long frame land on the target instead of passing it: at speed 8, a frame of
  // 0.2 s would otherwise give 1.6.
  const float k = std::min(1.0f, engine::time::UnscaledDelta() * speed);
  currentSize = currentSize + (targetSize - currentSize) * k;
  // Moving by a fraction of the rest only approaches the target; the snap makes the sizes equal,
  // so the early return above can end the layout writes.
  if (std::abs(currentSize.x - targetSize.x) < kSnap && std::abs(currentSize.y - targetSize.y) < kSnap)
    currentSize = targetSize;
  Apply();
}

void LayoutElementTween::Apply() {
  auto* element = GetComponent<engine::ui::LayoutElement>();
  if (!element) element = GetObject().AddComponent<engine::ui::LayoutElement>();
  element->preferredWidth = currentSize.x;
  element->preferredHeight = currentSize.y;
}

// ---- the bar ----

void MainButtonTween::Describe(engine::FieldList<MainButtonTween>& f) {
  f.Field("items", &MainButtonTween::items).Field("time", &MainButtonTween::time);
  f.Field("speed", &MainButtonTween::speed).Field("restHeight", &MainButtonTween::restHeight);
}

void MainButtonTween::Start() {
  const auto* bar = GetComponent<engine::ui::RectTransform>();
  const float width = bar ? bar->Size().x : 0;
  // The grown tab counts as `time` shares and the others as one each. Six tabs at 1.3 make 6.3
  // shares, so a bar 630 wide gives 100 to a resting tab and 130 to the grown one.
  const float shares = static_cast<float>(items.size()) - 1 + time;
  oldSize = {shares > 0 ? width / shares : 0, restHeight};
  engine::Ref<MainButtonTween> self(this);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    auto* tween = items[i]->GetComponent<LayoutElementTween>();
    if (!tween) tween = items[i]->AddComponent<LayoutElementTween>();
    tween->SetPreferredSize(oldSize);
    const int index = static_cast<int>(i);
    core::UIEventListener::GET(*items[i])->OnClick.Add([self, index](engine::SceneObject&) {
      if (self) self->Press(index);
    });
  }
  StartRoutine(GrowStageTab());
}

engine::Routine MainButtonTween::GrowStageTab() {
  co_await engine::WaitEndOfFrame{};
  Press(kStageTab);
}

void MainButtonTween::Press(int index) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i])
      if (auto* tween = items[i]->GetComponent<LayoutElementTween>())
        tween->UpdateSize(static_cast<int>(i) == index ? oldSize * time : oldSize, speed);
}

ENGINE_REGISTER_COMPONENT(LayoutElementTween);
ENGINE_REGISTER_COMPONENT(MainButtonTween);

}  // namespace menus
