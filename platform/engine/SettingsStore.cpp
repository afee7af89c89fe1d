/*
 * Keeps the settings in a map that mirrors one JSON object on disk. Each public method first calls
 * EnsureLoaded, so a setter works on top of the file's earlier entries; without that its Save,
 * which writes the whole map, would drop them. The setters and DeleteKey change the map and then
 * save it. GetIntInRange and GetValidString can write too, because they delete a damaged entry. A
 * file that cannot be used is set aside and the map starts empty.
 */
#include "platform/engine/SettingsStore.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/DataDirectory.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "settings.json";
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::filesystem::path StorePath() {
  return DataFilePath(kFileName);
}

bool IsInt32(const nlohmann::json& value) {
  // Unsigned values are tested first because reading a huge one as int64_t would wrap:
  // 18446744073709551615 would come out as -1 and pass the range check below. A number written
  // with a fraction, such as 1.0, is not an integer to the parser and is refused.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (!value.is_number_integer()) {
    return false;
  }
  const auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

void SettingsStore::EnsureLoaded() {
  if (!loaded_) {
    // Set whatever Load finds, so a missing or unusable file is not read again by this store.
    loaded_ = true;
    Load();
  }
}

void SettingsStore::Load() {
  const std::filesystem::path path = StorePath();
  FileRead read = ReadWholeFile(path, kMaxFileBytes);
  // A missing file is no error: the map stays empty and nothing is logged or set aside.
  if (read.outcome == ReadOutcome::Missing) {
    return;
  }
  std::string problem = read.error;
  if (read.outcome == ReadOutcome::Read) {
    std::string failure;
    const nlohmann::json json = ParseJsonText(read.bytes, failure);
    if (json.is_discarded()) {
      problem = "not valid JSON " + failure;
    } else if (!json.is_object()) {
      problem = "not a JSON object";
    } else {
      for (const auto& [key, value] : json.items()) {
        if (IsInt32(value)) {
          values_[key] = value.get<int>();
        } else if (value.is_string()) {
          values_[key] = value.get<std::string>();
        } else {
          // The key is not quoted: it is the file's text.
          problem = "a value is neither an integer nor a string";
          // Entries read before the bad one go too, so a file is taken whole or not at all: {"a":
          // 1, "b": 2.5} leaves no "a" behind.
          values_.clear();
          break;
        }
      }
    }
  }
  if (problem.empty()) {
    return;
  }
  // A damaged store is kept for inspection and play goes on with a fresh one.
  std::filesystem::path movedTo;
  const FileStatus aside = SetAside(path, "corrupt", movedTo);
  LogError("Settings file " + path.string() + " is unusable (" + problem + "); " +
           (aside.Ok() ? "kept as " + movedTo.string() : aside.error) +
           ", starting with empty settings");
}

void SettingsStore::Save() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // The map iterates in key order and ordered_json keeps insertion order, so the file lists its
  // keys sorted.
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      json[key] = *number;
    } else {
      json[key] = std::get<std::string>(value);
    }
  }
  FileStatus status = EnsureDataDirectory();
  if (status.Ok()) {
    status = WriteFileAtomic(StorePath(), json.dump(4) + "\n");
  }
  if (!status.Ok()) {
    LogError("Could not save settings: " + status.error);
  }
}

bool SettingsStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return fallback;
  }
  const int* number = std::get_if<int>(&it->second);
  // A text under the key reads as fallback but stays stored, unlike in GetIntInRange.
  return number != nullptr ? *number : fallback;
}

int SettingsStore::GetIntInRange(std::string_view key, int low, int high, int fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return fallback;
  }
  const int* number = std::get_if<int>(&it->second);
  if (number != nullptr && *number >= low && *number <= high) {
    return *number;
  }
  // Built before DeleteKey, which destroys the entry that number and it refer to. With a range of
  // 0 to 100, a stored 150 is logged, deleted and answered with fallback. The fallback itself is
  // not stored, so the next call finds no key and does not warn again.
  const std::string held =
      number != nullptr ? std::to_string(*number) : "\"" + std::get<std::string>(it->second) + "\"";
  LogWarning("The setting " + std::string(key) + " holds " + held + ", not a whole number from " +
             std::to_string(low) + " to " + std::to_string(high) + "; it is back to " +
             std::to_string(fallback));
  DeleteKey(key);
  return fallback;
}

std::string SettingsStore::GetValidString(std::string_view key,
                                          const std::function<bool(std::string_view)>& valid,
                                          std::string_view fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return std::string(fallback);
  }
  const std::string* text = std::get_if<std::string>(&it->second);
  // A stored number gives a null text here, so valid is not called for it.
  if (text != nullptr && valid(*text)) {
    return *text;
  }
  const std::string held =
      text != nullptr ? "\"" + *text + "\"" : std::to_string(std::get<int>(it->second));
  LogWarning("The setting " + std::string(key) + " holds " + held +
             ", which it cannot; it is back to \"" + std::string(fallback) + "\"");
  DeleteKey(key);
  return std::string(fallback);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return std::string(fallback);
  }
  const std::string* text = std::get_if<std::string>(&it->second);
  return text != nullptr ? *text : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  // Replaces the entry whatever type it held, so a key may turn from text to integer.
  values_.insert_or_assign(std::string(key), value);
  Save();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  values_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

void SettingsStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  const auto it = values_.find(key);
  // An absent key returns before Save, so deleting nothing writes nothing.
  if (it == values_.end()) {
    return;
  }
  values_.erase(it);
  Save();
}

}  // namespace engine
