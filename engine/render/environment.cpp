#include "engine/render/environment.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

namespace {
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
  if (auto fog = block.find("fog"); fog != block.end() && fog->is_object()) {
    ReadKey(*fog, "enabled", env.fog.enabled, ctx);
    ReadKey(*fog, "color", env.fog.color, ctx);
    ReadKey(*fog, "start", env.fog.start, ctx);
    ReadKey(*fog, "end", env.fog.end, ctx);
  }
  ReadKey(block, "ambientLight", env.ambientLight, ctx);
  ReadKey(block, "skyColor", env.skyColor, ctx);
  return env;
}

Environment& GetEnvironment() { return World::Current().GetSystem<RenderSystem>().Env(); }

}  // namespace engine::render
