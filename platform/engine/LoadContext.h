// State of one scene or template load: where in the authored data the reader is (for error
// messages that name the scene, the object, the included part it comes from and the field or
// operation) and the references that are resolved once every object of the load exists.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class LoadContext {
 public:
  // Resolves a path from an object; returns nullptr when nothing is there.
  using PathLookup = std::function<SceneObject*(std::string_view path, SceneObject& from)>;
  // Binds a resolved object; returns an error text, empty on success.
  using Binder = std::function<std::string(SceneObject& target)>;

  // Narrows the field being read to an element or a member of it ("[2]", ".Route") while it
  // lives, so a fault deep in a list of records names the entry.
  class Narrowing {
   public:
    Narrowing(LoadContext& context, std::string_view step);
    ~Narrowing();
    Narrowing(const Narrowing&) = delete;
    Narrowing& operator=(const Narrowing&) = delete;

   private:
    LoadContext& context_;
    std::size_t size_;
  };

  LoadContext(Engine& engine, std::string source);

  Engine& GetEngine() const { return *engine_; }
  const std::string& Source() const { return source_; }

  // The object and the part of it (component, field) being read, for messages. SetObject
  // clears the part and the included part.
  void SetObject(SceneObject* object, std::string path);
  SceneObject* CurrentObject() const { return object_; }
  void SetPart(std::string component, std::string field = {});
  // A place in an authored file that holds no components ("tone 'soft'"); clears the part.
  void SetSection(std::string section);
  // The scene part the data being read comes from; empty: the load's own file.
  void SetIncluded(std::string part) { included_ = std::move(part); }

  void Fail(std::string_view message);
  bool Ok() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }

  // Records a reference to resolve after the build; an empty path leaves the reference empty.
  void Defer(std::string path, Binder bind);
  // Resolves every deferred reference; failures are recorded with the place they came from.
  void ResolveDeferred(const PathLookup& lookup);

 private:
  struct Deferred {
    std::string where;
    SceneObject* from;
    std::string path;
    Binder bind;
  };

  std::string Where() const;

  Engine* engine_;
  std::string source_;
  SceneObject* object_ = nullptr;
  std::string objectPath_;
  std::string included_;
  std::string section_;
  std::string component_;
  std::string field_;
  std::vector<std::string> errors_;
  std::vector<Deferred> deferred_;
};

}  // namespace engine
