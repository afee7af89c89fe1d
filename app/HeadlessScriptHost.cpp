/*
 * Answers the script's screen, key and mouse requests without a window: a screenshot is passed
 * over, input is refused with a reason.
 */
#include "app/HeadlessScriptHost.h"

#include "platform/engine/Log.h"

std::string HeadlessScriptHost::Screenshot(const std::string& file) {
  engine::LogWarning("No screenshot " + file + " in a headless run: there is no screen");
  // The empty string reads as success in ScriptRunner.
  return {};
}

std::string HeadlessScriptHost::KeyEvent(std::string_view keyName, bool) {
  return "no key event for '" + std::string(keyName) + "' in a headless run: there is no window";
}

std::string HeadlessScriptHost::MouseDown(std::string_view) {
  return "no mouse event in a headless run: there is no window";
}

std::string HeadlessScriptHost::MouseUp() {
  return "no mouse event in a headless run: there is no window";
}
