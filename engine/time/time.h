#pragma once
// Game time of the current world, as game code reads it.

#include <cstdint>

namespace engine::time {

// Scaled seconds of this frame (the fixed step inside FixedUpdate).
float Delta();
float UnscaledDelta();
// Scaled seconds since start.
double Now();
// Real seconds since start (a virtual clock when headless, so tests never wait).
double Realtime();
float Scale();
void SetScale(float scale);
float FixedDelta();
uint64_t FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int fps);

}  // namespace engine::time
