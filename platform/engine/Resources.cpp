/*
 * Turns authored resource paths into parsed JSON, templates and meshes. The caching loaders look
 * in their map first, then check the path with IsSafeAssetPath, then read the file through
 * ReadAuthoredJson, which decides what counts as missing or malformed. A failed load is not
 * cached, so the next request tries the file again. Templates and data records share one cache
 * through Load, meshes have their own, and ReadPart keeps nothing.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

constexpr std::size_t kMaxAuthoredBytes = 16u << 20;

}  // namespace

// Failure is a discarded value and not a null one, because a file holding just null is valid JSON
// and counts as a successful read.
nlohmann::json ReadAuthoredJson(const std::filesystem::path& path, std::string& error) {
  FileRead read = ReadWholeFile(path, kMaxAuthoredBytes);
  if (read.outcome == ReadOutcome::Missing) {
    error = path.string() + " does not exist";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  if (read.outcome != ReadOutcome::Read) {
    error = read.error;
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // The false argument turns off parse exceptions, so bad syntax comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(read.bytes, nullptr, false);
  if (json.is_discarded()) {
    error = path.string() + " is not valid JSON";
  }
  return json;
}

bool IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/') {
    return false;
  }
  // Whole segments are compared: "a/../b" is refused, while "a..b" passes.
  for (std::string_view segment : SplitPath(path)) {
    if (segment == "." || segment == "..") {
      return false;
    }
  }
  return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

Resources::Resources(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::filesystem::path Resources::ScenePath(std::string_view name) const {
  // A scene name is a single segment, so a slash that would be fine in a resource path is refused
  // here.
  if (!IsSafeAssetPath(name) || name.find('/') != std::string_view::npos) {
    return {};
  }
  return assetsDir_ / "scenes" / (std::string(name) + ".json");
}

const Template* Resources::Load(std::string_view path) {
  if (const auto it = cache_.find(path); it != cache_.end()) {
    return it->second.get();
  }
  if (!IsSafeAssetPath(path)) {
    LogError("Resource path \"" + std::string(path) + "\" is not a valid resource path");
    return nullptr;
  }
  std::string error;
  nlohmann::json json =
      ReadAuthoredJson(assetsDir_ / "resources" / (std::string(path) + ".json"), error);
  if (json.is_discarded()) {
    LogError("Cannot load resource \"" + std::string(path) + "\": " + error);
    return nullptr;
  }
  auto loaded = std::make_unique<Template>(
      Template{std::string(path), nlohmann::json::array({std::move(json)})});
  // The pointer is taken before the move. The template lives on the heap and is not removed from
  // the cache, so callers can hold it while other resources load.
  const Template* result = loaded.get();
  cache_.emplace(std::string(path), std::move(loaded));
  return result;
}

const Mesh* Resources::LoadMesh(std::string_view path, std::string& error) {
  if (const auto it = meshes_.find(path); it != meshes_.end()) {
    return it->second.get();
  }
  const std::string name = "mesh \"" + std::string(path) + "\"";
  if (!IsSafeAssetPath(path)) {
    error = name + " is not a valid resource path";
    return nullptr;
  }
  const nlohmann::json json =
      ReadAuthoredJson(assetsDir_ / "resources" / (std::string(path) + ".json"), error);
  auto mesh = std::make_unique<Mesh>();
  mesh->path = path;
  std::string fault;
  if (json.is_discarded() || !ReadMesh(json, *mesh, fault)) {
    // The right side is built before the assignment, so the reader's own message in error survives
    // inside the longer one.
    error = "cannot load " + name + ": " + (json.is_discarded() ? error : fault);
    return nullptr;
  }
  return meshes_.emplace(std::string(path), std::move(mesh)).first->second.get();
}

nlohmann::json Resources::ReadPart(std::string_view path, std::string& error) const {
  if (!IsSafeAssetPath(path)) {
    error = "not a valid resource path";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  const std::filesystem::path file = assetsDir_ / "resources" / (std::string(path) + ".json");
  nlohmann::json part = ReadAuthoredJson(file, error);
  if (part.is_discarded()) {
    return part;
  }
  if (!part.is_object()) {
    error = file.string() + " is not a JSON object";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // The note must go before the part is joined with a description, since SceneBuilder reports
  // unknown object keys as errors. Erasing an absent key does nothing.
  part.erase("generated");
  return part;
}

const Template* Resources::LoadTemplate(std::string_view path) {
  return Load(path);
}

const nlohmann::json* Resources::LoadData(std::string_view path) {
  const Template* loaded = Load(path);
  return loaded != nullptr ? &loaded->Description() : nullptr;
}

}  // namespace engine
