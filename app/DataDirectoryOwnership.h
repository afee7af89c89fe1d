// One game per data directory. A run that plays (in a window, scripted or headless) claims the
// directory at start-up, before anything of it is read, and holds it to the end of the process;
// the temporaries of interrupted saves are cleaned only then, by the owner. A second instance
// is refused and exits touching nothing, so neither can overwrite the other's progress.
#pragma once

#include <optional>

#include "platform/engine/DataDirectoryLock.h"

class DataDirectoryOwnership {
 public:
  // The exit code of a run refused because another instance owns the data directory.
  static constexpr int kInUseExitCode = 3;

  // Takes the directory for this process and removes what interrupted saves left there. False
  // when another instance owns it: an error line says so (and a message box, when the run would
  // have opened a window), and nothing in the directory was read or written. Where no lock can
  // be held (a directory that cannot be created, say) play goes on after a warning, without the
  // lock and without the cleaning.
  bool Claim(bool inWindow);

 private:
  std::optional<engine::DataDirectoryLock> lock_;
};
