#include "platform/backend/window/WindowSession.h"

#include <SDL.h>
#include <time.h>

#include <chrono>
#include <optional>

#include "platform/backend/audio/AudioOutput.h"
#include "platform/backend/render/GlApi.h"
#include "platform/backend/render/SceneRenderer.h"
#include "platform/backend/ui/UiRenderer.h"
#include "platform/backend/window/DesktopBrowser.h"
#include "platform/backend/window/InputMapper.h"
#include "platform/backend/window/Screenshot.h"
#include "platform/backend/window/ScriptedKeyboard.h"
#include "platform/backend/window/ScriptedMouse.h"
#include "platform/backend/window/Window.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace backend {

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds since mark, moving mark to now.
double Lap(double& mark) {
  const double now = ThreadCpuSeconds();
  const double lap = now - mark;
  mark = now;
  return lap;
}

}  // namespace

WindowSession::WindowSession(engine::Engine& engine) : engine_(engine) {}

WindowSession::~WindowSession() {
  engine_.App().SetUrlOpener({});
  // The renderers need the window's context until they are gone; SDL goes last.
  input_.reset();
  audio_.reset();
  ui_.reset();
  scene_.reset();
  window_.reset();
  if (controllersStarted_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  SDL_Quit();
}

bool WindowSession::Open(const Options& options, std::string& error) {
  window_ = std::make_unique<Window>(engine_.Settings());
  ui_ = std::make_unique<UiRenderer>();
  // Starting the video reads the desktop's keyboard tables a character at a time, which takes
  // a lock for each once a second thread runs: the font bake starts after it, and still
  // overlaps the window's and its context's making.
  if (!window_->StartVideo(error)) {
    return false;
  }
  ui_->PrepareFonts(window_->ExpectedSize(),
                    engine::DisplayPreferences(engine_.Settings()).UiScale());
  if (!window_->Open(options.vsync, error)) {
    return false;
  }
  if (!ui_->Init(engine_, error)) {
    error = "the UI renderer cannot start: " + error;
    return false;
  }
  audio_ = std::make_unique<AudioOutput>(synth::SoundBook::Load(engine_));
  input_ = std::make_unique<InputMapper>(engine_, *ui_);
  input_->SetFollowsFocus(options.followsFocus);
  redrawsStill_ = options.redrawsStill;
  browser_ = std::make_unique<DesktopBrowser>();
  browser_->SetFailureHandler(
      [&app = engine_.App()](const std::string& url) { app.ReportOpenFailed(url); });
  keyboard_ = std::make_unique<ScriptedKeyboard>();
  mouse_ = std::make_unique<ScriptedMouse>();
  engine_.App().SetUrlOpener(
      [browser = browser_.get()](const std::string& url) { browser->Open(url); });
  return true;
}

bool WindowSession::PumpEvents(double realSeconds) {
  // The second frame starts what the first did not need, once the first is on screen.
  if (presented_ && !started_) {
    started_ = true;
    StartAfterFirstFrame();
  }
  browser_->Reap();
  input_->BeginEvents();
  const float pointerScale = window_->PointerScale();
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      open = false;
    } else if (!window_->HandleEvent(event)) {
      input_->HandleEvent(event, pointerScale);
    }
  }
  window_->FollowFullscreenSetting();
  input_->Update(realSeconds);
  return open;
}

std::string WindowSession::Present(double realSeconds, const std::filesystem::path& screenshot) {
  const FrameSize size = window_->DrawableSize();
  double mark = ThreadCpuSeconds();
  const bool world = scene_ && scene_->Gather(engine_);
  // A frame with the world on show is drawn whatever its UI shows: the world goes first, so the
  // software renderer's threads fill it while the UI is laid out.
  if (world) {
    DrawScene(size);
  }
  times_.sceneCpuSeconds = Lap(mark);
  const Look look{size.width, size.height, scene_ != nullptr,
                  ui_->Prepare(engine_, size, realSeconds)};
  times_.uiCpuSeconds = Lap(mark);
  audio_->Update(engine_);
  times_.audioCpuSeconds = Lap(mark);
  // Taken every frame, so an uncovering long past does not count for a later one.
  times_.exposed = window_->TakeExposed();
  times_.drawn = redrawsStill_ || world || times_.exposed || !screenshot.empty() || shown_ != look;
  times_.swapSeconds = 0.0;
  if (!times_.drawn) {
    return {};
  }
  shown_ = look;
  return Draw(size, screenshot, world);
}

