// The binding table of a component type: its authored name, how to create it, its authored
// fields and the named operations that authored events may call, each with one argument kind
// checked when a scene loads. Built once per type, in the component's own source file:
//
//   static const ComponentType type = ComponentType::Define<Dunrik_SplashScreen>("...")
//       .Field("WaitTime", &Dunrik_SplashScreen::WaitTime)
//       .Operation("SetConsent", &Dunrik_SplashScreen::SetConsent);
//
// A required field that the entry leaves out (or sets to null) fails the load; a part is a
// record the component holds whose fields are authored flat, as the component's own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

// The kinds in the order of EventArg's alternatives.
enum class ArgKind { None, Bool, Int, Float, String, Color, IntPair };

// Two integers that go together, as a list's (new panel, previous panel).
struct IntPair {
  int first = 0;
  int second = 0;

  bool operator==(const IntPair&) const = default;
};

using EventArg = std::variant<std::monostate, bool, int, float, std::string, Color, IntPair>;

std::string_view ArgKindName(ArgKind kind);
ArgKind KindOf(const EventArg& arg);

struct ComponentOperation {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const EventArg&)> invoke;
};

class ComponentType {
 public:
  template <typename C>
  class Builder;

  template <typename C>
  static Builder<C> Define(std::string name);

  const std::string& Name() const { return name_; }
  std::unique_ptr<Component> Create() const { return create_(); }
  // Applies the authored fields of one component entry ("type" and "include" excluded).
  void ReadFields(Component& component, const Json& entry, LoadContext& context) const;
  const ComponentOperation* FindOperation(std::string_view name) const;

 private:
  struct FieldEntry {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    bool required = false;
  };

  void FailMissing(const std::vector<bool>& seen, LoadContext& context) const;

  std::string name_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldEntry> fields_;
  std::vector<ComponentOperation> operations_;
};

template <typename C>
class ComponentType::Builder {
 public:
  explicit Builder(std::string name) {
    type_.name_ = std::move(name);
    type_.create_ = [] { return std::make_unique<C>(); };
  }

  template <typename M>
  Builder& Field(std::string name, M C::*member) {
    return AddField(std::move(name), member, false);
  }
  template <typename M>
  Builder& RequiredField(std::string name, M C::*member) {
    return AddField(std::move(name), member, true);
  }
  // Every field of the record, under the record's own names.
  template <AuthoredRecord R>
  Builder& Part(R C::*part) {
    R::Fields().ForEach([this, part](const std::string& name, const auto& read) {
      type_.fields_.push_back(
          {name, [part, read](Component& component, const Json& json, LoadContext& ctx) {
             read(static_cast<C&>(component).*part, json, ctx);
           }});
    });
    return *this;
  }

  Builder& Operation(std::string name, void (C::*fn)()) {
    return Add(std::move(name), ArgKind::None,
               [fn](Component& c, const EventArg&) { (static_cast<C&>(c).*fn)(); });
  }
  Builder& Operation(std::string name, void (C::*fn)(bool)) {
    return Add(std::move(name), ArgKind::Bool, [fn](Component& c, const EventArg& arg) {
      (static_cast<C&>(c).*fn)(std::get<bool>(arg));
    });
  }
  Builder& Operation(std::string name, void (C::*fn)(int)) {
    return Add(std::move(name), ArgKind::Int, [fn](Component& c, const EventArg& arg) {
      (static_cast<C&>(c).*fn)(std::get<int>(arg));
    });
  }
  Builder& Operation(std::string name, void (C::*fn)(float)) {
    return Add(std::move(name), ArgKind::Float, [fn](Component& c, const EventArg& arg) {
      (static_cast<C&>(c).*fn)(std::get<float>(arg));
    });
  }
  Builder& Operation(std::string name, void (C::*fn)(const std::string&)) {
    return Add(std::move(name), ArgKind::String, [fn](Component& c, const EventArg& arg) {
      (static_cast<C&>(c).*fn)(std::get<std::string>(arg));
    });
  }
  Builder& Operation(std::string name, void (C::*fn)(const Color&)) {
    return Add(std::move(name), ArgKind::Color, [fn](Component& c, const EventArg& arg) {
      (static_cast<C&>(c).*fn)(std::get<Color>(arg));
    });
  }
  Builder& Operation(std::string name, void (C::*fn)(int, int)) {
    return Add(std::move(name), ArgKind::IntPair, [fn](Component& c, const EventArg& arg) {
      const IntPair& pair = std::get<IntPair>(arg);
      (static_cast<C&>(c).*fn)(pair.first, pair.second);
    });
  }

  operator ComponentType() const { return type_; }  // NOLINT: the builder reads as the type

 private:
  Builder& Add(std::string name, ArgKind kind,
               std::function<void(Component&, const EventArg&)> invoke) {
    type_.operations_.push_back({std::move(name), kind, std::move(invoke)});
    return *this;
  }

  template <typename M>
  Builder& AddField(std::string name, M C::*member, bool required) {
    type_.fields_.push_back({std::move(name),
                             [member](Component& component, const Json& json, LoadContext& ctx) {
                               ReadAuthored(json, static_cast<C&>(component).*member, ctx);
                             },
                             required});
    return *this;
  }

  ComponentType type_;
};

template <typename C>
ComponentType::Builder<C> ComponentType::Define(std::string name) {
  return Builder<C>(std::move(name));
}

}  // namespace engine
