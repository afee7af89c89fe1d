// The sun's shadow map: a depth texture over a square of the world around the camera, redrawn
// every frame, and the projection that places it. Lives and dies with the GL context.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/backend/render/GlApi.h"

namespace backend {

// Projects the world into the sun's depth map: an orthographic view along sunDirection centred
// on focus and reaching radius either side of it, with depth covering depthReach before and
// after it. Clip x and y move only in whole texels of a map of mapSize, so shadow edges stay
// still while the camera moves.
glm::mat4 SunProjection(const glm::vec3& focus, const glm::vec3& sunDirection, float radius,
                        float depthReach, int mapSize);

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Init(int size, std::string& error);
  int Size() const { return size_; }
  // Binds the map as the target and clears it; the caller draws the casters, then binds its
  // own framebuffer again.
  void BeginPass() const;
  // For sampling with depth comparison (sampler2DShadow) on the texture unit.
  void Bind(int unit) const;

 private:
  int size_ = 0;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace backend
