// The shaders of modelled things and the landscape: "Standard" (glTF materials), the terrain's
// layered ground, instanced grass cards, the sky, and the depth-only shadow pass.

#include "engine/render/detail/shader_common.h"
#include "engine/render/detail/shader_sources.h"

namespace engine::render::sources {

const char* const kStandard = ENGINE_VARYINGS_GLSL ENGINE_LIGHTING_GLSL ENGINE_SURFACE_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform sampler2D _BumpMap;
uniform float _BumpScale = 0.0;
uniform sampler2D _MetallicGlossMap;
uniform float _Metallic = 0.0;
uniform float _Roughness = 1.0;
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _Cutoff = 0.5;
// The normal, bent by the normal map: along the mesh's tangents when it has them, else along a
// frame made from how position and texture coordinates change across the pixel.
vec3 SurfaceNormal() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  if (_BumpScale <= 0.0) return n;
  vec3 m = texture(_BumpMap, vUv).xyz * 2.0 - 1.0;
  m.xy *= _BumpScale;
  vec3 t, b;
  if (dot(vTangent.xyz, vTangent.xyz) > 0.01) {
    t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
    b = cross(n, t) * vTangent.w;
  } else {
    vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
    vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    float side = sign(dot(dp1, dp2perp));
    t = (dp2perp * duv1.x + dp1perp * duv2.x) * side;
    b = (dp2perp * duv1.y + dp1perp * duv2.y) * side;
    float len = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
    t *= len, b *= len;
  }
  return normalize(t * m.x + b * m.y + n * m.z);
}
void main() {
  vec4 base = texture(_MainTex, vUv) * _Color * vColor;
#ifdef STANDARD_CUTOUT
  if (base.a < _Cutoff) discard;
#endif
  vec4 mr = texture(_MetallicGlossMap, vUv);
  vec3 lit = Shade(base.rgb, SurfaceNormal(), clamp(_Metallic * mr.b, 0.0, 1.0), _Roughness * mr.g, vWorld);
  fragColor = vec4(ApplyFog(lit + _EmissionColor.rgb, vWorld), base.a);
}
)";

// Ground layers by world position: grass, with dirt where the vertex colour's red says, rock
// on steep slopes, and the top layer (snow or sand) above a height and where green says; blue
// shades the grass in broad patches, which breaks its tiling. Texture coordinates are world
// metres times _TexScale. The ground is matte: diffuse light only, and layers that weigh nothing
// are not sampled (the ground covers most of the screen, so every sample counts).
const char* const kTerrain = ENGINE_VARYINGS_GLSL ENGINE_LIGHTING_GLSL R"(
uniform sampler2D _GrassTex;
uniform sampler2D _DirtTex;
uniform sampler2D _RockTex;
uniform sampler2D _TopTex;
uniform float _TexScale = 0.25;
uniform float _RockSlope = 0.78;
uniform float _TopHeight = 10000.0;
uniform float _TopBlend = 4.0;
uniform vec4 _Color = vec4(1.0);
void main() {
  vec3 n = normalize(vNormal);
  vec2 uv = vWorld.xz * _TexScale;
  vec3 albedo = texture(_GrassTex, uv).rgb * (0.8 + 0.4 * vColor.b);
  float dirt = smoothstep(0.25, 0.75, vColor.r);
  if (dirt > 0.0) albedo = mix(albedo, texture(_DirtTex, uv * 0.8).rgb, dirt);
  float top = max(smoothstep(_TopHeight, _TopHeight + _TopBlend, vWorld.y) * smoothstep(0.55, 0.8, n.y),
                  smoothstep(0.3, 0.7, vColor.g));
  if (top > 0.0) albedo = mix(albedo, texture(_TopTex, uv).rgb, top);
  float rock = smoothstep(_RockSlope + 0.06, _RockSlope - 0.06, n.y);
  if (rock > 0.0) albedo = mix(albedo, texture(_RockTex, vec2(vWorld.x + vWorld.z, vWorld.y) * _TexScale * 0.7).rgb, rock);
  vec3 lit = albedo * _Color.rgb * Diffuse(n, vWorld);
  fragColor = vec4(ApplyFog(lit, vWorld), 1.0);
}
)";

