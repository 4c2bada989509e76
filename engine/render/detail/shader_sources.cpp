/*
 * Holds GLSL text for two families of passes. Mesh drawing pairs kVertex with a fragment stage
 * that reads its world position, normal, uv and colour; full-screen effects pair kFullscreenVertex
 * with a fragment stage that samples uSource at vUv. The ENGINE_ macros are joined to the raw
 * strings as adjacent literals, so they have to expand to string literals, and they supply the
 * inputs and helpers such as Diffuse and ApplyFog that the bodies use undeclared. Names and types
 * passed between paired stages must match, or the program will not link.
 */
#include "engine/render/detail/shader_sources.h"

#include "engine/render/detail/shader_common.h"

namespace engine::render::sources {

// The position gets w = 1 so that uModel's translation applies, while mat3(uModel) drops it for
// the tangent, which is a direction. The tangent's w passes through untouched because kStandard
// multiplies its bitangent by it. Normals leave here unnormalized; fragment stages that need unit
// length normalize them.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aTangent;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vTangent;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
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

// Interpolation across a triangle shortens normals, hence the normalize before Diffuse. Fog is
// applied after lighting, so it tints the lit colour, and alpha bypasses both.
const char* const kLit = ENGINE_VARYINGS_GLSL ENGINE_LIGHTING_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
void main() {
  vec4 base = texture(_MainTex, vUv) * _Color * vColor;
  vec3 lit = base.rgb * Diffuse(normalize(vNormal), vWorld);
  fragColor = vec4(ApplyFog(lit, vWorld), base.a);
}
)";

// Adds a highlight per light to the diffuse term. _gaoguangdu sets both its tightness and its
// strength: 0.5 gives the exponent exp2(6) = 64 at half strength, and 0 or less removes the
// highlight. _jinshudu moves the highlight's colour from a flat 0.04 to the albedo and takes up to
// half of the diffuse light away. LightDirection fills fade, so it must run before fade is read.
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

// The threshold lies just above 1/255 (about 0.0039), so nearly invisible pixels are dropped and
// write neither colour nor depth.
const char* const kParticles = ENGINE_VARYINGS_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
void main() {
  vec4 c = texture(_MainTex, vUv) * _Color * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// Corners are already in clip space, so no matrix is needed; -1 maps to uv 0 and 1 to uv 1.
const char* const kFullscreenVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Keeps the source's alpha, unlike the two effects below, which write 1.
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
  // A line needs two pixel rows to show: finer ones than the picture holds would beat with its
  // rows into broad bands and rings, so the count is held to half the rows.
  float lines = min(uScanLines, float(textureSize(uSource, 0).y) * 0.5);
  float line = 0.5 + 0.5 * sin(uv.y * lines * 3.14159265);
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

}  // namespace engine::render::sources
