/*
 * Clears or sets both layer bits together, leaving the camera's other layers alone; repeating a
 * call changes nothing.
 */
#include "shooting/gun_layers.h"

#include "engine/render/camera.h"

namespace shooting {
namespace {
constexpr int kMask = (1 << kArmsLayer) | (1 << kGunLayer);
}

void HideGunLayers(engine::render::Camera& camera) { camera.cullingMask &= ~kMask; }
void ShowGunLayers(engine::render::Camera& camera) { camera.cullingMask |= kMask; }

}  // namespace shooting
