/*
 * Counts real time from Play until the duration is reached. Only OnUpdate advances the count, so
 * it moves only while the component is shown.
 */
#include "platform/engine/CutscenePlayer.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace engine {

const ComponentType& CutscenePlayer::StaticType() {
  static const ComponentType type = ComponentType::Define<CutscenePlayer>("CutscenePlayer")
                                        .Field("duration", &CutscenePlayer::duration)
                                        .Field("playOnAwake", &CutscenePlayer::playOnAwake)
                                        .Operation("Play", &CutscenePlayer::Play)
                                        .Operation("Stop", &CutscenePlayer::Stop);
  return type;
}

// Also restarts a cut-scene that is already playing, from zero.
void CutscenePlayer::Play() {
  playing_ = true;
  time_ = 0.0f;
}

void CutscenePlayer::OnShow() {
  // Applies at every showing, not just the first.
  if (playOnAwake) {
    Play();
  }
}

void CutscenePlayer::OnUpdate() {
  if (!playing_) {
    return;
  }
  time_ += static_cast<float>(GetEngine().Time().RealDelta().value);
  // time_ may end past duration by part of a frame; a zero duration ends at the first update.
  if (time_ >= duration) {
    playing_ = false;
  }
}

}  // namespace engine
