#pragma once
// AnimalAITuning: the tuning component of an animal steered by an animal-AI package instead
// of GroundAniBase. None of our animals uses such a package; this keeps the one setting the
// game touches, how brave the animal is.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace hunt {

enum class Confidence : int { Coward = 0, Cautious = 1, Brave = 2, Bravest = 3 };

class AnimalAITuning : public engine::Component {
 public:
  Confidence confidence = Confidence::Cautious;
  static void Describe(engine::FieldList<AnimalAITuning>& f) {
    f.Field("confidence", &AnimalAITuning::confidence);
  }
};

}  // namespace hunt
