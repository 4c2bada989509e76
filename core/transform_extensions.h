#pragma once
// TransformExtensions.InitTransformLocal: puts a freshly parented object at its parent's
// origin (local position 0, scale 1, rotation identity).

#include "engine/core/transform.h"

namespace core::TransformExtensions {

inline void InitTransformLocal(engine::Transform& transform) { transform.ResetLocal(); }

}  // namespace core::TransformExtensions
