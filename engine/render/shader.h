#pragma once
// Shaders, found by name. The built-in ones:
//   "Unlit"        colour "_Color" times texture "_MainTex" (and the vertex colour), no light
//   "Lit"          the same, lit by the scene's lights and ambient light, with linear fog
//   "toutie"       lit and textured: texture "_Albedo", floats "_jinshudu" (metalness),
//                  "_gaoguangdu" (gloss), "_tietuliangdu" (texture brightness), with fog
//   "NightVision"  a bright green image-intensifier look that ignores light and fog
//   "Transparent"  unlit, alpha-blended, no depth write, both sides (lines, overlays)
//   "Particles"    unlit, alpha-blended, both sides, tinted by vertex colour
//   "Standard"     what models' materials draw with (engine/model/model.h): "_Color" times
//                  "_MainTex" and the vertex colour, normal map "_BumpMap" (bent by
//                  "_BumpScale", 0 = off), "_MetallicGlossMap" (roughness in green, metalness
//                  in blue) times "_Roughness" and "_Metallic", "_EmissionColor"; lit, shadowed
//                  and fogged. Variants: "Standard Double-Sided", "Standard Cutout" (both sides,
//                  pixels below "_Cutoff" alpha dropped), "Standard Transparent" (blended)
//   "Terrain"      the ground by layers: "_GrassTex", "_DirtTex" (where the vertex colour's red
//                  is), "_TopTex" (snow or sand: above "_TopHeight", fading over "_TopBlend"
//                  metres, and where green is), "_RockTex" (slopes whose normal's height is
//                  below "_RockSlope"); world metres times "_TexScale" map the textures
//   "Grass"        instanced cards only (MeshInstances): cut out at "_Cutoff", swaying by "_Wind"
// GLSL 330 core. Programs compile on first use; a shader that fails to compile or link logs
// its error once and draws as "Unlit" from then on.
//
// Keywords: a global set of names (e.g. "INSTANCING_ON"). Each enabled keyword is #defined
// in every program; changing the set recompiles programs lazily.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/gl_context.h"

namespace engine::render {

struct RenderState {
  bool blend = false;  // SrcAlpha, OneMinusSrcAlpha
  bool depthWrite = true;
  bool cullBack = true;
  bool castsShadows = true;  // drawn into the shadow map (blended shaders never are)
  bool transparent() const { return blend; }
};

class Shader {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource, RenderState state = {});

  // A built-in or registered shader; null (and an error line) for an unknown name.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Makes a shader from source and registers it under its name (replacing one of that name).
  static std::shared_ptr<Shader> Register(std::string name, std::string vertexSource,
                                          std::string fragmentSource, RenderState state = {});

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  const std::string& Name() const { return name_; }
  const RenderState& State() const { return state_; }
  // True once a compile or link failed (it then draws as "Unlit").
  bool Failed() const { return failed_; }
  // Whether the fragment stage applies the scene's linear fog (calls ApplyFog).
  bool Fogged() const { return fogged_; }

  // ---- internal, with a context current ----
  // A uniform the material feeds: its name starts with '_' (floats, colours, textures).
  struct Param {
    std::string name;
    unsigned type = 0;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D
    int location = -1;
    float defaults[4] = {0, 0, 0, 0};
    int unit = 0;  // texture unit, for samplers
  };
  // This shader, or "Unlit" when this one failed to build.
  const Shader& Effective() const;
  // The program, built on first use; 0 when none can be made.
  unsigned Program() const;
  // The uniform's location in Program(), -1 when the program has no such uniform.
  int Location(const std::string& uniform) const;
  const std::vector<Param>& Params() const;

 private:
  bool Build() const;
  void ReadParams() const;
  std::string name_;
  std::string vertex_;
  std::string fragment_;
  RenderState state_;
  bool fogged_ = false;
  mutable gl::GpuName program_;
  mutable uint64_t keywordVersion_ = 0;
  mutable bool failed_ = false;
  mutable std::unordered_map<std::string, int> locations_;
  mutable std::vector<Param> params_;
};

}  // namespace engine::render
