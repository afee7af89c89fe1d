/*
 * Describes the UI image to the engine under the type name "Image", so that its fields and setters
 * can be reached by name, and holds the setter that limits the fill amount.
 */
#include "platform/engine/Image.h"

#include <algorithm>

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& Image::StaticType() {
  // Built on the first call and shared by later ones.
  static const ComponentType type = ComponentType::Define<Image>("Image")
                                        .Field("sprite", &Image::sprite)
                                        .Field("color", &Image::color)
                                        .Field("fillAmount", &Image::fillAmount)
                                        .Field("enabled", &Image::enabled)
                                        .Operation("SetFillAmount", &Image::SetFillAmount)
                                        .Operation("SetEnabled", &Image::SetEnabled)
                                        .Operation("SetColor", &Image::SetColor);
  return type;
}

void Image::SetFillAmount(float value) {
  // 1.4 becomes 1 and -0.2 becomes 0.
  fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
