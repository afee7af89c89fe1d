// Game time and real time. Real time comes from an injectable clock and never stops; game time
// advances by the real frame time scaled by the time scale (0 freezes it), and stands still
// while held. Both are read once at the start of every frame, so every hook of a frame sees the
// same values.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// Seconds on the game clock (stands still while the time scale is 0).
struct GameSeconds {
  double value = 0.0;
  auto operator<=>(const GameSeconds&) const = default;
};

// Seconds of wall-clock time, independent of the time scale.
struct RealSeconds {
  double value = 0.0;
  auto operator<=>(const RealSeconds&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual RealSeconds Now() const = 0;
};

// Driven by hand: headless runs and tests advance it explicitly between frames.
class ManualClock final : public Clock {
 public:
  RealSeconds Now() const override { return now_; }
  void Advance(RealSeconds by) { now_.value += by.value; }

 private:
  RealSeconds now_;
};

// The machine's monotonic clock, for window runs.
class SteadyClock final : public Clock {
 public:
  RealSeconds Now() const override;
};

class GameTime {
 public:
  static constexpr double kPhysicsStepSeconds = 1.0 / 60.0;
  // A stalled frame (a debugger stop, a slow disk) advances game time by at most this much.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
  // Waits compare against the clock with this tolerance, so sums of 1/60 s reach whole seconds.
  static constexpr double kEpsilon = 1e-6;

  explicit GameTime(const Clock& clock);

  // Called by the engine at the start of a frame.
  void BeginFrame();

  GameSeconds Now() const { return gameNow_; }
  GameSeconds Delta() const { return gameDelta_; }
  RealSeconds RealNow() const { return realNow_; }
  RealSeconds RealDelta() const { return realDelta_; }
  std::uint64_t FrameCount() const { return frame_; }

  // The scale game time runs at: the game's own, or 0 while held.
  double TimeScale() const { return held_ ? 0.0 : timeScale_; }
  // The game's own scale. Takes effect from the next frame; negative values are treated as 0.
  // Set while held, it is kept and applies once the hold ends.
  void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }
  // While held, game time stands still whatever scale the game sets: something outside the
  // game covers it (a full-screen advertisement). Ending the hold gives the game back its own
  // scale, the one it set last. Takes effect from the next frame.
  void SetHeld(bool held) { held_ = held; }
  bool IsHeld() const { return held_; }

  // Physics steps due this frame at the fixed step, taken from the game-time accumulator.
  int TakePhysicsSteps();

 private:
  const Clock& clock_;
  RealSeconds start_;
  RealSeconds realNow_;
  RealSeconds realDelta_;
  GameSeconds gameNow_;
  GameSeconds gameDelta_;
  double timeScale_ = 1.0;
  bool held_ = false;
  double physicsAccumulator_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