// Many copies of one mesh, each placed by its own matrix (attributes 5 to 8); with _Wind the
// tops of the copies sway (vertex height times _Wind metres).
const char* const kInstancedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aTangent;
layout(location = 5) in mat4 aInstance;
uniform mat4 uViewProj;
uniform float uTime;
uniform float _Wind = 0.0;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vTangent;
void main() {
  vec4 world = aInstance * vec4(aPosition, 1.0);
  float phase = dot(aInstance[3].xz, vec2(0.37, 0.23));
  world.xz += vec2(sin(uTime * 1.7 + phase), cos(uTime * 1.3 + phase * 1.3)) * _Wind * max(aPosition.y, 0.0);
  vWorld = world.xyz;
  vNormal = mat3(aInstance) * aNormal;
  vTangent = vec4(mat3(aInstance) * aTangent.xyz, aTangent.w);
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Grass and shrub cards: cut out by the texture's alpha, lit as if facing up (a card seen from
// either side looks alike) and unshadowed, darker toward the root, thinning out toward _FadeEnd
// metres.
const char* const kGrass = ENGINE_VARYINGS_GLSL ENGINE_LIGHTING_GLSL R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform float _Cutoff = 0.5;
uniform float _FadeEnd = 1000.0;
void main() {
  vec4 base = texture(_MainTex, vUv) * _Color * vColor;
  if (base.a < _Cutoff) discard;
  // Cards thin out over the last 12 metres before the draw distance instead of ending in a line.
  float fade = clamp((length(vWorld - uCameraPos) - (_FadeEnd - 12.0)) / 12.0, 0.0, 1.0);
  if (fract(sin(dot(floor(vWorld.xz * 1.7), vec2(12.9898, 78.233))) * 43758.5453) < fade) discard;
  // Sun and sky without the shadow map: cards cover much of the lower view, every sample counts.
  vec3 light = AmbientLight(vec3(0.0, 1.0, 0.0));
  for (int i = 0; i < uLightCount; ++i) {
    float f; vec3 l = LightDirection(i, vWorld, f);
    light += uLightColor[i] * (0.35 + 0.65 * max(l.y, 0.0)) * f;
  }
  vec3 lit = base.rgb * light * mix(0.6, 1.0, vUv.y);
  fragColor = vec4(ApplyFog(lit, vWorld), 1.0);
}
)";

// The shadow pass: depth only.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";
const char* const kDepthFragment = R"(
void main() {}
)";

// The sky, drawn behind everything: a gradient from the horizon to the zenith, the sun's
// disc and glow, and clouds from a tiling texture on a far plane, drifting with time.
// uSkyFrame's columns: the camera's right and up scaled to the view's edges, and forward.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform mat3 uSkyFrame;
out vec3 vDirection;
void main() {
  vDirection = uSkyFrame * vec3(aPosition, 1.0);
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";
const char* const kSkyFragment = ENGINE_SKY_GLSL R"(
in vec3 vDirection;
out vec4 fragColor;
uniform sampler2D uClouds;
uniform vec4 uCloudParams;  // scale, cover (0..1), drift x, drift z (texture units)
uniform float uSunSize;     // cosine of the disc's angular radius
void main() {
  vec3 dir = normalize(vDirection);
  vec3 color = SkyColor(dir);
  float s = dot(dir, uSunDirection);
  color = mix(color, uSunColor * 1.6 + vec3(0.2), smoothstep(uSunSize - 0.00015, uSunSize + 0.00015, s));
  if (dir.y > 0.0 && uCloudParams.y > 0.0) {
    // A flat layer far above: puffs shrink toward the horizon, where they thin out; lit on the
    // side facing the sun, greyer where thick.
    vec2 uv = dir.xz / (dir.y + 0.08) * uCloudParams.x + uCloudParams.zw;
    float d = texture(uClouds, uv).r;
    float cover = smoothstep(1.0 - uCloudParams.y, 1.0 - uCloudParams.y * 0.35, d) * smoothstep(0.02, 0.25, dir.y);
    vec3 shade = mix(vec3(1.0), uSkyHorizon * 0.78 + vec3(0.1), d * d) + uSunColor * (s * s * s * s) * 0.2;
    color = mix(color, shade, cover * 0.9);
  }
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::render::sources
