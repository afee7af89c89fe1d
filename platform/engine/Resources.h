// Authored resources by path: object templates, plain data records, meshes and scene parts under
// assets/resources/, e.g. "Runtime Prefabs/Dunrik_ModeManager" is
// assets/resources/Runtime Prefabs/Dunrik_ModeManager.json. Templates, data records and meshes
// are read and parsed once and kept for the rest of the run; a scene part is read afresh for
// every load that includes it, as a scene's own file is.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Mesh.h"

namespace engine {

// An authored object description that can be copied into a scene.
struct Template {
  std::string path;
  nlohmann::json roots;  // a list holding the one object description, as a builder reads it

  const nlohmann::json& Description() const { return roots.front(); }
};

class Resources {
 public:
  explicit Resources(std::filesystem::path assetsDir);

  // nullptr, with an error line, when the resource is missing or is not valid JSON.
  const Template* LoadTemplate(std::string_view path);
  // The JSON of a data resource; nullptr, with an error line, as above.
  const nlohmann::json* LoadData(std::string_view path);
  // The mesh of a mesh resource (see Mesh.h); nullptr, with error naming the resource and the
  // fault, when it is missing, not valid JSON or not a mesh. Logs nothing: the load that names
  // it reports the place.
  const Mesh* LoadMesh(std::string_view path, std::string& error);
  // The keys of a scene part (see SceneBuilder), without its "generated" note. On failure (not
  // a resource path, missing, not a JSON object) returns a discarded value and sets error;
  // logs nothing, the load that includes it reports the place.
  nlohmann::json ReadPart(std::string_view path, std::string& error) const;

  const std::filesystem::path& AssetsDir() const { return assetsDir_; }
  // The file of a scene, or empty when the name cannot be a scene name.
  std::filesystem::path ScenePath(std::string_view name) const;

 private:
  const Template* Load(std::string_view path);

  std::filesystem::path assetsDir_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> cache_;
  std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes_;
};

// Reads and parses an authored JSON file; on failure returns a discarded value and sets error.
nlohmann::json ReadAuthoredJson(const std::filesystem::path& path, std::string& error);

// True for a relative resource path without "." or ".." segments, so authored paths never
// leave the assets folder.
bool IsSafeAssetPath(std::string_view path);

}  // namespace engine
