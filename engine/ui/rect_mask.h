#pragma once
// RectMask: clips the drawing and the pointer hits of everything under its element to the
// element's rectangle (list views, scroll views). Rectangles that are not rotated are cut
// exactly; rotated pieces are dropped when wholly outside.
//
// Content: {"type": "RectMask"}

#include "engine/core/component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
