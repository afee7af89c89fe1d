// The keyboard's driving keys as the smooth throttle and steer axes a pedal and a wheel would
// give: a held key moves its axis towards the end over a short time, letting go returns it to
// the centre. Pure arithmetic on the time it is handed, so it runs the same in a window and in
// a test. Main thread; once a frame.
#pragma once

namespace backend {

class KeyboardAxes {
 public:
  // The driving keys held now.
  struct Held {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
  };

  // Full steering in a quarter of a second (the car turns its wheels more gently still at town
  // speeds), full throttle in a third; the down key brakes in an eighth, as a foot stamps on a
  // pedal; letting go returns to the centre in a fifth. Pressing the other way starts from the
  // centre at once.
  static constexpr float kSteerPerSecond = 4.0f;
  static constexpr float kThrottlePerSecond = 3.0f;
  static constexpr float kBrakePerSecond = 8.0f;
  static constexpr float kReleasePerSecond = 5.0f;

  // Moves both axes towards the held keys over seconds (at least 0); steerSpeed scales how fast
  // the steering moves while a key is held (the player's steering sensitivity, 1 as authored).
  void Update(const Held& held, float seconds, float steerSpeed = 1.0f);

  // -1 (down: brake, then reverse) to 1 (up); -1 (left) to 1 (right).
  float Throttle() const { return throttle_; }
  float Steer() const { return steer_; }

 private:
  float throttle_ = 0.0f;
  float steer_ = 0.0f;
};

}  // namespace backend
