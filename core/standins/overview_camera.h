#pragma once
// OverviewCamera (stand-in until the rendering work brings cameras): marks the overview
// camera of the first scene, so that enabling and disabling it is visible to the flow.

#include "engine/core/component.h"

namespace core {

class OverviewCamera : public engine::Component {};

}  // namespace core
