/*
 * Turns a scene's environment block into an Environment and gives access to the one in use.
 * FromJson starts from the struct's defaults and lets ReadKey overwrite just the fields whose keys
 * are present, so a partial block is valid. One LoadContext is shared by all the reads and carries
 * the source name and current key to the field codecs.
 */
#include "engine/render/environment.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

namespace {
// A missing key returns early and leaves out as it was, which is how defaults survive. The key is
// recorded before decoding so that the codec has it at hand; it omits the section, so fog's
// "color" becomes "environment.color".
template <class T>
void ReadKey(const Json& block, const char* key, T& out, LoadContext& ctx) {
  auto it = block.find(key);
  if (it == block.end()) return;
  ctx.key = std::string("environment.") + key;
  FieldCodec<T>::Read(*it, out, ctx);
}
}  // namespace

Environment Environment::FromJson(const Json& block, const std::string& source) {
  Environment env;
  if (!block.is_object()) return env;
  LoadContext ctx;
  ctx.source = source;
  // A section that is absent or not an object is skipped whole, keeping its defaults.
  if (auto fog = block.find("fog"); fog != block.end() && fog->is_object()) {
    ReadKey(*fog, "enabled", env.fog.enabled, ctx);
    ReadKey(*fog, "color", env.fog.color, ctx);
    ReadKey(*fog, "start", env.fog.start, ctx);
    ReadKey(*fog, "end", env.fog.end, ctx);
  }
  ReadKey(block, "ambientLight", env.ambientLight, ctx);
  // Must come between the two reads: the ground first copies the ambient light just loaded, then
  // its own key, if present, replaces it.
  env.ambientGround = env.ambientLight;
  ReadKey(block, "ambientGround", env.ambientGround, ctx);
  ReadKey(block, "skyColor", env.skyColor, ctx);
  if (auto sky = block.find("sky"); sky != block.end() && sky->is_object()) {
    ReadKey(*sky, "enabled", env.sky.enabled, ctx);
    ReadKey(*sky, "zenith", env.sky.zenith, ctx);
    ReadKey(*sky, "horizon", env.sky.horizon, ctx);
    ReadKey(*sky, "ground", env.sky.ground, ctx);
    ReadKey(*sky, "sunSize", env.sky.sunSize, ctx);
    ReadKey(*sky, "clouds", env.sky.clouds, ctx);
    ReadKey(*sky, "cloudCover", env.sky.cloudCover, ctx);
    ReadKey(*sky, "cloudScale", env.sky.cloudScale, ctx);
    ReadKey(*sky, "cloudDrift", env.sky.cloudDrift, ctx);
  }
  if (auto shadows = block.find("shadows"); shadows != block.end() && shadows->is_object()) {
    ReadKey(*shadows, "enabled", env.shadows.enabled, ctx);
    ReadKey(*shadows, "distance", env.shadows.distance, ctx);
    ReadKey(*shadows, "resolution", env.shadows.resolution, ctx);
    ReadKey(*shadows, "strength", env.shadows.strength, ctx);
    ReadKey(*shadows, "casterMask", env.shadows.casterMask, ctx);
    // Bounds the value from the file: 100 becomes 256 and 8192 becomes 4096. Values set later by
    // game code do not pass through here.
    env.shadows.resolution = std::clamp(env.shadows.resolution, 256, 4096);
  }
  return env;
}

// The reference belongs to the world that is current at the time of the call.
Environment& GetEnvironment() { return World::Current().GetSystem<RenderSystem>().Env(); }

}  // namespace engine::render
