#include "engine/render/detail/shader_sources.h"

namespace engine::render::sources {

// Lights and linear fog, shared by the lit fragment stages. Directional lights carry the
// direction they shine in (w = 0); point lights their position (w = 1).
#define ENGINE_LIGHTING_GLSL                                                            \
  "uniform int uLightCount;\n"                                                          \
  "uniform vec4 uLightVector[4];\n"                                                     \
  "uniform vec3 uLightColor[4];\n"                                                      \
  "uniform float uLightRange[4];\n"                                                     \
  "uniform vec3 uAmbient;\n"                                                            \
  "uniform int uFogEnabled;\n"                                                          \
  "uniform vec3 uFogColor;\n"                                                           \
  "uniform float uFogStart;\n"                                                          \
  "uniform float uFogEnd;\n"                                                            \
  "uniform vec3 uCameraPos;\n"                                                          \
  "vec3 LightDirection(int i, vec3 world, out float fade) {\n"                          \
  "  fade = 1.0;\n"                                                                     \
  "  if (uLightVector[i].w == 0.0) return -normalize(uLightVector[i].xyz);\n"           \
  "  vec3 d = uLightVector[i].xyz - world;\n"                                           \
  "  float t = clamp(1.0 - length(d) / max(uLightRange[i], 0.001), 0.0, 1.0);\n"        \
  "  fade = t * t;\n"                                                                   \
  "  return normalize(d);\n"                                                            \
  "}\n"                                                                                 \
  "vec3 Diffuse(vec3 n, vec3 world) {\n"                                                \
  "  vec3 sum = uAmbient;\n"                                                            \
  "  for (int i = 0; i < uLightCount; ++i) {\n"                                         \
  "    float fade; vec3 l = LightDirection(i, world, fade);\n"                          \
  "    sum += uLightColor[i] * max(dot(n, l), 0.0) * fade;\n"                           \
  "  }\n"                                                                               \
  "  return sum;\n"                                                                     \
  "}\n"                                                                                 \
  "vec3 ApplyFog(vec3 color, vec3 world) {\n"                                           \
  "  if (uFogEnabled == 0) return color;\n"                                             \
  "  float d = length(world - uCameraPos);\n"                                           \
  "  float keep = clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);\n" \
  "  return mix(uFogColor, color, keep);\n"                                             \
  "}\n"

#define ENGINE_VARYINGS_GLSL \
  "in vec3 vWorld;\n"        \
  "in vec3 vNormal;\n"       \
  "in vec2 vUv;\n"           \
  "in vec4 vColor;\n"        \
  "out vec4 fragColor;\n"

const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

const char* const kUnlit = ENGINE_VARYINGS_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
void main() {
  fragColor = texture(_MainTex, vUv) * _Color * vColor;
}
)";

const char* const kLit = ENGINE_VARYINGS_GLSL ENGINE_LIGHTING_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
void main() {
  vec4 base = texture(_MainTex, vUv) * _Color * vColor;
  vec3 lit = base.rgb * Diffuse(normalize(vNormal), vWorld);
  fragColor = vec4(ApplyFog(lit, vWorld), base.a);
}
)";

const char* const kToutie = ENGINE_VARYINGS_GLSL ENGINE_LIGHTING_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _Albedo;
uniform float _jinshudu = 0.0;
uniform float _gaoguangdu = 0.5;
uniform float _tietuliangdu = 1.0;
void main() {
  vec4 base = texture(_Albedo, vUv) * _Color * vColor;
  vec3 albedo = base.rgb * _tietuliangdu;
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  float metal = clamp(_jinshudu, 0.0, 1.0);
  vec3 specColor = mix(vec3(0.04), albedo, metal);
  float power = exp2(1.0 + 10.0 * clamp(_gaoguangdu, 0.0, 1.5));
  vec3 specular = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    float fade; vec3 l = LightDirection(i, vWorld, fade);
    vec3 h = normalize(l + v);
    specular += uLightColor[i] * specColor * pow(max(dot(n, h), 0.0), power) * fade * max(_gaoguangdu, 0.0);
  }
  vec3 lit = albedo * (1.0 - 0.5 * metal) * Diffuse(n, vWorld) + specular;
  fragColor = vec4(ApplyFog(lit, vWorld), base.a);
}
)";

const char* const kNightVision = ENGINE_VARYINGS_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
void main() {
  vec4 base = texture(_MainTex, vUv) * _Color * vColor;
  float lum = dot(base.rgb, vec3(0.299, 0.587, 0.114));
  float rim = 1.0 - abs(normalize(vNormal).y) * 0.3;
  fragColor = vec4(vec3(0.35, 1.0, 0.4) * (0.55 + 0.6 * lum) * rim, base.a);
}
)";

const char* const kParticles = ENGINE_VARYINGS_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
void main() {
  vec4 c = texture(_MainTex, vUv) * _Color * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

const char* const kFullscreenVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kCopy = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
void main() { fragColor = texture(uSource, vUv); }
)";

// An old television: barrel distortion, scan lines and noise.
const char* const kScanLines = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform float uScanLines;
uniform float uScale;
uniform float uNoise;
uniform float uScanLineIntensity;
uniform float uDistortion;
uniform float uCubicDistortion;
uniform float uTime;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec2 c = vUv - 0.5;
  float r2 = dot(c, c);
  float f = 1.0 + r2 * (uDistortion + uCubicDistortion * sqrt(r2));
  vec2 uv = 0.5 + c * f * uScale;
  if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) { fragColor = vec4(0.0, 0.0, 0.0, 1.0); return; }
  vec3 color = texture(uSource, uv).rgb;
  float line = 0.5 + 0.5 * sin(uv.y * uScanLines * 3.14159265);
  color *= mix(1.0, line, clamp(uScanLineIntensity, 0.0, 1.0));
  float n = Hash(uv * 1000.0 + vec2(uTime * 37.0, uTime * 11.0)) - 0.5;
  color += vec3(n * uNoise);
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// Simple mode: divides by the white point, so that colour reads as white.
const char* const kWhiteBalance = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec4 uWhite;
void main() {
  vec3 color = texture(uSource, vUv).rgb / max(uWhite.rgb, vec3(0.01));
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

#undef ENGINE_LIGHTING_GLSL
#undef ENGINE_VARYINGS_GLSL

}  // namespace engine::render::sources
