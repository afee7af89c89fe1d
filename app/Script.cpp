/*
 * Runs a script against the game, one command a line. ReadScriptFile loads the text under a size
 * and a line-length cap; ScriptRunner::Run then trims each line, splits off the first word and
 * hands both parts to Execute, which acts on the game directly or goes through the ScriptHost for
 * frames, events and screenshots. Each command answers with an Outcome, and the first one that is
 * not Continue ends the run with its exit code. Trim and SplitWord return views into the line
 * being read, so these must not be kept past its command.
 */
#include "app/Script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ObjectDump.h"
#include "app/ScriptHost.h"
#include "gameplay/Autopilot.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Button.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Files.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Spotlight.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/WallClock.h"

namespace {

// Runs longer than this are a typo, not a test: a day of frames.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
// A scroll-snap list's snap takes a fraction of a second; one still moving after this never
// settles.
constexpr double kSettleSeconds = 10.0;

// Drops blanks, tabs and the carriage return that getline leaves on files with Windows line ends:
// "  wait 2\r" becomes "wait 2". A line of nothing else gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Cuts at the first blank or tab: "wait-for Menu/Play 5" gives "wait-for" and "Menu/Play 5". The
// text must come trimmed, or a leading blank would yield an empty word. Commands that split a path
// off this way cannot name an object with a blank in its path; click and mouse take the whole
// argument and can.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  const auto space = text.find_first_of(" \t");
  if (space == std::string_view::npos) {
    return {text, {}};
  }
  return {text.substr(0, space), Trim(text.substr(space))};
}

// Accepts 0 to 86400 and only if the number fills the whole text: "1.5" passes, "2s" fails because
// end stops before the s, and an empty text fails with an error code.
bool ParseNumber(std::string_view text, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
         out >= 0.0 && out <= kMaxSeconds;
}

bool ParseCount(std::string_view text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The upper bound is a day at 60 frames a second, 86400 * 60 = 5184000, which fits an int.
  // Scroll parses its panel number here too and checks it against the list itself.
  return error == std::errc() && end == text.data() + text.size() && out >= 0 &&
         out <= static_cast<int>(kMaxSeconds * 60.0);
}

// A finite number and nothing else: "nan" and "inf" parse as floats, and NaN would pass any
// range test.
bool ParseFinite(std::string_view text, float& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Six significant digits, no trailing zeros: 0, 0.5, 100.
std::string FormatNumber(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The control of kind T at the path, shown and interactable, as a player's drag needs it;
// nullptr, with the reason in error, otherwise.
template <typename T>
T* FindValueControl(engine::Engine& engine, std::string_view path, std::string_view kind,
                    std::string& error) {
  engine::SceneObject* object = engine.FindByPath(path);
  T* control = object != nullptr ? object->GetComponent<T>() : nullptr;
  const std::string quoted = "'" + std::string(path) + "'";
  // The tests run from the outermost cause inwards, so the message names the first thing in the
  // way. The caller's kind carries its own article, as in "a slider", to complete "is not".
  if (object == nullptr) {
    error = "no object at " + quoted;
  } else if (control == nullptr) {
    error = quoted + " is not " + std::string(kind);
  } else if (!object->ActiveInHierarchy()) {
    error = quoted + " is hidden";
  } else if (!control->interactable) {
    error = quoted + " is not interactable";
  } else {
    return control;
  }
  return nullptr;
}

// The number, from 1, of the first line longer than the cap; 0 when there is none.
std::size_t FirstOverlongLine(std::string_view text) {
  std::size_t number = 1;
  while (!text.empty()) {
    // With no newline left, find gives npos and min turns it into the text's size, so a last line
    // without a line end is measured too. The same clamp below keeps remove_prefix within the
    // text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (end > kMaxScriptLineBytes) {
      return number;
    }
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
  }
  return 0;
}

}  // namespace

