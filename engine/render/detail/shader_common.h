/*
 * Builds fragment shader code from text macros whose uniforms Painter::UsePass fills once per
 * pass. ENGINE_LIGHTING_GLSL already contains ENGINE_SKY_GLSL, so a source takes one or the other:
 * both would define SkyColor twice and fail to compile. ENGINE_SURFACE_GLSL calls the lighting
 * functions and must come after them. SkyColor expects a unit direction and blends from the
 * horizon to full zenith colour at a height of about 0.71, and to full ground colour at about
 * -0.17. In Shade a lower roughness narrows the highlight: 0.5 gives a power of 2 / 0.0625 - 2 =
 * 30.
 */
#pragma once
// GLSL pieces shared by the built-in shaders, as string-literal macros to splice into sources.
//
// Lighting: directional lights carry the direction they shine in (w = 0), point lights their
// position (w = 1). Ambient light comes from above (uAmbient) and below (uAmbientGround). The
// light uShadowLight (-1: none) is shadowed by the pass's shadow map. Fog is linear; with
// uSkyFog it takes the sky's colour in the direction looked at, so far things sink into the
// sky behind them.

#define ENGINE_SKY_GLSL                                                                   \
  "uniform int uSkyFog;\n"                                                                \
  "uniform vec3 uSkyZenith;\n"                                                            \
  "uniform vec3 uSkyHorizon;\n"                                                           \
  "uniform vec3 uSkyGround;\n"                                                            \
  "uniform vec3 uSunDirection;\n"                                                         \
  "uniform vec3 uSunColor;\n"                                                             \
  /* Cheap on purpose: it runs for every fogged pixel. */                                \
  "vec3 SkyColor(vec3 dir) {\n"                                                           \
  "  float h = dir.y;\n"                                                                  \
  "  vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(min(h * 1.4, 1.0)))\n"         \
  "                    : mix(uSkyHorizon, uSkyGround, min(-h * 6.0, 1.0));\n"             \
  "  float s = max(dot(dir, uSunDirection), 0.0);\n"                                      \
  "  float s2 = s * s, s8 = s2 * s2 * s2 * s2, s32 = s8 * s8 * s8 * s8;\n"                \
  "  return c + uSunColor * (s2 * s2 * s2 * 0.18 + s32 * s8 * 0.25);\n"                   \
  "}\n"

// Diffuse sums ambient and each light, and ApplyFog comes last, on the finished colour. Normals
// must be unit length, as AmbientLight maps n.y from -1..1 to 0..1. Point lights fade with the
// square of the remaining range: at distance 5 of 10, 0.5 * 0.5 = 0.25. ShadowAt returns 1 for lit
// and outside the map; a strength of 0.7 leaves 0.3 in full shadow. It is sampled only where the
// light reaches the surface. With fog from 10 to 50, distance 30 keeps half the colour. The arrays
// hold four lights, matching PassLighting.
#define ENGINE_LIGHTING_GLSL                                                              \
  ENGINE_SKY_GLSL                                                                         \
  "uniform int uLightCount;\n"                                                            \
  "uniform vec4 uLightVector[4];\n"                                                       \
  "uniform vec3 uLightColor[4];\n"                                                        \
  "uniform float uLightRange[4];\n"                                                       \
  "uniform vec3 uAmbient;\n"                                                              \
  "uniform vec3 uAmbientGround;\n"                                                        \
  "uniform int uFogEnabled;\n"                                                            \
  "uniform vec3 uFogColor;\n"                                                             \
  "uniform float uFogStart;\n"                                                            \
  "uniform float uFogEnd;\n"                                                              \
  "uniform vec3 uCameraPos;\n"                                                            \
  "uniform int uShadowLight;\n"                                                           \
  "uniform mat4 uShadowMatrix;\n"                                                         \
  "uniform sampler2DShadow uShadowMap;\n"                                                 \
  "uniform vec3 uShadowParams;\n" /* texel size, strength, normal offset */               \
  "float ShadowAt(vec3 world, vec3 n) {\n"                                                \
  "  vec3 c = (uShadowMatrix * vec4(world + n * uShadowParams.z, 1.0)).xyz;\n"            \
  "  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n" \
  "  return mix(1.0, texture(uShadowMap, c), uShadowParams.y);\n" /* bilinear 2x2 compare */ \
  "}\n"                                                                                   \
  "vec3 LightDirection(int i, vec3 world, out float fade) {\n"                            \
  "  fade = 1.0;\n"                                                                       \
  "  if (uLightVector[i].w == 0.0) return -normalize(uLightVector[i].xyz);\n"             \
  "  vec3 d = uLightVector[i].xyz - world;\n"                                             \
  "  float t = clamp(1.0 - length(d) / max(uLightRange[i], 0.001), 0.0, 1.0);\n"          \
  "  fade = t * t;\n"                                                                     \
  "  return normalize(d);\n"                                                              \
  "}\n"                                                                                   \
  "vec3 AmbientLight(vec3 n) { return mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5); }\n" \
  "float Lit(int i, vec3 n, vec3 l, vec3 world, float fade) {\n"                          \
  "  float d = max(dot(n, l), 0.0) * fade;\n"                                             \
  "  if (i == uShadowLight && d > 0.0) d *= ShadowAt(world, n);\n"                        \
  "  return d;\n"                                                                         \
  "}\n"                                                                                   \
  "vec3 Diffuse(vec3 n, vec3 world) {\n"                                                  \
  "  vec3 sum = AmbientLight(n);\n"                                                       \
  "  for (int i = 0; i < uLightCount; ++i) {\n"                                           \
  "    float fade; vec3 l = LightDirection(i, world, fade);\n"                            \
  "    sum += uLightColor[i] * Lit(i, n, l, world, fade);\n"                              \
  "  }\n"                                                                                 \
  "  return sum;\n"                                                                       \
  "}\n"                                                                                   \
  "vec3 ApplyFog(vec3 color, vec3 world) {\n"                                             \
  "  if (uFogEnabled == 0) return color;\n"                                               \
  "  vec3 ray = world - uCameraPos;\n"                                                    \
  "  float d = length(ray);\n"                                                            \
  "  float keep = clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);\n"   \
  "  vec3 fog = uSkyFog == 1 ? SkyColor(ray / max(d, 0.0001)) : uFogColor;\n"             \
  "  return mix(fog, color, keep);\n"                                                     \
  "}\n"

