/*
 * Forwards every call to the world that is current at that moment: getters read one field of its
 * Time(), setters go through the world's own methods. Nothing is cached here, so switching worlds
 * changes the answers at once.
 */
#include "engine/time/time.h"

#include "engine/core/world.h"

namespace engine::time {

float Delta() { return World::Current().Time().delta; }
float UnscaledDelta() { return World::Current().Time().unscaledDelta; }
double Now() { return World::Current().Time().time; }
double Realtime() { return World::Current().Time().realtime; }
float Scale() { return World::Current().Time().scale; }
void SetScale(float scale) { World::Current().SetTimeScale(scale); }
float FixedDelta() { return World::Current().Time().fixedDelta; }
uint64_t FrameCount() { return World::Current().Time().frame; }
int TargetFrameRate() { return World::Current().Time().targetFrameRate; }
void SetTargetFrameRate(int fps) { World::Current().SetTargetFrameRate(fps); }

}  // namespace engine::time
