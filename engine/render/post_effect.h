#pragma once
// Post effects: components on a camera's object that reshape that camera's picture (and only
// that camera's) after its scene is drawn, in the order they sit on the object. Disabling one
// turns it off.
//
//   ScanLineEffect     an old television: scan lines, scale, noise, line intensity, and barrel
//                      distortion (distortion, cubic distortion)
//   WhiteBalanceEffect simple mode: divides colours by the white point, so it reads as white

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine::render {

// A uniform of an effect: 1 or 4 floats.
struct EffectParam {
  std::string name;
  int size = 1;
  float v[4] = {0, 0, 0, 0};
};

class PostEffect : public Component {
 public:
  // ---- internal, for the render system ----
  // A name for the compiled program, the GLSL 330 fragment stage (reads uSource at vUv),
  // and its uniforms for this frame (time in seconds).
  virtual const char* Key() const = 0;
  virtual const char* Source() const = 0;
  virtual std::vector<EffectParam> Params(float time) const = 0;
};

class ScanLineEffect : public PostEffect {
 public:
  float scanLines = 2000;  // lines over the picture's height, at most half its pixel rows
  float scale = 1;         // < 1 zooms in
  float noiseIntensity = 0.32f;
  float scanLineIntensity = 0.8f;
  float distortion = -0.8f;  // negative pinches, positive bulges
  float cubicDistortion = 0.97f;

  static void Describe(FieldList<ScanLineEffect>& f);
  const char* Key() const override { return "scan lines"; }
  const char* Source() const override;
  std::vector<EffectParam> Params(float time) const override;
};

class WhiteBalanceEffect : public PostEffect {
 public:
  Color white{0.98f, 0.47f, 0.88f, 1};

  static void Describe(FieldList<WhiteBalanceEffect>& f);
  const char* Key() const override { return "white balance"; }
  const char* Source() const override;
  std::vector<EffectParam> Params(float time) const override;
};

}  // namespace engine::render
