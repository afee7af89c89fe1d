// A timed level's run against the player's best: the time of play at each objective met, its
// split against the best run's time there, and at the win whether the run is the new record
// (core/LevelRecords). Owned by the level controller, one per gameplay scene. Times are seconds of
// game time since play started, so the briefing, the pause menu and full-screen advertisements,
// which freeze the game clock, do not count. An untimed level keeps no record and gives no splits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "platform/engine/Time.h"

class LevelSplits {
 public:
  struct Split {
    int objective = 0;     // 1-based
    double seconds = 0.0;  // time of play when it was met
    // Against the best run's split at that objective; none when there is no best, or the best
    // has no split there.
    std::optional<double> deltaSeconds;
    engine::GameSeconds metAt;  // on the game clock, for how long it is shown
  };

  // Once per scene, at set-up: reads the level's best from the records file (a timed level only).
  void Prepare(std::string mode, int level, bool timed);
  bool Timed() const { return timed_; }
  // The level's record as it stood before this run; nullptr for none or an untimed level.
  const LevelRecord* Best() const { return best_ ? &*best_ : nullptr; }

  // Play starts now.
  void Begin(engine::GameSeconds now);
  // An objective is met now: its split is the last one. Nothing on an untimed level, before play
  // and once the run is finished.
  void Reach(engine::GameSeconds now);
  // The split of the objective met last; none before the first.
  const std::optional<Split>& Last() const { return last_; }

  // The level is won with its last objective just met: the run goes to the records, which keep it
  // when it is faster than the best. Once; later calls do nothing.
  void Finish();
  bool Finished() const { return finished_; }
  // Time of the won run; 0 before the win.
  double RunSeconds() const { return finished_ ? splits_.back() : 0.0; }
  // The won run became the level's record (the first win of a level is one).
  bool NewBest() const { return newBest_; }

 private:
  std::string mode_;
  int level_ = 0;
  bool timed_ = false;
  std::optional<LevelRecord> best_;
  std::optional<engine::GameSeconds> start_;
  std::vector<double> splits_;
  std::optional<Split> last_;
  bool finished_ = false;
  bool newBest_ = false;
};
