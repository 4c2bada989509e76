#pragma once
// GLSL sources of the built-in shaders (without the #version line and keyword defines).

namespace engine::render::sources {

// The common vertex stage: attributes 0 position, 1 normal, 2 uv, 3 colour.
extern const char* const kVertex;
extern const char* const kUnlit;
extern const char* const kLit;
extern const char* const kToutie;
extern const char* const kNightVision;
extern const char* const kParticles;
// Full-screen passes: a vertex stage for a [-1, 1] quad and the effects.
extern const char* const kFullscreenVertex;
extern const char* const kCopy;
extern const char* const kScanLines;
extern const char* const kWhiteBalance;

}  // namespace engine::render::sources