void WindowSession::DrawScene(FrameSize size) {
  glViewport(0, 0, size.width, size.height);
  if (scene_) {
    scene_->Draw(size);
  } else {
    // The first frame is the splash screen's, all UI: the 3D renderer starts after it.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glFlush();
}

std::string WindowSession::Draw(FrameSize size, const std::filesystem::path& screenshot,
                                bool sceneDrawn) {
  double mark = ThreadCpuSeconds();
  if (!sceneDrawn) {
    DrawScene(size);
  }
  times_.sceneCpuSeconds += Lap(mark);
  ui_->Draw(size);
  times_.uiCpuSeconds += Lap(mark);
  ReportGlErrors();
  std::string error;
  if (!screenshot.empty()) {
    error = SaveScreenshot(screenshot, size);
  }
  const auto swapStart = std::chrono::steady_clock::now();
  window_->Swap();
  times_.swapSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - swapStart).count();
  presented_ = true;
  return error;
}

void WindowSession::RememberWindow() {
  if (window_) {
    window_->Remember();
  }
}

void WindowSession::WaitForEvent(double seconds) {
  const int milliseconds = static_cast<int>(seconds * 1e3);
  if (milliseconds <= 0) {
    return;
  }
  SDL_WaitEventTimeout(nullptr, milliseconds);
  // The wait marks the end of the events it found; left there, the next frame's poll would
  // stop at the mark and leave an event queued after it to the frame after.
  SDL_FlushEvent(SDL_POLLSENTINEL);
}

std::string WindowSession::PushKey(std::string_view keyName, bool down) {
  return keyboard_->Push(window_->Id(), keyName, down);
}

std::string WindowSession::PressMouse(std::string_view path) {
  std::optional<glm::vec2> pixel;
  if (path.empty()) {
    pixel = ui_->AdClosePixel();
    if (!pixel) {
      return "no full-screen advertisement is on screen";
    }
  } else {
    const engine::SceneObject* object = engine_.FindByPath(path);
    if (object == nullptr) {
      return "no object at '" + std::string(path) + "'";
    }
    pixel = ui_->PixelOn(engine_, *object);
    if (!pixel) {
      return "'" + std::string(path) + "' is not on screen";
    }
  }
  // Events carry window coordinates, which the pointer's handling scales to drawable pixels.
  return mouse_->Press(window_->Id(), *pixel / window_->PointerScale());
}

std::string WindowSession::ReleaseMouse() {
  return mouse_->Release(window_->Id());
}

double WindowSession::RefreshSeconds() const {
  return window_->RefreshSeconds();
}

void WindowSession::StartAfterFirstFrame() {
  std::string error;
  scene_ = std::make_unique<SceneRenderer>();
  if (!scene_->Init(error)) {
    // The menus still work; the levels show only their UI.
    engine::LogError("The 3D world cannot be drawn: " + error);
    scene_.reset();
  }
  error.clear();
  if (!audio_->Open(error)) {
    engine::LogWarning("The game plays without sound: " + error);
  }
  // Gamepads already plugged in arrive as device-added events.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) {
    engine::LogWarning(std::string("Gamepads cannot be used: ") + SDL_GetError());
  }
}

void WindowSession::ReportGlErrors() {
  const std::string errors = TakeGlErrors();
  // Once: a broken draw repeats every frame.
  if (!errors.empty() && !glErrorReported_) {
    engine::LogError("OpenGL: " + errors);
    glErrorReported_ = true;
  }
}

}  // namespace backend
