#pragma once
// An axis-aligned rectangle: x, y of its bottom-left corner, width and height.
// In content files: [x, y, width, height].

#include "engine/core/field_codec.h"
#include "engine/math/vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

template <>
struct FieldCodec<Rect> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, Rect& out, LoadContext& ctx) {
    float v[4] = {out.x, out.y, out.width, out.height};
    if (!ReadFloats(j, v, 4, 4, ctx, "[x, y, width, height]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};

}  // namespace engine
