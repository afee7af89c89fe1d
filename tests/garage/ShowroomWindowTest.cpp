// The garage's car turned by the player's devices in a real window: the right stick and a mouse
// drag over the room turn the platform; a drag that starts on a control does not.
#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>

#include "garage/CarTurntable.h"
#include "platform/engine/Engine.h"
#include "tests/fixtures/WindowEvents.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

// Down at the start, across to the end, up there: one frame's events.
void PushDrag(int fromX, int toX, int y) {
  PushMouse(SDL_MOUSEBUTTONDOWN, fromX, y);
  PushMouse(SDL_MOUSEMOTION, toX, y);
  PushMouse(SDL_MOUSEBUTTONUP, toX, y);
}

class ShowroomWindowTest : public WindowFixture {
 protected:
  ShowroomWindowTest() { firstScene_ = "PlayerSelection"; }
  CarTurntable& Turntable() {
    return *Engine().FindByPath("Showroom/Turntable")->GetComponent<CarTurntable>();
  }
  // The platform's turn over one frame beyond its own slow turn in that frame.
  float TurnOverAFrame(const std::function<void()>& push) {
    const float before = Turntable().Angle();
    push();
    Window().Frame();
    const auto seconds = static_cast<float>(Engine().Time().Delta().value);
    return Turntable().Angle() - before - Turntable().degreesPerSecond * seconds;
  }
};

TEST_F(ShowroomWindowTest, TheRightStickAndADragOverTheRoomTurnTheCar) {
  Window().Frames(3);
  EXPECT_NEAR(TurnOverAFrame([] {}), 0.0f, 0.01f) << "only its own slow turn";

  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  stick.caxis.value = 32767;
  SDL_PushEvent(&stick);
  Window().Frame();
  EXPECT_EQ(Engine().Input().GetAxis(engine::Axis::Look), 1.0f);
  stick.caxis.value = 0;
  SDL_PushEvent(&stick);
  Window().Frame();
  EXPECT_EQ(Engine().Input().GetAxis(engine::Axis::Look), 0.0f);

  // Over the room beneath the car, 200 pixels to the right.
  const float dragged = TurnOverAFrame([] { PushDrag(300, 500, 560); });
  EXPECT_GT(dragged, 0.5f * 200.0f * Turntable().dragDegrees);
  // From the choose control (not interactable on the chosen car), which the press holds instead.
  EXPECT_NEAR(TurnOverAFrame([] { PushDrag(900, 1000, 660); }), 0.0f, 0.01f);
}

}  // namespace
