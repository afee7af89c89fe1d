/*
 * Times a level's objectives against the stored best; the calls run Prepare, Begin, Reach for each
 * objective, then Finish.
 */
#include "gameplay/LevelSplits.h"

#include <utility>

void LevelSplits::Prepare(std::string mode, int level, bool timed) {
  mode_ = std::move(mode);
  level_ = level;
  timed_ = timed;
  if (!timed_) {
    return;
  }
  const LevelRecords records = LevelRecords::Load();
  if (const LevelRecord* best = records.Find(mode_, level_)) {
    best_ = *best;
  }
}

void LevelSplits::Begin(engine::GameSeconds now) {
  start_ = now;
}

void LevelSplits::Reach(engine::GameSeconds now) {
  if (!timed_ || !start_ || finished_) {
    return;
  }
  Split split;
  split.objective = static_cast<int>(splits_.size()) + 1;
  split.seconds = now.value - start_->value;
  split.metAt = now;
  // The size before the push is this objective's index. A best split of 10.0 against 9.5 now gives
  // -0.5, so negative means faster.
  if (best_ && splits_.size() < best_->splitSeconds.size()) {
    split.deltaSeconds = split.seconds - best_->splitSeconds[splits_.size()];
  }
  splits_.push_back(split.seconds);
  last_ = split;
}

void LevelSplits::Finish() {
  // The empty test protects splits_.back(), the run's total time.
  if (!timed_ || finished_ || splits_.empty()) {
    return;
  }
  finished_ = true;
  LevelRecords records = LevelRecords::Load();
  newBest_ = records.Submit(LevelRecord{mode_, level_, splits_.back(), splits_});
}
