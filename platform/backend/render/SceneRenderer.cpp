#include "platform/backend/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <optional>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/backend/render/GlApi.h"
#include "platform/backend/render/MeshLibrary.h"
#include "platform/backend/render/SceneDrawList.h"
#include "platform/backend/render/SceneShaders.h"
#include "platform/backend/render/ShaderProgram.h"
#include "platform/backend/render/ShadowMap.h"
#include "platform/backend/render/TextureCache.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace backend {
namespace {

// The lit program's variants by the point lights they take; a frame uses the smallest that fits.
constexpr std::array<std::size_t, 4> kLightSlots = {0, 2, 4, 8};
static_assert(kLightSlots.back() == SceneDrawList::kMaxPointLights);

// The shadow map covers a square this far either side of a point ahead of the camera: the car
// and the road before it, at about 6 cm a texel.
constexpr int kShadowMapSize = 1024;
constexpr float kShadowRadius = 30.0f;
constexpr float kShadowDepthReach = 150.0f;  // tall buildings behind the square still cast
constexpr float kShadowNormalOffset = 0.1f;
constexpr int kShadowUnit = 0;
// Fog starts past the play area's near part and hides the ground's edge.
constexpr float kFogStart = 70.0f;
constexpr float kFogEnd = 290.0f;
// Ambient light from the sky above and bounced off the ground below, in linear light.
constexpr float kSkyAmbient = 0.55f;
constexpr glm::vec3 kGroundAmbient{0.16f, 0.15f, 0.13f};

glm::vec3 ToLinear(const glm::vec3& color) {
  return glm::pow(color, glm::vec3(2.2f));
}

glm::vec3 ToVec3(const engine::Color& color) {
  return {color.r, color.g, color.b};
}

// Where and how one frame looks at the world.
struct FrameView {
  glm::mat4 viewProjection{1.0f};
  glm::mat4 skyUnproject{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 shadowFocus{0.0f};
  glm::vec3 skyTop{0.0f};  // linear, as are the others
  glm::vec3 skyHorizon{0.0f};
  glm::vec2 fog{0.0f};
};

// From a camera at the place, turned by rotation (looking along its +Z, +Y up).
FrameView LookFrom(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
                   float nearClip, float farClip, FrameSize size) {
  const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
  FrameView view;
  view.fog = {std::min(kFogStart, farClip * 0.5f), std::min(kFogEnd, farClip)};
  // Nothing past the fog's end shows, so the view ends there.
  const glm::mat4 projection = glm::perspectiveLH_NO(
      glm::radians(fieldOfView), aspect, std::max(nearClip, 0.01f), std::max(view.fog.y, 1.0f));
  const glm::mat4 unturn = glm::mat4_cast(glm::conjugate(rotation));
  view.viewProjection = projection * unturn * glm::translate(glm::mat4(1.0f), -position);
  view.skyUnproject = glm::inverse(projection * unturn);
  view.eye = position;
  glm::vec3 ahead = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0.0f);
  view.shadowFocus = position + ahead * (kShadowRadius * 0.6f);
  return view;
}

FrameView CameraView(const ViewCamera& camera, FrameSize size) {
  FrameView view = LookFrom(camera.position, camera.rotation, camera.fieldOfView, camera.nearClip,
                            camera.farClip, size);
  view.skyTop = ToLinear(camera.skyTop);
  view.skyHorizon = ToLinear(camera.skyHorizon);
  return view;
}

// No camera, as on the menus: the default sky, looking up by half the field of view so the
// gradient runs from the top of the screen down to the horizon at its bottom.
FrameView MenuView(FrameSize size) {
  const engine::Camera defaults;
  const glm::quat lookUp =
      glm::angleAxis(glm::radians(-defaults.fieldOfView / 2.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  FrameView view = LookFrom(glm::vec3(0.0f), lookUp, defaults.fieldOfView, defaults.nearClip,
                            defaults.farClip, size);
  view.skyTop = ToLinear(ToVec3(defaults.skyTop));
  view.skyHorizon = ToLinear(ToVec3(defaults.skyHorizon));
  return view;
}

// Shadow-map clip space to texture coordinates and depth, both 0 to 1.
glm::mat4 ToTextureSpace(const glm::mat4& sunViewProjection) {
  const glm::mat4 bias =
      glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
  return bias * sunViewProjection;
}

}  // namespace

struct SceneRenderer::State {
  ~State() {
    glDeleteTextures(1, &blankPicture);
    glDeleteVertexArrays(1, &skyVao);
  }

  bool Build(std::string& error);
  // Builds the lit programs of a light count the first time a frame needs them: most levels
  // use one or two of the variants, the menus none; the decal program of a count only once a
  // decal is in sight. False, reported once, when they fail.
  bool EnsureLit(std::size_t variant);
  bool EnsureDecal(std::size_t variant);
  void AddModels();
  void DrawShadows();
  std::size_t LitVariant() const;
  void SetLitUniforms(const ShaderProgram& program, const FrameView& view) const;
  void DrawOpaque() const;
  void DrawSky(const FrameView& view, bool withSun) const;
  void DrawDecals(const FrameView& view);
  void DrawTransparent() const;

  // By light count, then without and with shadows.
  std::array<std::array<ShaderProgram, 2>, kLightSlots.size()> lit;
  std::array<bool, kLightSlots.size()> litBuilt{};
  bool litFailed = false;
  // By light count, with shadows.
  std::array<ShaderProgram, kLightSlots.size()> decal;
  std::array<bool, kLightSlots.size()> decalBuilt{};
  bool decalFailed = false;
  TextureCache pictures{"Decal picture"};
  GLuint blankPicture = 0;  // opaque white, for a decal whose picture cannot be read
  ShaderProgram depth;
  ShaderProgram sky;
  MeshLibrary meshes;
  ShadowMap shadows;
  GLuint skyVao = 0;  // the sky's grid comes from gl_VertexID; core GL still wants a VAO
  SceneDrawList drawList;
  glm::mat4 sunViewProjection{1.0f};
};

void SceneRenderer::State::DrawShadows() {
  shadows.BeginPass();
  depth.Use();
  depth.Set("uSunViewProjection", sunViewProjection);
  // The sides turned away from the sun: half the pixels, and lit faces never shadow themselves.
  // Pushed back by their slope as well, so a curved car body does not shadow itself in stripes
  // where it turns away from the sun.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(3.0f, 2.0f);
  for (const DrawBatch& batch : drawList.Shadow()) {
    meshes.DrawShadow(batch);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

bool SceneRenderer::State::Build(std::string& error) {
  if (!depth.Build("shadow depth", DepthVertexShader(), DepthFragmentShader(), error) ||
      !sky.Build("sky", SkyVertexShader(), SkyFragmentShader(), error) || !meshes.Init(error) ||
      !shadows.Init(kShadowMapSize, error)) {
    return false;
  }
  glGenVertexArrays(1, &skyVao);
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &blankPicture);
  glBindTexture(GL_TEXTURE_2D, blankPicture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  error = TakeGlErrors();
  return error.empty();
}

bool SceneRenderer::State::EnsureLit(std::size_t variant) {
  if (litBuilt[variant] || litFailed) {
    return litBuilt[variant];
  }
  for (bool shadowed : {false, true}) {
    const std::string name = "lit (" + std::to_string(kLightSlots[variant]) + " point lights" +
                             (shadowed ? ", shadows)" : ")");
    const int lights = static_cast<int>(kLightSlots[variant]);
    std::string error;
    if (!lit[variant][shadowed].Build(name, LitVertexShader(lights, shadowed, LitSurface::Solid),
                                      LitFragmentShader(lights, shadowed, LitSurface::Solid),
                                      error)) {
      engine::LogError("The 3D world cannot be drawn: " + error);
      litFailed = true;
      return false;
    }
  }
  litBuilt[variant] = true;
  return true;
}

bool SceneRenderer::State::EnsureDecal(std::size_t variant) {
  if (decalBuilt[variant] || decalFailed) {
    return decalBuilt[variant];
  }
  const int lights = static_cast<int>(kLightSlots[variant]);
  std::string error;
  if (!decal[variant].Build("decal (" + std::to_string(lights) + " point lights)",
                            LitVertexShader(lights, true, LitSurface::Decal),
                            LitFragmentShader(lights, true, LitSurface::Decal), error)) {
    engine::LogError("Decals cannot be drawn: " + error);
    decalFailed = true;
    return false;
  }
  decalBuilt[variant] = true;
  return true;
}

void SceneRenderer::State::AddModels() {
  for (const std::vector<DrawBatch>* batches :
       {&drawList.Opaque(), &drawList.Shadow(), &drawList.Transparent(), &drawList.Decals()}) {
    meshes.AddModels(*batches);
  }
}

std::size_t SceneRenderer::State::LitVariant() const {
  const std::size_t lights = drawList.PointLights().size();
  std::size_t variant = 0;
  while (kLightSlots[variant] < lights) {
    ++variant;
  }
  return variant;
}

void SceneRenderer::State::SetLitUniforms(const ShaderProgram& program,
                                          const FrameView& view) const {
  const std::size_t variant = LitVariant();
  program.Use();
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uEye", view.eye);
  program.Set("uToSun", -drawList.Sun().direction);
  program.Set("uSunColor", drawList.Sun().color);
  program.Set("uSkyTop", view.skyTop);
  program.Set("uSkyHorizon", view.skyHorizon);
  program.Set("uSkyAmbient", glm::mix(view.skyHorizon, view.skyTop, 0.5f) * kSkyAmbient);
  program.Set("uGroundAmbient", kGroundAmbient);
  program.Set("uFog", view.fog);
  program.Set("uShadowProjection", ToTextureSpace(sunViewProjection));
  program.Set("uShadowMap", kShadowUnit);
  program.Set("uShadowTexel", 1.0f / static_cast<float>(shadows.Size()));
  program.Set("uShadowNormalOffset", kShadowNormalOffset);
  shadows.Bind(kShadowUnit);

  // Slots past the lights stay black and reach nothing.
  std::array<glm::vec4, SceneDrawList::kMaxPointLights> place{};
  std::array<glm::vec4, SceneDrawList::kMaxPointLights> color{};
  std::array<glm::vec4, SceneDrawList::kMaxPointLights> aim{};
  const std::vector<PointLight>& lights = drawList.PointLights();
  for (std::size_t i = 0; i < lights.size(); ++i) {
    place[i] = glm::vec4(lights[i].position, 1.0f / (lights[i].range * lights[i].range));
    color[i] = glm::vec4(lights[i].color, lights[i].coneCosine);
    aim[i] = glm::vec4(lights[i].direction, 0.0f);
  }
  if (!lights.empty()) {
    const auto slots = static_cast<GLsizei>(kLightSlots[variant]);
    program.Set("uPointPlace", place.data(), slots);
    program.Set("uPointColor", color.data(), slots);
    program.Set("uPointAim", aim.data(), slots);
  }
}

void SceneRenderer::State::DrawOpaque() const {
  const std::array<ShaderProgram, 2>& programs = lit[LitVariant()];
  std::optional<bool> shadowed;
  for (const DrawBatch& batch : drawList.Opaque()) {
    if (shadowed != batch.shadowed) {
      shadowed = batch.shadowed;
      programs[batch.shadowed].Use();
    }
    meshes.Draw(batch);
  }
}

void SceneRenderer::State::DrawSky(const FrameView& view, bool withSun) const {
  sky.Use();
  sky.Set("uSkyUnproject", view.skyUnproject);
  sky.Set("uSkyTop", view.skyTop);
  sky.Set("uSkyHorizon", view.skyHorizon);
  sky.Set("uToSun", -drawList.Sun().direction);
  sky.Set("uSunColor", withSun ? drawList.Sun().color : glm::vec3(0.0f));
  // Drawn at the far plane after the opaque world, so covered pixels are skipped.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, kSkyVertices);
  glDepthFunc(GL_LESS);
}

// Over the surfaces drawn before, pulled a little towards the eye so they never fight them.
void SceneRenderer::State::DrawDecals(const FrameView& view) {
  if (drawList.Decals().empty() || !EnsureDecal(LitVariant())) {
    return;
  }
  const ShaderProgram& program = decal[LitVariant()];
  SetLitUniforms(program, view);
  program.Set("uPicture", kPictureUnit);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  glActiveTexture(GL_TEXTURE0 + kPictureUnit);
  for (const DrawBatch& batch : drawList.Decals()) {
    const Picture* picture = pictures.Find(batch.picture);
    glBindTexture(GL_TEXTURE_2D, picture != nullptr ? picture->texture : blankPicture);
    meshes.Draw(batch);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
}

void SceneRenderer::State::DrawTransparent() const {
  if (drawList.Transparent().empty()) {
    return;
  }
  lit[LitVariant()][true].Use();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const DrawBatch& batch : drawList.Transparent()) {
    meshes.Draw(batch);
  }
  glDisable(GL_BLEND);
}

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(std::string& error) {
  auto state = std::make_unique<State>();
  if (!state->Build(error)) {
    return false;
  }
  state_ = std::move(state);
  return true;
}

void SceneRenderer::Render(const engine::Engine& engine, FrameSize size) {
  Gather(engine);
  Draw(size);
}

bool SceneRenderer::Gather(const engine::Engine& engine) {
  if (!state_) {
    return false;
  }
  State& state = *state_;
  if (state.pictures.AssetsDir() != engine.Assets().AssetsDir()) {
    state.pictures.SetAssetsDir(engine.Assets().AssetsDir());
  }
  state.drawList.Gather(engine);
  return state.drawList.Camera().has_value();
}

void SceneRenderer::Draw(FrameSize size) {
  if (!state_ || size.width <= 0 || size.height <= 0) {
    return;
  }
  State& state = *state_;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const std::optional<ViewCamera>& camera = state.drawList.Camera();
  const FrameView view = camera ? CameraView(*camera, size) : MenuView(size);
  const bool world = camera && state.EnsureLit(state.LitVariant());

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  if (world) {
    state.sunViewProjection = SunProjection(view.shadowFocus, state.drawList.Sun().direction,
                                            kShadowRadius, kShadowDepthReach, kShadowMapSize);
    state.drawList.Cull(view.viewProjection, state.sunViewProjection);
    state.AddModels();
    state.meshes.UploadInstances(state.drawList.Instances());
    state.DrawShadows();
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, size.width, size.height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (world) {
    for (const ShaderProgram& program : state.lit[state.LitVariant()]) {
      state.SetLitUniforms(program, view);
    }
    state.DrawOpaque();
  }
  state.DrawSky(view, camera.has_value());
  if (world) {
    state.DrawDecals(view);
    state.DrawTransparent();
  }

  // Leaves the state the UI pass expects to start from.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace backend
