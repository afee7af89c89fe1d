#include "app/GameComponents.h"

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "screens/Dunrik_SplashScreen.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  for (const engine::ComponentType* type : {
           &engine::Text::StaticType(),
           &engine::Button::StaticType(),
           &Dunrik_ModeManager::StaticType(),
           &Dunrik_InventoryManager::StaticType(),
           &Dunrik_SplashScreen::StaticType(),
       }) {
    registry.Register(*type);
  }
}
