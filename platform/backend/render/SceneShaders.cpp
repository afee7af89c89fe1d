#include "platform/backend/render/SceneShaders.h"

namespace backend {
namespace {

// GLSL wants #version before everything but comments and blank space, so this chunk comes first in
// every source. Its newline ends the directive; without it the next chunk would run into the same
// line.
constexpr const char* kVersion = "#version 330 core\n";

// Shared by the sky and by the fog, so far surfaces melt into the sky behind them.
constexpr const char* kSkyColor = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;

vec3 SkyColor(vec3 direction) {
  float below = 1.0 - clamp(direction.y, 0.0, 1.0);
  return mix(uSkyHorizon, uSkyTop, 1.0 - below * below * below);
}
)";

// The fixed locations are a contract with whoever sets up the vertex arrays: renumbering one here
// without the other feeds the shader wrong data. The model matrix arrives as four columns, since
// mat4(a, b, c, d) takes columns, not rows. aTint.a chooses the colour: 1 keeps the vertex's own
// tint, 0 takes iAlbedo, and values between blend them. iEmissionGloss carries the emission in rgb
// and the gloss in a.
constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iAlbedo;
layout(location = 8) in vec4 iEmissionGloss;
)";

// Shared by both stages of the lit program; kPointLights is defined before it.
constexpr const char* kLitUniforms = R"(
uniform vec3 uToSun;
uniform vec3 uSunColor;
#if kPointLights > 0
uniform vec4 uPointPlace[kPointLights];  // position, 1 / range squared
uniform vec4 uPointColor[kPointLights];  // colour, cone cosine (-1 all round)
uniform vec4 uPointAim[kPointLights];    // direction a spot light shines along
#endif
)";

// What does not change across a face is lit per vertex: ambient, emission and the sun's
// diffuse light are flat on the faceted shapes anyway, and the rasteriser pays per pixel.
// Emission glows up to kGlowRim times brighter where the surface turns away from the eye, so a
// lit body reads as glowing rather than as a brighter paint; on a model it lights the faces that
// take the material's colour.
constexpr const char* kLitVertex = R"(
const float kGlowRim = 1.6;

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform mat4 uShadowProjection;  // world to shadow-map texture coordinates and depth
uniform float uShadowNormalOffset;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

out vec3 vWorld;
out vec3 vNormal;
#if kShadows
out vec3 vShadow;
#endif
out vec3 vUnlit;  // ambient light and emission
out vec3 vSunLit;  // the sun's diffuse light where it is not shadowed
// The sun highlight's sharpness (in exp2 units) and strength, and how much it mirrors.
flat out vec3 vHighlight;
flat out float vAlpha;
#if kPointLights > 0
out vec3 vAlbedo;
#endif
#if kDecal
out vec2 vPicture;
#endif

vec3 ToLinear(vec3 color) { return color * color; }

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix is the inverse transpose up to scale: normals stay true under the
  // uneven scales that shape every primitive.
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 normal = normalize(cofactor * aNormal);
  vec3 albedo = ToLinear(mix(iAlbedo.rgb, aTint.rgb, aTint.a));
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
  vWorld = world.xyz;
  vNormal = normal;
  // Pushed out along the normal, so a surface does not shadow itself.
