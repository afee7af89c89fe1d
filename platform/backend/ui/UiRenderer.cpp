#include "platform/backend/ui/UiRenderer.h"

#include <algorithm>

#include <imgui.h>

#include "platform/backend/render/TextureCache.h"
#include "platform/backend/ui/DrawFingerprint.h"
#include "platform/backend/ui/HouseAds.h"
#include "platform/backend/ui/ImGuiGlRenderer.h"
#include "platform/backend/ui/UiControls.h"
#include "platform/backend/ui/UiFonts.h"
#include "platform/backend/ui/UiLayout.h"
#include "platform/backend/ui/UiPainter.h"
#include "platform/backend/ui/UiText.h"
#include "platform/backend/ui/UiValueControls.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace backend {

struct UiRenderer::State {
  ImGuiContext* context = nullptr;
  ImGuiGlRenderer gl;
  TextureCache textures{"UI picture"};
  UiFonts fonts;
  UiText text{fonts};
  UiPainter painter{textures, text};
  HouseAdContent adContent;
  HouseAds ads{text, adContent};
  // The size last drawn: pointer events between frames are placed on that screen.
  FrameSize size;
  glm::vec2 pointer{0.0f};
  bool pointerKnown = false;
  // The control the pointer went down on, or the advertisement that took the press.
  engine::ObjectRef pressed;
  // The slider, list or picker the press holds.
  ValueDrag drag;
  // The press went down where no UI lies: its moves drag the 3D world.
  bool worldDrag = false;
  bool adTookPress = false;
  engine::ObjectRef highlighted;
  double seconds = 0.0;
  bool fontFailureReported = false;
  // ImGui's draw data holds a laid-out frame that Draw has not drawn yet.
  bool prepared = false;
  // The UI scale last drawn with, which pointer events between frames use too.
  float uiScale = 1.0f;
  // The scene last drawn: the first frame of another keeps only the pictures it draws.
  const engine::Scene* scene = nullptr;
  std::string sceneName;

  UiFrame Frame() const { return UiFrame::For(size, uiScale); }
  // The advertisements are the package's pictures, at their own size whatever the UI scale:
  // the screens leave room for the banner as it is at 100%.
  UiFrame AdFrame() const { return UiFrame::For(size); }
  std::vector<UiItem> Items(const engine::Engine& engine) const {
    return CollectUiItems(engine, Frame().reference, uiScale);
  }
  glm::vec2 PointAt(float x, float y) const { return Frame().ToReference({x, y}); }
  bool FontsReady();
  bool SceneChanged(const engine::Engine& engine) {
    const engine::Scene* active = engine.ActiveScene();
    std::string name = engine.ActiveSceneName();
    if (active == scene && name == sceneName) {
      return false;
    }
    scene = active;
    sceneName = std::move(name);
    return true;
  }
  void HighlightOrClear(engine::SceneObject* control) {
    highlighted = control != nullptr ? control->Ref() : engine::ObjectRef{};
  }
  // A highlight that went away while a dialog is shown starts again on the dialog's close
  // control; true when it did.
  bool StartInDialog(const engine::Engine& engine, const std::vector<UiItem>& items) {
    if (IsReachable(items, highlighted.Get())) {
      return false;
    }
    engine::SceneObject* start = DialogStart(engine, items);
    if (start == nullptr) {
      return false;
    }
    highlighted = start->Ref();
    return true;
  }
};

bool UiRenderer::State::FontsReady() {
  ImGuiIO& io = ImGui::GetIO();
  bool rebuilt = false;
  std::string error;
  if (!fonts.Build(Frame().scale, rebuilt, error)) {
    if (!fontFailureReported) {
      engine::LogError("The UI cannot draw text: " + error);
      fontFailureReported = true;
    }
    return false;
  }
  if (rebuilt) {
    gl.UploadFontAtlas(*io.Fonts);
    text.Forget();
  }
  return true;
}

UiRenderer::UiRenderer() : state_(std::make_unique<State>()) {}

UiRenderer::~UiRenderer() {
  if (state_->context != nullptr) {
    ImGui::DestroyContext(state_->context);
  }
}

