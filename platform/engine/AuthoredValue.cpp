/*
 * Each reader checks the JSON kind and range before it writes, so a value that fails leaves the
 * target field as it was and records an error in the context. Colours and vectors are put together
 * in a local first for the same reason. Object references are the exception in timing: they are
 * handed to the context and filled in later.
 */
#include "platform/engine/AuthoredValue.h"

namespace engine {
namespace {

bool ReadFloatComponent(const Json& json, float& out) {
  if (!json.is_number()) {
    return false;
  }
  const double value = json.get<double>();
  // A double too large for a float, such as 1e39, is turned away here, before the narrowing cast.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

}  // namespace

void AuthoredReader<bool>::Read(const Json& json, bool& out, LoadContext& context) {
  if (!json.is_boolean()) {
    context.Fail("expected true or false");
    return;
  }
  out = json.get<bool>();
}

void AuthoredReader<int>::Read(const Json& json, int& out, LoadContext& context) {
  // The library keeps unsigned and signed integers apart, and is_number_integer is true for both,
  // so each kind is compared in its own type. 3000000000 fails the first test, and 2.0 fails both
  // because it is a floating-point number.
  const bool fits =
      (json.is_number_unsigned() &&
       json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) ||
      (json.is_number_integer() && !json.is_number_unsigned() &&
       json.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
       json.get<std::int64_t>() <= std::numeric_limits<int>::max());
  if (!fits) {
    context.Fail("expected a 32-bit integer");
    return;
  }
  out = json.get<int>();
}

void AuthoredReader<float>::Read(const Json& json, float& out, LoadContext& context) {
  if (!ReadFloatComponent(json, out)) {
    context.Fail("expected a finite number");
  }
}

void AuthoredReader<double>::Read(const Json& json, double& out, LoadContext& context) {
  if (!json.is_number() || !std::isfinite(json.get<double>())) {
    context.Fail("expected a finite number");
    return;
  }
  out = json.get<double>();
}

void AuthoredReader<std::string>::Read(const Json& json, std::string& out, LoadContext& context) {
  if (!json.is_string()) {
    context.Fail("expected a text");
    return;
  }
  out = json.get<std::string>();
}

bool ColorFromJson(const Json& json, Color& out) {
  if (!json.is_array() || json.size() < 3 || json.size() > 4) {
    return false;
  }
  // With three entries the loop never reaches the fourth pointer, so alpha keeps the default of
  // Color.
  Color color;
  float* parts[] = {&color.r, &color.g, &color.b, &color.a};
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (!ReadFloatComponent(json[i], *parts[i])) {
      return false;
    }
  }
  out = color;
  return true;
}

// The shape is tested here as well as in ColorFromJson to pick the message: [1, 0] gets the first,
// [1, 0, "x"] the second.
void AuthoredReader<Color>::Read(const Json& json, Color& out, LoadContext& context) {
  // Each component 0 to 1.
  if (!json.is_array() || json.size() < 3 || json.size() > 4) {
    context.Fail("expected a colour [r, g, b] or [r, g, b, a]");
  } else if (!ColorFromJson(json, out)) {
    context.Fail("expected colour components to be numbers");
  }
}

namespace {

template <int N>
void ReadVector(const Json& json, glm::vec<N, float>& out, LoadContext& context) {
  const char* form = N == 2 ? "[x, y]" : "[x, y, z]";
  if (!json.is_array() || json.size() != N) {
    context.Fail(std::string("expected ") + form);
    return;
  }
  // Filled apart from out, so [1, "a"] does not leave a half-changed vector behind.
  glm::vec<N, float> value;
  for (int i = 0; i < N; ++i) {
    if (!ReadFloatComponent(json[static_cast<std::size_t>(i)], value[i])) {
      context.Fail(std::string("expected ") + form + " of numbers");
      return;
    }
  }
  out = value;
}

}  // namespace

void AuthoredReader<glm::vec2>::Read(const Json& json, glm::vec2& out, LoadContext& context) {
  ReadVector<2>(json, out, context);
}

void AuthoredReader<glm::vec3>::Read(const Json& json, glm::vec3& out, LoadContext& context) {
  ReadVector<3>(json, out, context);
}

void AuthoredReader<ObjectRef>::Read(const Json& json, ObjectRef& out, LoadContext& context) {
  // Null is accepted without an error and leaves the reference unchanged.
  if (json.is_null()) {
    return;
  }
  if (!json.is_string()) {
    context.Fail("expected an object path");
    return;
  }
  // The callback keeps a reference to out, so the field must stay at the same address until the
  // path is resolved. An empty text returned means success.
  context.Defer(json.get<std::string>(), [&out](SceneObject& target) -> std::string {
    out = target.Ref();
    return {};
  });
}

}  // namespace engine
