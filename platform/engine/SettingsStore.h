// The key-value settings store: integers and strings under text keys, kept in "settings.json"
// of the data directory. Write-through: every change is on disk (atomically) when the call
// returns. Read once, at first use. A failed write keeps the value in memory and logs an error.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  bool HasKey(std::string_view key);
  int GetInt(std::string_view key, int fallback = 0);
  // A whole number from low to high under the key, or fallback when there is none; a damaged
  // value (a text, or out of the range) is logged as a warning, removed and read as fallback.
  int GetIntInRange(std::string_view key, int low, int high, int fallback);
  // The text under the key, or fallback when there is none; a damaged value (a number, or a
  // text valid() refuses) is logged as a warning, removed and read as fallback.
  std::string GetValidString(std::string_view key,
                             const std::function<bool(std::string_view)>& valid,
                             std::string_view fallback);
  std::string GetString(std::string_view key, std::string_view fallback = "");
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

 private:
  using Value = std::variant<int, std::string>;

  void EnsureLoaded();
  void Load();
  void Save() const;

  bool loaded_ = false;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
