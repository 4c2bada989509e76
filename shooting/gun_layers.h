#pragma once
// The two layers the gun camera hides while the scope is up: the hunter's arms (9) and the
// gun model (13). The weapon hides them when the scope rises; it and the bullets give them
// back when it comes down or a bullet ends.

namespace engine::render {
class Camera;
}

namespace shooting {

inline constexpr int kArmsLayer = 9;
inline constexpr int kGunLayer = 13;

void HideGunLayers(engine::render::Camera& camera);
void ShowGunLayers(engine::render::Camera& camera);

}  // namespace shooting