// Inputs and output of a fragment shader, so splice it into fragment sources only, once each and
// before code that uses the names. The vertex shader must write outputs with the same names and
// types, or the program does not link. Interpolation can shorten vNormal, so normalize it before
// passing it to the lighting functions. Meshes without tangents are uploaded with zeros, so
// vTangent must be tested before it is normalized.
#define ENGINE_VARYINGS_GLSL \
  "in vec3 vWorld;\n"        \
  "in vec3 vNormal;\n"       \
  "in vec2 vUv;\n"           \
  "in vec4 vColor;\n"        \
  "in vec4 vTangent;\n"      \
  "out vec4 fragColor;\n"

// The lit surface of the "Standard" and terrain shaders: diffuse by the scene's lights and
// ambient, a Blinn-Phong highlight sized by roughness, a sky reflection for metals.
#define ENGINE_SURFACE_GLSL                                                                 \
  "vec3 Shade(vec3 albedo, vec3 n, float metal, float rough, vec3 world) {\n"               \
  "  vec3 v = normalize(uCameraPos - world);\n"                                             \
  "  float r = clamp(rough, 0.04, 1.0);\n"                                                  \
  "  float power = 2.0 / max(r * r * r * r, 0.0005) - 2.0;\n"                               \
  "  vec3 specular = mix(vec3(0.04), albedo, metal);\n"                                         \
  "  vec3 diffuse = AmbientLight(n), highlight = vec3(0.0);\n"                              \
  "  bool glossy = r < 0.8;\n" /* rough things (fur, leaves, ground) get no highlight */      \
  "  for (int i = 0; i < uLightCount; ++i) {\n"                                             \
  "    float fade; vec3 l = LightDirection(i, world, fade);\n"                              \
  "    float lit = Lit(i, n, l, world, fade);\n"                                            \
  "    diffuse += uLightColor[i] * lit;\n"                                                  \
  "    if (glossy) highlight += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), min(power, 2048.0)) *\n" \
  "                             (power + 8.0) * 0.04 * lit * (1.0 - r * 0.7);\n"             \
  "  }\n"                                                                                   \
  "  vec3 sky = glossy && uSkyFog == 1 ? SkyColor(reflect(-v, n)) : uAmbient;\n"           \
  "  return albedo * (1.0 - metal) * diffuse + specular * (highlight + sky * (1.0 - r) * 0.6);\n" \
  "}\n"
