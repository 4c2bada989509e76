/*
 * Gives the tuning setters one shared parser, which writes through the reference only when parsing
 * succeeds.
 */
#include "core/views/camera_control_base.h"

#include <string>

#include "data/field_text.h"
#include "engine/core/log.h"

namespace core {

void CameraControlBase::Store(std::string_view text, float& out) {
  if (auto value = data::ParseFloat(text))
    out = *value;
  else
    engine::log::Error("CameraControl: not a number (" + std::string(text) + ")");
}

}  // namespace core
