/*
 * Play takes one of two paths: a looping source only raises its playing flag, while any other
 * posts its clip to the mixer's one-shot queue. Registration with the mixer spans OnCreate to
 * OnRemove, but the playing flag is dropped as soon as the object is hidden.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace engine {

const ComponentType& AudioSource::StaticType() {
  static const ComponentType type = ComponentType::Define<AudioSource>("AudioSource")
                                        .Field("clip", &AudioSource::clip)
                                        .Field("volume", &AudioSource::volume)
                                        .Field("loop", &AudioSource::loop)
                                        .Field("playOnAwake", &AudioSource::playOnAwake)
                                        .Field("priority", &AudioSource::priority)
                                        .Field("pitch", &AudioSource::pitch)
                                        .Operation("Play", &AudioSource::Play)
                                        .Operation("Stop", &AudioSource::Stop)
                                        .Operation("PlayOneShot", &AudioSource::PlayOneShot);
  return type;
}

void AudioSource::Play() {
  ++playCount_;
  if (loop) {
    playing_ = true;
    return;
  }
  GetEngine().Audio().PostOneShot(*this, clip);
}

void AudioSource::PlayOneShot(const std::string& otherClip) {
  ++playCount_;
  GetEngine().Audio().PostOneShot(*this, otherClip);
}

void AudioSource::OnCreate() {
  GetEngine().Audio().AddSource(*this);
}

void AudioSource::OnShow() {
  if (playOnAwake) {
    Play();
  }
}

void AudioSource::OnHide() {
  // A loop does not resume by itself when shown again; playOnAwake or a new Play has to restart
  // it.
  playing_ = false;
}

void AudioSource::OnRemove() {
  // The mixer holds a bare pointer to this source, so it must be withdrawn before the source is
  // gone.
  GetEngine().Audio().RemoveSource(*this);
}

}  // namespace engine