bool UiRenderer::Init(engine::Engine& engine, std::string& error) {
  if (!state_->fonts.FilesPresent(error)) {
    return false;
  }
  state_->adContent = HouseAdContent::Load(engine);
  state_->fonts.WaitForPrepared();
  state_->context = ImGui::CreateContext(&state_->fonts.Atlas());
  ImGui::SetCurrentContext(state_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendRendererName = "missiondrive-gl33";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  state_->textures.SetAssetsDir(engine.Assets().AssetsDir());
  return state_->gl.Init(error);
}

void UiRenderer::PrepareFonts(FrameSize expected, float uiScale) {
  state_->fonts.Prepare(UiFrame::For(expected, uiScale).scale);
}

void UiRenderer::PointerMoved(engine::Engine& engine, float x, float y) {
  if (state_->worldDrag && state_->pointerKnown) {
    // In units of the authored screen, so the world turns alike at every UI scale.
    const UiFrame frame = state_->Frame();
    engine.Input().AddWorldDrag((x - state_->pointer.x) / (frame.scale / frame.uiScale));
  }
  state_->pointer = {x, y};
  state_->pointerKnown = true;
  if (state_->drag.Active()) {
    state_->drag.Move(state_->Items(engine), state_->PointAt(x, y));
  }
}

void UiRenderer::PointerDown(engine::Engine& engine, float x, float y) {
  state_->pointer = {x, y};
  state_->pointerKnown = true;
  state_->highlighted = {};
  state_->pressed = {};
  state_->drag.End();
  state_->worldDrag = false;
  const std::vector<UiItem> items = state_->Items(engine);
  state_->adTookPress =
      state_->ads.TakesPointer(state_->AdFrame(), {x, y}, FirstDialogItem(items) != items.end());
  if (state_->adTookPress) {
    state_->ads.PointerDown(state_->AdFrame(), {x, y});
    return;
  }
  if (HitTest(items, state_->PointAt(x, y)) < 0) {
    state_->worldDrag = true;
    return;
  }
  engine::SceneObject* control = ControlAt(items, state_->PointAt(x, y));
  if (control == nullptr) {
    return;
  }
  state_->pressed = control->Ref();
  state_->drag.Begin(items, *control, state_->PointAt(x, y));
}

void UiRenderer::PointerUp(engine::Engine& engine, float x, float y) {
  state_->pointer = {x, y};
  engine::SceneObject* held = state_->pressed.Get();
  state_->pressed = {};
  state_->drag.End();
  state_->worldDrag = false;
  if (state_->adTookPress) {
    state_->adTookPress = false;
    state_->ads.PointerUp(state_->AdFrame(), {x, y});
    return;
  }
  // An advertisement that came up while the button was held takes the press.
  if (held == nullptr || state_->ads.IsFullScreenShown()) {
    return;
  }
  if (ControlAt(state_->Items(engine), state_->PointAt(x, y)) == held && !IsValueControl(*held)) {
    PressControl(*held);
  }
}

void UiRenderer::Navigate(engine::Engine& engine, int dx, int dy) {
  if (state_->ads.Navigate()) {
    return;
  }
  const std::vector<UiItem> items = state_->Items(engine);
  if (state_->StartInDialog(engine, items)) {
    return;
  }
  engine::SceneObject* current = state_->highlighted.Get();
  if (current != nullptr && dx != 0 && dy == 0 && StepValueControl(*current, dx)) {
    return;
  }
  state_->HighlightOrClear(NextHighlight(items, current, dx, dy));
}

void UiRenderer::StepHighlight(engine::Engine& engine, int steps) {
  if (state_->ads.Navigate()) {
    return;
  }
  const std::vector<UiItem> items = state_->Items(engine);
  if (!state_->StartInDialog(engine, items)) {
    state_->HighlightOrClear(backend::StepHighlight(items, state_->highlighted.Get(), steps));
  }
}

void UiRenderer::PressHighlighted(engine::Engine& engine) {
  if (state_->ads.PressHighlighted()) {
    return;
  }
  const std::vector<UiItem> items = state_->Items(engine);
  engine::SceneObject* current = state_->highlighted.Get();
  if (IsReachable(items, current)) {
    PressControl(*current);
    return;
  }
  // Nothing highlighted yet (or it went away): a dialog's press is its close control, its safe
  // answer, as Enter is a desktop dialog's; elsewhere the first press shows the highlight.
  if (state_->StartInDialog(engine, items)) {
    PressControl(*state_->highlighted.Get());
    return;
  }
  state_->HighlightOrClear(NextHighlight(items, nullptr, 0, 0));
}

std::optional<glm::vec2> UiRenderer::PixelOn(const engine::Engine& engine,
                                             const engine::SceneObject& object) const {
  const std::optional<glm::vec2> point = PointOn(state_->Items(engine), object);
  if (!point) {
    return std::nullopt;
  }
  return state_->Frame().ToPixels(*point);
}

std::optional<glm::vec2> UiRenderer::AdClosePixel() const {
  if (!state_->ads.IsFullScreenShown()) {
    return std::nullopt;
  }
  return state_->ads.ClosePixel(state_->AdFrame());
}

void UiRenderer::Render(engine::Engine& engine, FrameSize size, double realSeconds) {
  Prepare(engine, size, realSeconds);
  Draw(size);
}

std::uint64_t UiRenderer::Prepare(engine::Engine& engine, FrameSize size, double realSeconds) {
  state_->prepared = false;
  if (state_->context == nullptr || size.width <= 0 || size.height <= 0) {
    return 0;
  }
  ImGui::SetCurrentContext(state_->context);
  state_->size = size;
  state_->uiScale = engine::DisplayPreferences(engine.Settings()).UiScale();
  if (!state_->FontsReady()) {
    return 0;
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(size.width), static_cast<float>(size.height));
  io.DeltaTime = static_cast<float>(std::max(realSeconds, 1e-4));
  state_->seconds += realSeconds;
  ImGui::NewFrame();

  const UiFrame frame = state_->Frame();
  const UiFrame adFrame = state_->AdFrame();
  const std::vector<UiItem> items = state_->Items(engine);
  UiInteraction interaction;
  interaction.seconds = state_->seconds;
  // A tutorial step that points at a control brings the highlight to it, as the ring does the
  // eye; it stays wherever the player moves it next.
  if (!IsReachable(items, state_->highlighted.Get())) {
    if (engine::SceneObject* target = SpotlightStart(items)) {
      state_->highlighted = target->Ref();
    }
  }
  // A panel that came over the highlighted control hides its highlight too.
  if (IsReachable(items, state_->highlighted.Get())) {
    interaction.highlighted = state_->highlighted.Get();
  }
  const auto firstDialog = FirstDialogItem(items);
  const bool underDialog = firstDialog != items.end();
  if (state_->pointerKnown && !state_->ads.TakesPointer(adFrame, state_->pointer, underDialog)) {
    const engine::SceneObject* under = ControlAt(items, frame.ToReference(state_->pointer));
    interaction.hovered = under;
    // Held down, a control looks pressed only while the pointer stays on it.
    if (under != nullptr && under == state_->pressed.Get()) {
      interaction.pressed = under;
    }
  }
  // Pictures of screens no longer shown go; one shown again later (a panel opened, the menus
  // after a level) is read on the frame that draws it.
  const bool newScene = state_->SceneChanged(engine);
  if (newScene) {
    state_->textures.StartRound();
  }
  // The banner lies over the screen and beneath its dialogs, which dim it with the rest; a
  // dialog that hides all of it is drawn alone, which spares the software renderer a screenful.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const auto cover = OpaqueCover(items, frame.reference);
  if (cover == items.end()) {
    state_->painter.Paint(list, {items.begin(), firstDialog}, frame, interaction);
    state_->ads.DrawBanner(list, adFrame);
  }
  state_->painter.Paint(list, {cover == items.end() ? firstDialog : cover, items.end()}, frame,
                        interaction);
  state_->ads.DrawFullScreen(*ImGui::GetForegroundDrawList(), adFrame, state_->seconds);
  if (newScene) {
    state_->textures.DropUnfound();
  }

  ImGui::Render();
  state_->prepared = true;
  return DrawFingerprint(*ImGui::GetDrawData());
}

void UiRenderer::Draw(FrameSize size) {
  if (!state_->prepared) {
    return;
  }
  ImGui::SetCurrentContext(state_->context);
  state_->gl.Render(*ImGui::GetDrawData(), size);
  state_->prepared = false;
}

}  // namespace backend
