/*
 * Hands the given registry the component types of the engine, racing and vehicle layers together
 * with the game's own. It is a single list walked by one loop and keeps no state of its own
 * between calls. HeadlessGame makes the call in its constructor, before it builds the engine on
 * that same registry and before a scene is loaded, so the types are in place by the time either
 * needs them.
 */
#include "app/GameComponents.h"

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "economy/DailyRewardItem.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/DailyRewardsManager.h"
#include "economy/Dunrik_OfferWall.h"
#include "economy/Dunrik_RewardedItems.h"
#include "economy/Dunrik_StoreManager.h"
#include "economy/ItemRow.h"
#include "economy/ItemsHandler.h"
#include "gameplay/ArmorGuard.h"
#include "gameplay/ChaseCamera.h"
#include "gameplay/CoinPickup.h"
#include "gameplay/ColourBlindCue.h"
#include "gameplay/CopyArrowRotation.h"
#include "gameplay/DrawRays.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/EventsTrigger.h"
#include "gameplay/HudMessage.h"
#include "gameplay/InstantiateObject.h"
#include "gameplay/ItemsBriefing.h"
#include "gameplay/LevelHud.h"
#include "gameplay/LevelInstruction.h"
#include "gameplay/LevelStakes.h"
#include "gameplay/Lights.h"
#include "gameplay/NitroBoost.h"
#include "gameplay/NumberCounter.h"
#include "gameplay/OFFArrow.h"
#include "gameplay/ObjectRotator.h"
#include "gameplay/PauseOnBack.h"
#include "gameplay/PlayerTrigger.h"
#include "gameplay/PoliceStinger.h"
#include "gameplay/RaceResult.h"
#include "gameplay/RetryOnKey.h"
#include "gameplay/TaskManager.h"
#include "garage/CarTurntable.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "garage/PaintCar.h"
#include "platform/engine/AppearAnimation.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/CutscenePlayer.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/DirectionArrow.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Minimap.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Spotlight.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLogos.h"
#include "platform/vehicle/EngineSound.h"
#include "screens/BindingRow.h"
#include "screens/DisplaySettings.h"
#include "screens/Dunrik_LevelSelection.h"
#include "screens/Dunrik_MainMenu.h"
#include "screens/Dunrik_ModeSelection.h"
#include "screens/Dunrik_SplashScreen.h"
#include "screens/LevelListItem.h"
#include "screens/ModeItem.h"
#include "screens/SettingsPanel.h"
#include "tutorials/ButtonTutorial.h"
#include "tutorials/CarWatcher.h"
#include "tutorials/DeviceText.h"
#include "tutorials/GameTutorial.h"
#include "tutorials/InstructionTutorial.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialReplay.h"

// A new component needs two edits here: the include of its header, since StaticType() can be named
// only on a complete class, and an entry in the list. The compiler notices a forgotten include but
// not a forgotten entry: the program still builds, and the registry is simply not told of the
// type. Each HeadlessGame fills a registry of its own, so a second game in the same process goes
// through the full list again.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The list stores the address of what each StaticType() refers to, so no type description is
  // copied here. A braced list in a range-for needs one element type for all entries, so an entry
  // whose StaticType() returned some other type, even one derived from ComponentType, would stop
  // the build. Entries are registered from top to bottom. The engine's types stand in two places,
  // some at the top and the rest near the end, so look in both before adding one; the game's own
  // types are those without a namespace prefix.
  for (const engine::ComponentType* type : {
           &engine::RectTransform::StaticType(),
           &engine::Text::StaticType(),
           &engine::Image::StaticType(),
           &engine::Button::StaticType(),
           &engine::Toggle::StaticType(),
           &engine::Slider::StaticType(),
           &engine::AppearAnimation::StaticType(),
           &engine::LayoutGroup::StaticType(),
           &engine::ScrollSnapList::StaticType(),
           &engine::ColorPicker::StaticType(),
           &engine::Dialog::StaticType(),
           &engine::Spotlight::StaticType(),
           &engine::Minimap::StaticType(),
           &engine::DirectionArrow::StaticType(),
           &engine::AudioSource::StaticType(),
           &Dunrik_ModeManager::StaticType(),
           &Dunrik_InventoryManager::StaticType(),
           &Dunrik_RewardedItems::StaticType(),
           &Dunrik_OfferWall::StaticType(),
           &DailyRewardsManager::StaticType(),
           &DailyRewardsInterface::StaticType(),
           &DailyRewardItem::StaticType(),
           &Dunrik_StoreManager::StaticType(),
           &ItemsHandler::StaticType(),
           &ItemRow::StaticType(),
           &Dunrik_SplashScreen::StaticType(),
           &Dunrik_ModeSelection::StaticType(),
           &Dunrik_LevelSelection::StaticType(),
           &Dunrik_MainMenu::StaticType(),
           &Dunrik_PlayerSelection::StaticType(),
           &CarTurntable::StaticType(),
           &PaintCar::StaticType(),
           &ModeItem::StaticType(),
           &BindingRow::StaticType(),
           &SettingsPanel::StaticType(),
           &DisplaySettings::StaticType(),
           &LevelListItem::StaticType(),
           &TutorialManager::StaticType(),
           &ButtonTutorial::StaticType(),
           &InstructionTutorial::StaticType(),
           &TutorialReplay::StaticType(),
           &DeviceText::StaticType(),
           &GameTutorial::StaticType(),
           &CarWatcher::StaticType(),
           &Dunrik_GameController::StaticType(),
           &NumberCounter::StaticType(),
           &RaceResult::StaticType(),
           &TaskManager::StaticType(),
           &PlayerTrigger::StaticType(),
           &EventsTrigger::StaticType(),
           &InstantiateObject::StaticType(),
           &LevelInstruction::StaticType(),
           &OFFArrow::StaticType(),
           &DrawRays::StaticType(),
           &CopyArrowRotation::StaticType(),
           &ObjectRotator::StaticType(),
           &ColourBlindCue::StaticType(),
           &Lights::StaticType(),
           &ChaseCamera::StaticType(),
           &PauseOnBack::StaticType(),
           &RetryOnKey::StaticType(),
           &LevelHud::StaticType(),
           &CoinPickup::StaticType(),
           &HudMessage::StaticType(),
           &NitroBoost::StaticType(),
           &ArmorGuard::StaticType(),
           &PoliceStinger::StaticType(),
           &ItemsBriefing::StaticType(),
           &LevelStakes::StaticType(),
           &engine::Camera::StaticType(),
           &racing::RaceManager::StaticType(),
           &racing::AIDriver::StaticType(),
           &racing::RaceStatistics::StaticType(),
           &engine::Collider::StaticType(),
           &engine::Rigidbody::StaticType(),
           &engine::MeshRenderer::StaticType(),
           &engine::Light::StaticType(),
           &engine::CutscenePlayer::StaticType(),
           &vehicle::CarController::StaticType(),
           &vehicle::CarLogos::StaticType(),
           &vehicle::EngineSound::StaticType(),
       }) {
    // The pointer comes from the address of a reference, so it cannot be null and needs no test.
    // Register is called once per entry, so a type listed twice would be handed over twice.
    registry.Register(*type);
  }
}