std::optional<std::string> ReadScriptFile(const std::filesystem::path& path) {
  engine::FileRead read = engine::ReadWholeFile(path, kMaxScriptBytes);
  // From here on a non-empty read.error alone decides between failure and success. A missing file
  // and an overlong line get their message here; an outcome other than Missing or Read has to
  // arrive with its error already filled in.
  if (read.outcome == engine::ReadOutcome::Missing) {
    read.error = path.string() + " does not exist";
  } else if (read.outcome == engine::ReadOutcome::Read) {
    if (const std::size_t line = FirstOverlongLine(read.bytes); line != 0) {
      read.error = "line " + std::to_string(line) + " of " + path.string() + " is longer than " +
                   std::to_string(kMaxScriptLineBytes) + " bytes";
    }
  }
  if (!read.error.empty()) {
    engine::LogError("Cannot read the script: " + read.error);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& out)
    : host_(host), game_(host.Game()), out_(out) {}

int ScriptRunner::Run(std::istream& script) {
  std::string text;
  while (std::getline(script, text)) {
    // Counted before blank and comment lines are skipped, so the number in an error message is the
    // line's number in the file.
    ++line_;
    const std::string_view line = Trim(text);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const auto [command, argument] = SplitWord(line);
    // The exit codes are 0 for a script that ended or quit, 1 for a command that failed on the
    // game's state and 2 for one that was written wrongly or cannot run here. MoveClock is the
    // exception: it answers bad input with 1.
    switch (Execute(command, argument)) {
      case Outcome::Continue:
        break;
      case Outcome::Quit:
        return 0;
      case Outcome::Failed:
        return 1;
      case Outcome::BadCommand:
        return 2;
    }
    // Checked after each command, so a game that quits during a plain wait ends the run with 0 and
    // the remaining lines are not executed.
    if (game_.Engine().App().QuitRequested()) {
      return 0;
    }
  }
  return 0;
}

ScriptRunner::Outcome ScriptRunner::Execute(std::string_view command, std::string_view argument) {
  if (command == "frames") {
    int count = 0;
    if (!ParseCount(argument, count)) {
      return Bad("frames needs a whole number of frames");
    }
    host_.Frames(count);
    return Outcome::Continue;
  }
  if (command == "wait") {
    double seconds = 0.0;
    if (!ParseNumber(argument, seconds)) {
      return Bad("wait needs a number of seconds");
    }
    host_.Wait(seconds);
    return Outcome::Continue;
  }
  if (command == "wait-for") {
    return WaitFor(argument);
  }
  if (command == "click") {
    // Presses at once and runs no frame, so whatever the press leaves for a later frame needs a
    // frames or wait command after it.
    const std::string error = game_.Click(argument);
    return error.empty() ? Outcome::Continue : Fail("click: " + error);
  }
  if (command == "key") {
    return Key(argument);
  }
  if (command == "press" || command == "key-event") {
    return KeyEvent(command, argument);
  }
  if (command == "mouse" || command == "mouse-close-ad") {
    return MouseClick(command, argument);
  }
  if (command == "dump") {
    DumpLoadedScenes(game_.Engine(), out_);
    // Flushed so that a reader of the output has the whole dump before the next command runs.
    out_.flush();
    return Outcome::Continue;
  }
  if (command == "expect-scene") {
    const std::string active = game_.Engine().ActiveSceneName();
    // Compares the whole rest of the line, so a scene name may contain blanks.
    return active == argument ? Outcome::Continue
                              : Fail("expected scene '" + std::string(argument) + "' but '" +
                                     active + "' is active");
  }
  if (command == "expect-text") {
    return ExpectText(argument);
  }
  if (command == "drive") {
    return Drive(argument);
  }
  if (command == "autopilot") {
    if (argument != "on" && argument != "off") {
      return Bad("autopilot needs on or off");
    }
    return Autopilot::Set(argument == "on") ? Outcome::Continue : Fail("autopilot: no level");
  }
  if (command == "ads") {
    return Ads(argument);
  }
  if (command == "clock") {
    return MoveClock(argument);
  }
  if (command == "scroll") {
    return Scroll(argument);
  }
  if (command == "pick") {
    return Pick(argument);
  }
  if (command == "slide") {
    return Slide(argument);
  }
  if (command == "screenshot") {
    return Screenshot(argument);
  }
  if (command == "quit") {
    return Outcome::Quit;
  }
  return Bad("unknown command '" + std::string(command) + "'");
}

// Shown and, for a button or a tick box, interactable and not under a tutorial step's
// spotlight: what a press needs.
bool ScriptRunner::Pressable(std::string_view path) {
  const engine::SceneObject* object = game_.Engine().FindByPath(path);
  if (object == nullptr || !object->ActiveInHierarchy()) {
    return false;
  }
  const auto* button = object->GetComponent<engine::Button>();
  const auto* toggle = object->GetComponent<engine::Toggle>();
  // An object that is neither button nor tick box has nothing to press; being shown is enough,
  // which lets wait-for watch a panel or a label.
  if (button == nullptr && toggle == nullptr) {
    return true;
  }
  const bool interactable = button != nullptr ? button->interactable : toggle->interactable;
  return interactable && !engine::Spotlight::Covers(game_.Engine(), *object);
}

ScriptRunner::Outcome ScriptRunner::WaitFor(std::string_view argument) {
  const auto [path, limit] = SplitWord(argument);
  double seconds = 0.0;
  if (path.empty() || !ParseNumber(limit, seconds)) {
    return Bad("wait-for needs an object path and a number of seconds");
  }
  // The deadline is on the game's clock, which moves only as frames run: 0.5 s is about 30
  // headless frames. The object is tested before the deadline, so a limit of 0 still makes one
  // test and an object ready on the last frame counts. A quit request ends the wait as a failure,
  // since the object can no longer be expected.
  const double end = game_.Clock().Now().value + seconds;
  while (!Pressable(path)) {
    if (game_.Clock().Now().value >= end || game_.Engine().App().QuitRequested()) {
      return Fail("wait-for: '" + std::string(path) + "' was not ready within " +
                  std::string(limit) + " s");
    }
    host_.Frames(1);
  }
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::ExpectText(std::string_view argument) {
  // The expected text is what remains of the line after trimming. Blanks inside it count, those at
  // its ends are lost, and with nothing after the path the text must be empty.
  const auto [path, expected] = SplitWord(argument);
  if (path.empty()) {
    return Bad("expect-text needs an object path and a text");
  }
  const engine::SceneObject* object = game_.Engine().FindByPath(path);
  const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
  if (text == nullptr) {
    return Fail("expect-text: no text at '" + std::string(path) + "'");
  }
  if (text->text != expected) {
    return Fail("expected '" + std::string(path) + "' to read \"" + std::string(expected) +
                "\" but it reads \"" + text->text + "\"");
  }
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Drive(std::string_view argument) {
  const auto [name, value] = SplitWord(argument);
  // An unknown axis name gives an empty result and is reported together with a bad value.
  // from_chars takes no plus sign, so "0.5" and "-0.5" pass and "+0.5" is refused.
  const auto axis = engine::AxisFromName(name);
  float amount = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
  // "nan" and "inf" parse as floats; NaN would pass the range test alone.
  if (!axis || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(amount) || amount < -1.0f || amount > 1.0f) {
    return Bad("drive needs throttle, brake or steer and a value from -1 to 1");
  }
  game_.Engine().Input().SetAxis(*axis, amount);
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Key(std::string_view argument) {
  const auto [direction, name] = SplitWord(argument);
  const auto key = engine::KeyFromName(name);
  if ((direction != "down" && direction != "up") || !key) {
    return Bad(
        "key needs down or up and an action (Back, SteerLeft, SteerRight, Throttle, Brake, "
        "Handbrake, Nitro, Stinger, Pause, Retry)");
  }
  engine::InputState& input = game_.Engine().Input();
  // The key must be set before DriveByKeys, which works the axis out from the keys that are down.
  // No frame is run here; the script's next frames see the change.
  input.SetKey(*key, direction == "down");
  DriveByKeys(input, *key);
  return Outcome::Continue;
}

void ScriptRunner::DriveByKeys(engine::InputState& input, engine::Key key) {
  // A driving action's key puts its axis at the end at once, as a digital pad would: the
  // brake, as the keyboard's, brakes and then reverses.
  const auto pair = [&input](engine::Key positive, engine::Key negative) {
    // Opposite keys cancel: with both steering keys down the axis is 1 - 1 = 0, and letting go of
    // SteerLeft brings it to 1. Brake alone gives 0 - 1 = -1 on the throttle axis.
    return (input.IsDown(positive) ? 1.0f : 0.0f) - (input.IsDown(negative) ? 1.0f : 0.0f);
  };
  if (key == engine::Key::SteerLeft || key == engine::Key::SteerRight) {
    input.SetAxis(engine::Axis::Steer, pair(engine::Key::SteerRight, engine::Key::SteerLeft));
  } else if (key == engine::Key::Throttle || key == engine::Key::Brake) {
    input.SetAxis(engine::Axis::Throttle, pair(engine::Key::Throttle, engine::Key::Brake));
  }
}

ScriptRunner::Outcome ScriptRunner::KeyEvent(std::string_view command, std::string_view argument) {
  // press takes its whole argument as the key name, so "press Left Alt" works; key-event first
  // splits off down or up and takes the rest as the name.
  const bool press = command == "press";
  const auto [direction, rest] = SplitWord(argument);
  const std::string_view name = press ? argument : rest;
  if (name.empty() || (!press && direction != "down" && direction != "up")) {
    return Bad(press ? "press needs a key name (Escape, Return, F11, ...)"
                     : "key-event needs down or up and a key name (Escape, Left Alt, ...)");
  }
  if (!host_.SendsKeyEvents()) {
    return Bad(std::string(command) +
               " needs a window: a headless run has no key events (key down|up sets a key)");
  }
  std::string error = host_.KeyEvent(name, press || direction == "down");
  // press sends down and up together, ahead of the one frame below. If the down was refused, no up
  // follows.
  if (error.empty() && press) {
    error = host_.KeyEvent(name, false);
  }
  if (!error.empty()) {
    return Bad(std::string(command) + ": " + error);
  }
  // The events go through the frame's event handling as a player's keys do.
  host_.Frames(1);
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::MouseClick(std::string_view command,
                                               std::string_view argument) {
  const bool onAd = command == "mouse-close-ad";
  // True in exactly the two wrong cases: mouse-close-ad with something after it, and mouse with
  // nothing. After this an empty argument can only mean mouse-close-ad, and it goes to MouseDown
  // as it is.
  if (onAd != argument.empty()) {
    return Bad(onAd ? "mouse-close-ad takes nothing after it" : "mouse needs an object path");
  }
  if (!host_.SendsKeyEvents()) {
    return Bad(std::string(command) + " needs a window: a headless run has no mouse events");
  }
  std::string error = host_.MouseDown(argument);
  if (!error.empty()) {
    return Fail(std::string(command) + ": " + error);
  }
  // Down in one frame and up in the next, as a player's click comes.
  host_.Frames(1);
  error = host_.MouseUp();
  if (!error.empty()) {
    return Fail(std::string(command) + ": " + error);
  }
  host_.Frames(1);
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Ads(std::string_view argument) {
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  const auto [kind, value] = SplitWord(argument);
  if (kind == "interstitial" && (value == "ready" || value == "none")) {
    ads.SetInterstitialReady(value == "ready");
    return Outcome::Continue;
  }
  if (kind == "rewarded" && (value == "ready" || value == "none")) {
    ads.SetRewardedReady(value == "ready");
    return Outcome::Continue;
  }
  if (kind == "rewarded" && (value == "complete" || value == "skip")) {
    // Only a video on screen can be completed or skipped, so this is a failure of the game's
    // state. The ready and none settings above need no such test.
    if (!ads.IsRewardedOnScreen()) {
      return Fail("no rewarded video is on screen");
    }
    ads.FinishRewarded(value == "complete");
    return Outcome::Continue;
  }
  return Bad("ads needs interstitial ready|none or rewarded ready|none|complete|skip");
}

// Bad input fails the run (exit code 1), as a wrong date would fail a player's clock setting.
ScriptRunner::Outcome ScriptRunner::MoveClock(std::string_view argument) {
  const auto [action, value] = SplitWord(argument);
  engine::WallClock& clock = game_.Engine().Wall();
  if (action == "advance") {
    double hours = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), hours);
    // The tests run left to right, so Advance moves the clock only once the whole value has
    // parsed, and its false result means the move was refused. "advance -24" goes back a day. The
    // deadlines of wait-for and scroll read the game's other clock, Clock().
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        !clock.Advance(hours)) {
      return Fail(
          "clock advance needs a number of hours (negative moves the clock back) that "
          "keeps the date within the years 1 to 9999");
    }
  } else if (action == "set") {
    const std::optional<engine::WallTime> time = engine::ParseIso8601(value);
    if (!time || !clock.Set(*time)) {
      return Fail(
          "clock set needs a date and time in ISO 8601 with its UTC offset, as "
          "2026-03-01T09:30:00+01:00 (or Z for UTC)");
    }
  } else {
    return Fail("clock needs advance HOURS or set DATE-TIME");
  }
  engine::LogInfo("The wall clock reads " + engine::FormatIso8601(clock.Now()));
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Scroll(std::string_view argument) {
  const auto [path, number] = SplitWord(argument);
  int panel = 0;
  if (path.empty() || !ParseCount(number, panel)) {
    return Bad("scroll needs an object path and a panel number from 0");
  }
  std::string error;
  auto* list =
      FindValueControl<engine::ScrollSnapList>(game_.Engine(), path, "a scroll-snap list", error);
  if (list == nullptr) {
    return Fail("scroll: " + error);
  }
  // Panels count from 0, so a list of 4 takes 0 to 3. ParseCount has already ruled out negative
  // numbers.
  if (panel >= list->PanelCount()) {
    return Bad("scroll: '" + std::string(path) + "' has " + std::to_string(list->PanelCount()) +
               " panels, numbered from 0");
  }
  // The list snaps on the game's frames, and a listener may remove it meanwhile.
  const engine::ObjectRef object = list->Owner().Ref();
  const auto live = [&object]() -> engine::ScrollSnapList* {
    const engine::SceneObject* owner = object.Get();
    return owner != nullptr ? owner->GetComponent<engine::ScrollSnapList>() : nullptr;
  };
  list->GoToPanel(panel);
  const double end = game_.Clock().Now().value + kSettleSeconds;
  // The list is looked up again before each use, because the pointer from the previous frame may
  // no longer be valid. A list that has gone ends the loop and counts as done; one still moving
  // after kSettleSeconds on the game's clock fails.
  while ((list = live()) != nullptr && !list->IsSettled()) {
    if (game_.Clock().Now().value >= end || game_.Engine().App().QuitRequested()) {
      return Fail("scroll: '" + std::string(path) + "' did not settle");
    }
    host_.Frames(1);
  }
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Pick(std::string_view argument) {
  const auto [path, rest] = SplitWord(argument);
  std::array<float, 4> parts{0.0f, 0.0f, 0.0f, 1.0f};
  std::size_t count = 0;
  for (std::string_view left = rest; !left.empty(); ++count) {
    const auto [word, next] = SplitWord(left);
    // The count is tested first, so a fifth word never reaches parts[4]. A word that is no number
    // or lies outside 0 to 1 sets count to 0, which the test below reports in the same way as too
    // few parts: "1 0.5 0" leaves 3 and "1 0.5 2" leaves 0.
    if (count == parts.size() || !ParseFinite(word, parts[count]) || parts[count] < 0.0f ||
        parts[count] > 1.0f) {
      count = 0;
      break;
    }
    left = next;
  }
  if (path.empty() || count < 3) {
    return Bad("pick needs an object path and R G B [A], each from 0 to 1");
  }
  std::string error;
  auto* picker =
      FindValueControl<engine::ColorPicker>(game_.Engine(), path, "a colour picker", error);
  if (picker == nullptr) {
    return Fail("pick: " + error);
  }
  // Without a fourth number the picker keeps its present alpha; the 1 that parts starts with is
  // not used then.
  const float alpha = count == 4 ? parts[3] : picker->CurrentColor().a;
  picker->SetColor({parts[0], parts[1], parts[2], alpha});
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Slide(std::string_view argument) {
  const auto [path, number] = SplitWord(argument);
  float value = 0.0f;
  if (path.empty() || !ParseFinite(number, value)) {
    return Bad("slide needs an object path and a number");
  }
  std::string error;
  auto* slider = FindValueControl<engine::Slider>(game_.Engine(), path, "a slider", error);
  if (slider == nullptr) {
    return Fail("slide: " + error);
  }
  // The slider's ends may be given in either order, so they are sorted before the test. A value
  // outside them is refused here and does not reach SetValue.
  const float low = std::min(slider->minValue, slider->maxValue);
  const float high = std::max(slider->minValue, slider->maxValue);
  if (value < low || value > high) {
    return Bad("slide: '" + std::string(path) + "' takes values from " + FormatNumber(low) +
               " to " + FormatNumber(high));
  }
  slider->SetValue(value);
  return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::Screenshot(std::string_view argument) {
  // The name needs at least one character before the ending: "a.png" has 5 and passes, ".png" has
  // 4 and does not. The ending is compared by case, so "a.PNG" is refused.
  if (argument.size() <= 4 || !argument.ends_with(".png")) {
    return Bad("screenshot needs a file name ending in .png");
  }
  const std::string error = host_.Screenshot(std::string(argument));
  return error.empty() ? Outcome::Continue : Fail("screenshot: " + error);
}

// For a command that was understood but that the game's state did not allow; Run turns it into
// exit code 1.
ScriptRunner::Outcome ScriptRunner::Fail(std::string_view message) {
  engine::LogError("script line " + std::to_string(line_) + ": " + std::string(message));
  return Outcome::Failed;
}

// Logs as Fail does and differs only in the outcome, which Run turns into exit code 2.
ScriptRunner::Outcome ScriptRunner::Bad(std::string_view message) {
  engine::LogError("script line " + std::to_string(line_) + ": " + std::string(message));
  return Outcome::BadCommand;
}
