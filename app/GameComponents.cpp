#include "app/GameComponents.h"

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "platform/engine/AppearAnimation.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "screens/Dunrik_LevelSelection.h"
#include "screens/Dunrik_MainMenu.h"
#include "screens/Dunrik_ModeSelection.h"
#include "screens/Dunrik_SplashScreen.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  for (const engine::ComponentType* type : {
           &engine::RectTransform::StaticType(),
           &engine::Text::StaticType(),
           &engine::Image::StaticType(),
           &engine::Button::StaticType(),
           &engine::Toggle::StaticType(),
           &engine::Slider::StaticType(),
           &engine::AppearAnimation::StaticType(),
           &engine::AudioSource::StaticType(),
           &Dunrik_ModeManager::StaticType(),
           &Dunrik_InventoryManager::StaticType(),
           &Dunrik_SplashScreen::StaticType(),
           &Dunrik_MainMenu::StaticType(),
           &Dunrik_ModeSelection::StaticType(),
           &Dunrik_LevelSelection::StaticType(),
       }) {
    registry.Register(*type);
  }
}
