#include "app/HeadlessScriptHost.h"

#include "platform/engine/Log.h"

std::string HeadlessScriptHost::Screenshot(const std::string& file) {
  engine::LogWarning("No screenshot " + file + " in a headless run: there is no screen");
  return {};
}
