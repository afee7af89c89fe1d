// The handle of a scene loaded in the background: the load builds a slice of the scene's
// objects at the end of every frame, so the frames stay short and a progress bar can follow
// it. Progress runs from 0 to 0.9 while objects are built and stays at 0.9 for one whole frame
// (so a bar is drawn full); at the end of the next frame the references are resolved, the scene
// replaces the active one, Done turns true and Progress 1.
#pragma once

#include <string>

namespace engine {

class SceneLoad {
 public:
  explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  const std::string& SceneName() const { return sceneName_; }
  float Progress() const { return progress_; }
  bool Done() const { return done_; }
  // The scene's data was faulty (reported with error lines) or another load replaced this one;
  // it never becomes done.
  bool Failed() const { return failed_; }

 private:
  friend class Engine;

  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
