#pragma once
// The menus' interface tweens: an element's anchored position, a graphic's alpha and a canvas
// group's alpha, from where they are to an end over seconds (game time, OutQuad unless the
// caller sets another ease). A duration of 0 or less sets the end at once and returns null.

#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace menus {

engine::TweenPtr TweenAnchoredPosition(engine::ui::RectTransform& rect, engine::Vector2 end, float seconds);
engine::TweenPtr TweenAnchoredY(engine::ui::RectTransform& rect, float end, float seconds);
engine::TweenPtr TweenAlpha(engine::ui::Graphic& graphic, float end, float seconds);
engine::TweenPtr TweenGroupAlpha(engine::ui::CanvasGroup& group, float end, float seconds);

}  // namespace menus
