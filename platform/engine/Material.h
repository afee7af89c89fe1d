// A material: named colour and float properties and a main texture, as the renderer shades a
// surface: "_Color" (alpha below 1 is see-through), "_EmissionColor" (light of its own, which
// glows brighter towards the surface's edges) and the gloss, "_ReflectionGlossiness" on a car's
// paint (the garage's gloss slider) and "_Glossiness" elsewhere, 0 matt to 1 mirror-like; with
// a main texture the surface is a decal, its picture laid over the unit plane it is drawn on.
// The garage edits a car's paint through it. Each renderer owns its own material, so editing
// one car leaves the others.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Color.h"

namespace engine {

class Material {
 public:
  bool HasColor(std::string_view name) const { return colors_.contains(name); }
  // Opaque white when the colour is not set.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  bool HasFloat(std::string_view name) const { return floats_.contains(name); }
  // 0 when the float is not set.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  const std::string& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::string path) { mainTexture_ = std::move(path); }

 private:
  friend struct AuthoredReader<Material>;

  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::string mainTexture_;
};

// {"colors": {"_Color": [1, 0, 0]}, "floats": {"_Glossiness": 0.5}, "mainTexture": "..."}
template <>
struct AuthoredReader<Material> {
  static void Read(const Json& json, Material& out, LoadContext& context);
};

}  // namespace engine
