// Readers that turn authored JSON values into typed fields: numbers, texts, flags, enumeration
// names, colours, vectors, lists, plain records with their own field table, and references to
// objects and components (resolved after the build). Each reader checks the JSON kind and
// records a load error naming the place instead of guessing.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace engine {

using Json = nlohmann::json;

template <typename T, typename = void>
struct AuthoredReader;

template <typename T>
void ReadAuthored(const Json& json, T& out, LoadContext& context) {
  AuthoredReader<T>::Read(json, out, context);
}

template <>
struct AuthoredReader<bool> {
  static void Read(const Json& json, bool& out, LoadContext& context);
};
template <>
struct AuthoredReader<int> {
  static void Read(const Json& json, int& out, LoadContext& context);
};
template <>
struct AuthoredReader<float> {
  static void Read(const Json& json, float& out, LoadContext& context);
};
template <>
struct AuthoredReader<double> {
  static void Read(const Json& json, double& out, LoadContext& context);
};
template <>
struct AuthoredReader<std::string> {
  static void Read(const Json& json, std::string& out, LoadContext& context);
};
template <>
struct AuthoredReader<Color> {
  static void Read(const Json& json, Color& out, LoadContext& context);
};
// [r, g, b] or [r, g, b, a] of finite numbers (alpha 1 when left out); false, leaving out as it
// was, for anything else.
bool ColorFromJson(const Json& json, Color& out);
template <>
struct AuthoredReader<glm::vec2> {
  static void Read(const Json& json, glm::vec2& out, LoadContext& context);
};
template <>
struct AuthoredReader<glm::vec3> {
  static void Read(const Json& json, glm::vec3& out, LoadContext& context);
};
// An object path, resolved from the scene's roots ("Canvas/Panel"), or from the object that
// holds the field when it starts with "./" ("." is that object itself).
template <>
struct AuthoredReader<ObjectRef> {
  static void Read(const Json& json, ObjectRef& out, LoadContext& context);
};

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
  EnumNames<T>::kNames;
};

template <NamedEnum E>
struct AuthoredReader<E> {
  static void Read(const Json& json, E& out, LoadContext& context) {
    if (!json.is_string()) {
      context.Fail("expected the name of a member");
      return;
    }
    if (auto value = EnumFromName<E>(json.get_ref<const std::string&>())) {
      out = *value;
    } else {
      context.Fail("'" + json.get<std::string>() + "' is not a member name");
    }
  }
};

template <typename T>
struct AuthoredReader<std::vector<T>> {
  static void Read(const Json& json, std::vector<T>& out, LoadContext& context) {
    if (!json.is_array()) {
      context.Fail("expected a list");
      return;
    }
    out.clear();
    out.reserve(json.size());
    for (const Json& element : json) {
      const LoadContext::Narrowing entry(context, "[" + std::to_string(out.size()) + "]");
      ReadAuthored(element, out.emplace_back(), context);
    }
  }
};

// A shared list or record; created when empty, so several owners can adopt the same object.
template <typename T>
struct AuthoredReader<std::shared_ptr<T>> {
  static void Read(const Json& json, std::shared_ptr<T>& out, LoadContext& context) {
    if (!out) {
      out = std::make_shared<T>();
    }
    ReadAuthored(json, *out, context);
  }
};

// The component of type T on the object at the path; a load error when the object has none.
template <typename T>
struct AuthoredReader<ComponentRef<T>> {
  static void Read(const Json& json, ComponentRef<T>& out, LoadContext& context) {
    if (json.is_null()) {
      return;
    }
    if (!json.is_string()) {
      context.Fail("expected an object path");
      return;
    }
    context.Defer(json.get<std::string>(), [&out](SceneObject& target) -> std::string {
      T* component = target.GetComponent<T>();
      if (component == nullptr) {
        return "'" + target.Path() + "' has no " + std::string(T::StaticType().Name());
      }
      out = ComponentRef<T>(target.Ref(), component);
      return {};
    });
  }
};

// Fields of a plain authored record, bound by name. Unknown names are load errors, so a
// misspelt field in the data never passes silently; so is a required field left out.
template <typename R>
class RecordFields {
 public:
  template <typename M>
  RecordFields& Field(std::string name, M R::*member) {
    fields_.push_back({std::move(name),
                       [member](R& record, const Json& json, LoadContext& ctx) {
                         ReadAuthored(json, record.*member, ctx);
                       },
                       false});
    return *this;
  }
  // A field every record must author, with a value other than null.
  template <typename M>
  RecordFields& Required(std::string name, M R::*member) {
    Field(std::move(name), member);
    fields_.back().required = true;
    return *this;
  }

  // Calls visit(name, read) for every field, in the order they were bound.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Entry& entry : fields_) {
      visit(entry.name, entry.read);
    }
  }

  void Read(const Json& json, R& out, LoadContext& context) const {
    if (!json.is_object()) {
      context.Fail("expected an object");
      return;
    }
    for (const auto& [name, value] : json.items()) {
      const auto* field = Find(name);
      if (field == nullptr) {
        context.Fail("unknown field '" + name + "'");
        continue;
      }
      const LoadContext::Narrowing member(context, "." + name);
      field->read(out, value, context);
    }
    for (const Entry& field : fields_) {
      if (!field.required) {
        continue;
      }
      if (const auto value = json.find(field.name); value == json.end() || value->is_null()) {
        context.Fail("needs \"" + field.name + "\"");
      }
    }
  }

 private:
  struct Entry {
    std::string name;
    std::function<void(R&, const Json&, LoadContext&)> read;
    bool required;
  };
  const Entry* Find(std::string_view name) const {
    for (const Entry& entry : fields_) {
      if (entry.name == name) {
        return &entry;
      }
    }
    return nullptr;
  }
  std::vector<Entry> fields_;
};

template <typename R>
concept AuthoredRecord = requires {
  R::Fields().Read(Json{}, std::declval<R&>(), std::declval<LoadContext&>());
};

template <AuthoredRecord R>
struct AuthoredReader<R> {
  static void Read(const Json& json, R& out, LoadContext& context) {
    R::Fields().Read(json, out, context);
  }
};

}  // namespace engine
