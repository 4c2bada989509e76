/*
 * Binds each effect's tunable fields to the shader that uses them. Describe names the fields for
 * the type registry, Source hands over the fragment stage, and Params copies the current field
 * values into uniforms. Params holds no state, so a changed field shows up the next time it is
 * called.
 */
#include "engine/render/post_effect.h"

#include "engine/render/detail/shader_sources.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(ScanLineEffect);
ENGINE_REGISTER_COMPONENT(WhiteBalanceEffect);

namespace {
// Wraps a single float; size 1 marks the other three slots as padding.
EffectParam One(const char* name, float v) { return {name, 1, {v, 0, 0, 0}}; }
}  // namespace

void ScanLineEffect::Describe(FieldList<ScanLineEffect>& f) {
  f.Field("scanLines", &ScanLineEffect::scanLines)
      .Field("scale", &ScanLineEffect::scale)
      .Field("noiseIntensity", &ScanLineEffect::noiseIntensity)
      .Field("scanLineIntensity", &ScanLineEffect::scanLineIntensity)
      .Field("distortion", &ScanLineEffect::distortion)
      .Field("cubicDistortion", &ScanLineEffect::cubicDistortion);
}

const char* ScanLineEffect::Source() const { return sources::kScanLines; }

std::vector<EffectParam> ScanLineEffect::Params(float time) const {
  return {One("uScanLines", scanLines),
          One("uScale", scale),
          One("uNoise", noiseIntensity),
          One("uScanLineIntensity", scanLineIntensity),
          One("uDistortion", distortion),
          One("uCubicDistortion", cubicDistortion),
          One("uTime", time)};
}

void WhiteBalanceEffect::Describe(FieldList<WhiteBalanceEffect>& f) {
  f.Field("white", &WhiteBalanceEffect::white);
}

const char* WhiteBalanceEffect::Source() const { return sources::kWhiteBalance; }

// Time goes unused, so the result changes only when white does.
std::vector<EffectParam> WhiteBalanceEffect::Params(float) const {
  return {{"uWhite", 4, {white.r, white.g, white.b, white.a}}};
}

}  // namespace engine::render
