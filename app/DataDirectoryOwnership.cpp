/*
 * Takes the data directory's lock and turns the outcome into go on or quit. A lock that cannot be
 * had at all still lets the run go on; one held by another instance does not.
 */
#include "app/DataDirectoryOwnership.h"

#include <string>
#include <utility>

#include "platform/backend/window/ErrorBox.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/Log.h"

bool DataDirectoryOwnership::Claim(bool inWindow) {
  engine::DataDirectoryLock::Attempt attempt = engine::DataDirectoryLock::Take();
  switch (attempt.outcome) {
    case engine::DataDirectoryLock::Outcome::Taken:
      // The lock moves into the member so that it outlives this call; the cleaning below runs only
      // on this path, with the lock held.
      lock_.emplace(std::move(*attempt.lock));
      lock_->RemoveLeftoverTemporaries();
      return true;
    case engine::DataDirectoryLock::Outcome::Unavailable:
      engine::LogWarning("Could not lock the data directory (" + attempt.error +
                         "); playing on without the guard against a second instance");
      return true;
    case engine::DataDirectoryLock::Outcome::HeldElsewhere:
      break;
  }
  const std::string message = "Mission Drive is already running with the data directory " +
                              engine::DataDirectoryPath().string() +
                              "; this one quits without touching it";
  engine::LogError(message);
  if (inWindow) {
    backend::ShowErrorBox("Mission Drive", message);
  }
  return false;
}
