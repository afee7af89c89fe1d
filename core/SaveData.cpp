/*
 * Keeps the one current record in a function-local static that its two entry points share.
 */
#include "core/SaveData.h"

namespace {

std::unique_ptr<SaveData>& Current() {
  static std::unique_ptr<SaveData> current;
  return current;
}

}  // namespace

SaveData& SaveData::Instance() {
  if (!Current()) {
    Current() = std::make_unique<SaveData>();
  }
  return *Current();
}

void SaveData::MakeNewCurrent() {
  // The old record is destroyed here, so a reference from an earlier Instance call must not be
  // used again.
  Current() = std::make_unique<SaveData>();
}