#if kShadows
  vShadow = (uShadowProjection * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
#endif
  float edge = 1.0 - clamp(dot(normal, normalize(uEye - world.xyz)), 0.0, 1.0);
  // A model's faces that keep their own tint (bumpers, trim, the number plate) are not the
  // material's: only the paint glows.
  vec3 emission = ToLinear(iEmissionGloss.rgb) * (1.0 - aTint.a);
  vUnlit = albedo * ambient + emission * (1.0 + kGlowRim * edge * edge);
  vSunLit = albedo * uSunColor * max(dot(normal, uToSun), 0.0);
  // Flat over the instance, so the fragments need not work them out again.
  float gloss = iEmissionGloss.a;
  float power = exp2(3.0 + 8.0 * gloss);
  vHighlight = vec3(power * 1.4427, (power + 8.0) * 0.0016, gloss * gloss);
  vAlpha = iAlbedo.a;
#if kPointLights > 0
  vAlbedo = albedo;
#endif
#if kDecal
  vPicture = vec2(aPosition.x + 0.5, 0.5 - aPosition.z);
#endif
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
const float kFacingMirror = 0.15;  // share of the surroundings full gloss mirrors head on
const float kSheen = 0.7;

in vec3 vWorld;
in vec3 vNormal;
#if kShadows
in vec3 vShadow;
#endif
in vec3 vUnlit;
in vec3 vSunLit;
flat in vec3 vHighlight;
flat in float vAlpha;
#if kPointLights > 0
in vec3 vAlbedo;
#endif
#if kDecal
in vec2 vPicture;
uniform sampler2D uPicture;
#endif

uniform vec3 uEye;
uniform vec3 uGroundAmbient;
uniform vec2 uFog;  // where fog starts, where it hides everything
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

out vec4 fragColor;

// 1 in full sun, 0 in shadow. Two bilinear lookups a texel apart either side soften the edge
// over about three texels, at half the price of four.
float SunVisibility() {
#if !kShadows
  return 1.0;  // wholly outside the map, where the fade below reaches 1
#else
  vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
  float reach = max(max(edge.x, edge.y), vShadow.z);
  vec2 spread = vec2(uShadowTexel, -uShadowTexel * 0.5);
  float sum = texture(uShadowMap, vec3(vShadow.xy + spread, vShadow.z));
  sum += texture(uShadowMap, vec3(vShadow.xy - spread, vShadow.z));
  // Fades out towards the map's border instead of ending in a line.
  return mix(sum * 0.5, 1.0, smoothstep(0.8, 1.0, reach));
#endif
}

#if kPointLights > 0
vec3 PointLights(vec3 normal) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kPointLights; ++i) {
    vec3 toLight = uPointPlace[i].xyz - vWorld;
    float distance = length(toLight);
    vec3 direction = toLight / max(distance, 1e-4);
    float reach = clamp(1.0 - distance * distance * uPointPlace[i].w, 0.0, 1.0);
    float coneCosine = uPointColor[i].w;
    float cone = coneCosine <= -1.0 ? 1.0 : smoothstep(coneCosine, mix(coneCosine, 1.0, 0.25),
                                                       dot(-direction, uPointAim[i].xyz));
    // Wrapped a little, so a siren on a roof still tints the road beside the car.
    float facing = clamp(dot(normal, direction) * 0.75 + 0.25, 0.0, 1.0);
    sum += uPointColor[i].rgb * (facing * reach * reach * cone);
  }
  return sum;
}
#endif

void main() {
  vec3 normal = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
  vec3 view = toEye / max(distance, 1e-4);
  float sun = SunVisibility();
  vec3 color = vUnlit + vSunLit * sun;
#if kPointLights > 0
  color += vAlbedo * PointLights(normal);
#endif
  float alpha = vAlpha;
#if kDecal
  // Back to straight colour, so the light falls on the picture's colour alone.
  vec4 picture = texture(uPicture, vPicture);
  vec3 straight = picture.rgb / max(picture.a, 1e-4);
  color *= straight * straight;
  alpha *= picture.a;
#endif

  // Gloss tightens the sun's highlight and mirrors the surroundings, more at grazing angles: the
  // sky above the horizon and the ground's light below it, so a glossy car's sides show the
  // horizon as a line and its roof the sky, while a matt one shows neither.
  float towardsHalfway = dot(normal, normalize(uToSun + view));
  // exp(p (x - 1)) for pow(x, p): the same where a highlight is bright, and cheaper.
  float highlight = exp2(vHighlight.x * (towardsHalfway - 1.0)) * vHighlight.y;
  // A broad sheen over the sharp highlight, pow(x, 16) by squaring: a faceted body's flat faces
  // seldom catch the sharp one, but every face turned near the sun shows a glossy paint's sheen.
  float sheen = max(towardsHalfway, 0.0);
  sheen *= sheen;
  sheen *= sheen;
  sheen *= sheen;
  highlight += sheen * sheen * (kSheen * vHighlight.z);
  float grazing = 1.0 - clamp(dot(normal, view), 0.0, 1.0);
  float grazing2 = grazing * grazing;
  float fresnel = kFacingMirror + (1.0 - kFacingMirror) * grazing2 * grazing2 * grazing;
  vec3 mirrored = reflect(-view, normal);
  // The horizon a few degrees wide, so it does not crawl along a face's pixels.
  float aboveHorizon = clamp(mirrored.y * 16.0 + 0.5, 0.0, 1.0);
  vec3 surroundings = mix(uGroundAmbient, SkyColor(mirrored), aboveHorizon);
  color = mix(color, surroundings, fresnel * vHighlight.z);
  color += uSunColor * (highlight * sun * step(0.0, dot(normal, uToSun)));

  color = mix(color, SkyColor(-view), smoothstep(uFog.x, uFog.y, distance));
  fragColor = vec4(sqrt(color), alpha);
}
)";

