/*
 * Stores a material's properties by name, with fallbacks for unset ones, and fills a material from
 * authored JSON. The reader writes straight into the maps without clearing them, so properties the
 * JSON does not mention keep their values.
 */
#include "platform/engine/Material.h"

namespace engine {

Color Material::GetColor(std::string_view name) const {
  const auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color{};
}

void Material::SetColor(std::string_view name, const Color& value) {
  colors_.insert_or_assign(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
  const auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
  floats_.insert_or_assign(std::string(name), value);
}

void AuthoredReader<Material>::Read(const Json& json, Material& out, LoadContext& context) {
  if (!json.is_object()) {
    context.Fail("expected a material object");
    return;
  }
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    if (key == "mainTexture") {
      ReadAuthored(value, out.mainTexture_, context);
    } else if ((key == "colors" || key == "floats") && value.is_object()) {
      for (const auto& property : value.items()) {
        if (key == "colors") {
          // The subscript creates the entry before its value is read, so HasColor is true for the
          // name even if the reading fails.
          ReadAuthored(property.value(), out.colors_[property.key()], context);
        } else {
          ReadAuthored(property.value(), out.floats_[property.key()], context);
        }
      }
    } else {
      // Also reached when "colors" or "floats" is not an object. Reading goes on, so one load can
      // report several bad entries.
      context.Fail("unknown or malformed material entry '" + key + "'");
    }
  }
}

}  // namespace engine
