#pragma once
// Where content sits inside a rectangle: text alignment and layout groups' child alignment.

#include "engine/math/vector.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The anchor as fractions: x 0 left .. 1 right, y 0 top .. 1 bottom (from the top, as text
// and layout rows run downward).
inline Vector2 AnchorFractions(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace engine::ui
