/*
 * Builds the menu's tweens for position and opacity on one helper, TweenOf, which takes a getter
 * and a setter. Each pair holds a Ref to its component and tests it, so a step after the component
 * is gone does nothing.
 */
#include "menus/ui_tweens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace menus {
namespace {

// The tween is keyed to the component's object, so it goes with it.
template <class T, class Get, class Set>
engine::TweenPtr TweenOf(engine::Component& part, T end, float seconds, Get get, Set set) {
  // Without a duration the end value is set at once and no tween exists, so a caller that chains
  // onto the result must check for null.
  if (seconds <= 0) {
    set(end);
    return nullptr;
  }
  return engine::tween::To<T>(get, set, end, seconds, &part.GetObject());
}

}  // namespace

engine::TweenPtr TweenAnchoredPosition(engine::ui::RectTransform& rect, engine::Vector2 end, float seconds) {
  engine::Ref<engine::ui::RectTransform> r(&rect);
  return TweenOf<engine::Vector2>(
      rect, end, seconds, [r] { return r ? r->AnchoredPosition() : engine::Vector2{}; },
      [r](engine::Vector2 v) {
        if (r) r->SetAnchoredPosition(v);
      });
}

engine::TweenPtr TweenAnchoredY(engine::ui::RectTransform& rect, float end, float seconds) {
  // x is read once, now, and written on every step: from x = 30 and end = -156 the target is {30,
  // -156}, and other changes to x meanwhile are overwritten.
  return TweenAnchoredPosition(rect, {rect.AnchoredPosition().x, end}, seconds);
}

// Only the alpha part of the colour is written, so a tint changed during the fade is kept.
engine::TweenPtr TweenAlpha(engine::ui::Graphic& graphic, float end, float seconds) {
  engine::Ref<engine::ui::Graphic> g(&graphic);
  return TweenOf<float>(
      graphic, end, seconds, [g] { return g ? g->color.a : 0.0f; },
      [g](float a) {
        if (g) g->color.a = a;
      });
}

engine::TweenPtr TweenGroupAlpha(engine::ui::CanvasGroup& group, float end, float seconds) {
  engine::Ref<engine::ui::CanvasGroup> g(&group);
  return TweenOf<float>(
      group, end, seconds, [g] { return g ? g->alpha : 0.0f; },
      [g](float a) {
        if (g) g->alpha = a;
      });
}

}  // namespace menus
