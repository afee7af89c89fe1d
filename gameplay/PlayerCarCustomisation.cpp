/*
 * Answers questions about a car's look by joining the chosen car number with that car's save
 * record. Paint, wheels and logo each look the number up anew, so a changed choice shows at the
 * next call. Wheels and logo then pass through Owned, which corrects the answer but not the stored
 * choice.
 */
#include "gameplay/PlayerCarCustomisation.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr std::string_view kCurrentLogoKey = "CurrentLogo";
constexpr int kAlwaysOwned = 0;

int ChosenCar(engine::Engine& engine) {
  return Dunrik_PlayerManager::Instance(engine).CurrentPlayer(engine.Settings());
}

// Returns a reference into the shared save data, so a change made through it is a change to the
// record that gets saved.
PlayerCarSettings& RecordOf(int car) {
  return SaveData::Instance().PlayerCarsettings->at(static_cast<std::size_t>(car));
}

// option when the car owns it, else the option every car owns, with a warning.
int Owned(int car, std::string_view what, int option, const std::vector<int>& owned) {
  // Option 0 passes even when the owned list is empty, so the fallback needs no entry there.
  if (option == kAlwaysOwned || std::find(owned.begin(), owned.end(), option) != owned.end()) {
    return option;
  }
  engine::LogWarning("Car " + std::to_string(car) + ": " + std::string(what) + " " +
                     std::to_string(option) + " is not bought; it shows " + std::string(what) +
                     " " + std::to_string(kAlwaysOwned));
  return kAlwaysOwned;
}

}  // namespace

vehicle::CarCustomisation::Paint PlayerCarCustomisation::ChosenPaint(engine::Engine& engine,
                                                                     const Paint& factory) {
  PlayerCarSettings& record = RecordOf(ChosenCar(engine));
  // The save runs only when the record has just taken the factory paint; otherwise reading the
  // paint writes nothing.
  if (record.TakeFactoryPaint(factory.MainClolor, factory.EmmisionClolor, factory.Shiness)) {
    Dunrik_SaveLoad::SaveProgress();
  }
  return {record.MainClolor, record.EmmisionClolor, record.Shiness};
}

int PlayerCarCustomisation::ChosenWheels(engine::Engine& engine) {
  const int car = ChosenCar(engine);
  const PlayerCarSettings& record = RecordOf(car);
  return Owned(car, "wheel set", record.Wheels, record.UnlockedWheels);
}

int PlayerCarCustomisation::ChosenLogo(engine::Engine& engine) {
  const int car = ChosenCar(engine);
  // Each car has a key of its own: car 2 reads "CurrentLogo2".
  const int logo = engine.Settings().GetInt(std::string(kCurrentLogoKey) + std::to_string(car));
  return Owned(car, "logo", logo, RecordOf(car).UnlockedTextures);
}

int PlayerCarCustomisation::GarageWheels() {
  return GameManager::Instance().CurrentTyres;
}
