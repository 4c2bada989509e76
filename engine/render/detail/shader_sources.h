#pragma once
// GLSL sources of the built-in shaders (without the #version line and keyword defines).

namespace engine::render::sources {

// The common vertex stage: attributes 0 position, 1 normal, 2 uv, 3 colour, 4 tangent.
extern const char* const kVertex;
// The same for instanced draws: attributes 5 to 8 hold each copy's matrix.
extern const char* const kInstancedVertex;
extern const char* const kUnlit;
extern const char* const kLit;
extern const char* const kToutie;
extern const char* const kNightVision;
extern const char* const kParticles;
// With STANDARD_CUTOUT defined, pixels below _Cutoff alpha are dropped.
extern const char* const kStandard;
extern const char* const kTerrain;
extern const char* const kGrass;
// The shadow pass and the sky.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Full-screen passes: a vertex stage for a [-1, 1] quad and the effects.
extern const char* const kFullscreenVertex;
extern const char* const kCopy;
extern const char* const kScanLines;
extern const char* const kWhiteBalance;

}  // namespace engine::render::sources
