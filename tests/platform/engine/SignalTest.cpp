// A code event's handlers run in the order they subscribed, and a handler may change the list
// while the event is raised: one unsubscribed then is not called after that, one subscribed then
// waits for the next raise.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Signal.h"

namespace {

TEST(SignalTest, HandlersRunInOrderAndMayChangeTheListWhileRaised) {
  engine::Signal signal;
  std::string heard;
  signal.Raise();
  const engine::Signal::Id first = signal.Subscribe([&heard] { heard += "a"; });
  engine::Signal::Id second = 0;
  engine::Signal::Id late = 0;
  signal.Subscribe([&] {
    heard += "b";
    signal.Unsubscribe(second);
    if (late == 0) {
      late = signal.Subscribe([&heard] { heard += "d"; });
    }
  });
  second = signal.Subscribe([&heard] { heard += "c"; });
  EXPECT_NE(first, 0u);

  signal.Raise();
  EXPECT_EQ(heard, "ab") << "c left during the raise, d joined it";
  signal.Raise();
  EXPECT_EQ(heard, "ababd");
  signal.Unsubscribe(first);
  signal.Unsubscribe(first);
  signal.Unsubscribe(0);
  signal.Raise();
  EXPECT_EQ(heard, "ababdbd");
  EXPECT_EQ(signal.HandlerCount(), 2u);
}

}  // namespace