// Takes world positions to the sun's clip space, while the lit stage's uShadowProjection goes to
// texture coordinates. The two must describe the same view: a caster at clip x 0.5 is looked up at
// texture x 0.75. The offset along the normal belongs to the lookup alone, so casters are drawn
// where they stand.
constexpr const char* kDepthVertex = R"(
uniform mat4 uSunViewProjection;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uSunViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Writes no colour, because the shadow map's framebuffer has only a depth attachment. The depth
// comes from gl_Position and is stored without any help from this stage.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A grid over the whole screen at the far plane, coloured per vertex: the gradient is smooth
// enough for that, and the rasteriser then does next to nothing per sky pixel.
constexpr const char* kSkyVertex = R"(
const int kColumns = 16;  // kSkyVertices is kColumns * kRows * 6
const int kRows = 24;
const ivec2 kCorners[6] = ivec2[](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0),
                                  ivec2(1, 1), ivec2(0, 1));

uniform mat4 uSkyUnproject;  // clip space to world directions, from the turned camera
uniform vec3 uToSun;
uniform vec3 uSunColor;

out vec3 vColor;

void main() {
  int cell = gl_VertexID / 6;
  ivec2 at = ivec2(cell % kColumns, cell / kColumns) + kCorners[gl_VertexID % 6];
  vec2 corner = vec2(at) / vec2(kColumns, kRows) * 2.0 - 1.0;
  vec4 far = uSkyUnproject * vec4(corner, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w);
  // A soft glow around the sun: pow(towards, 16).
  float glow = max(dot(direction, uToSun), 0.0);
  glow *= glow;
  glow *= glow;
  glow *= glow;
  vColor = sqrt(SkyColor(direction) + uSunColor * (glow * glow * 0.15));
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The vertex stage has already taken the square root, so the colour passes through as it is. A
// second root would wash the sky out: a linear 0.25 is 0.5 after the first and about 0.71 after
// another. Nor would the sky then match the fog.
constexpr const char* kSkyFragment = R"(
in vec3 vColor;

out vec4 fragColor;

void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

// The part both lit stages begin with. kLitUniforms has to follow the defines because it tests
// kPointLights and sizes its arrays with it; at 0 the arrays vanish altogether, as GLSL allows no
// array of size zero.
std::string LitHeader(int pointLights, bool shadows, LitSurface surface) {
  // Each #define needs a line to itself, hence the newlines around the values. For 2 lights,
  // shadows and a decal the switches read 2, 1 and 1. The choices stand in brackets because +
  // binds tighter than ?:.
  return std::string(kVersion) + "#define kPointLights " + std::to_string(pointLights) +
         "\n#define kShadows " + (shadows ? "1" : "0") + "\n#define kDecal " +
         (surface == LitSurface::Decal ? "1" : "0") + "\n" + kLitUniforms;
}

}  // namespace

// Call it with the same three arguments as LitFragmentShader for one program. vShadow, vAlbedo and
// vPicture exist only under their switches, and a fragment stage that reads an input the vertex
// stage does not write fails to link.
std::string LitVertexShader(int pointLights, bool shadows, LitSurface surface) {
  return LitHeader(pointLights, shadows, surface) + kInstanceInputs + kLitVertex;
}

// kSkyColor goes ahead of the main chunk because GLSL functions must be declared before use, and
// both the mirrored surroundings and the fog call SkyColor.
std::string LitFragmentShader(int pointLights, bool shadows, LitSurface surface) {
  return LitHeader(pointLights, shadows, surface) + kSkyColor + kLitFragment;
}

// Takes the full set of instance inputs although it reads only the position and the model matrix,
// so the lit programs' vertex layout fits this one unchanged.
std::string DepthVertexShader() {
  return std::string(kVersion) + kInstanceInputs + kDepthVertex;
}

std::string DepthFragmentShader() {
  return std::string(kVersion) + kDepthFragment;
}

// Needs no vertex attributes: the grid comes from gl_VertexID. Vertex 100 is corner 4 of cell 16,
// which is column 0 of row 1, so it lands on grid point (1, 2) and clip position (-0.875, -0.833).
// With z equal to w the sky lies at depth 1, where a strict less-than test against a buffer
// cleared to 1 would reject it. The gradient rises fast: a direction with y 0.5 is already 1 -
// 0.125, or seven eighths, of the way to the top colour.
std::string SkyVertexShader() {
  return std::string(kVersion) + kSkyColor + kSkyVertex;
}

std::string SkyFragmentShader() {
  return std::string(kVersion) + kSkyFragment;
}

}  // namespace backend
