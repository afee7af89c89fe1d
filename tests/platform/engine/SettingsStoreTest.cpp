// The key-value settings store: typed values, write-through persistence, and a damaged or
// unwritable store that never stops play.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/DataDirectory.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/TestFiles.h"

namespace {

// Every store here is built without a path and works on settings.json in the directory TempDataDir
// provides, so the TempDataDir comes first in each test. Values written through one store are
// checked in the file or through a second store, which can know them only from disk. The failure
// tests spoil the file or the directory beforehand, then count the captured log lines and check
// that the store still takes values.
TEST(SettingsStoreTest, ValuesAreOnDiskWhenTheCallReturns) {
  TempDataDir dir;
  {
    engine::SettingsStore store;
    EXPECT_FALSE(store.HasKey("privacy"));
    EXPECT_EQ(store.GetInt("CurrentPlayer", 4), 4);
    store.SetInt("privacy", 1);
    store.SetString("Reward_Claim_DateTime", "12/22/2026 10:00:00");
    // Read while the store is still alive, so a store that saved only on destruction would fail
    // here.
    EXPECT_NE(ReadFile(dir.GameDir() / "settings.json").find("\"privacy\": 1"), std::string::npos);
  }
  engine::SettingsStore reopened;
  EXPECT_TRUE(reopened.HasKey("privacy"));
  EXPECT_EQ(reopened.GetInt("privacy"), 1);
  EXPECT_EQ(reopened.GetString("Reward_Claim_DateTime"), "12/22/2026 10:00:00");
  EXPECT_EQ(reopened.GetInt("Reward_Claim_DateTime", -1), -1) << "a text is not an integer";
  reopened.DeleteKey("privacy");
  EXPECT_FALSE(engine::SettingsStore().HasKey("privacy"));
}

TEST(SettingsStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreUsed) {
  // In order: broken syntax, valid JSON that is not an object, a fraction, and an array as a
  // value. The 1.5 must not be cut to 1: one bad value rejects the whole file.
  for (const char* content : {"{not json", "[1, 2]", R"({"privacy": 1.5})", R"({"k": [1]})"}) {
    SCOPED_TRACE(content);
    TempDataDir dir;
    std::filesystem::create_directories(dir.GameDir());
    std::ofstream(dir.GameDir() / "settings.json") << content;
    // The capture has to exist before the store, which reports the damage as it opens.
    engine::ScopedLogCapture log;
    engine::SettingsStore store;
    EXPECT_FALSE(store.HasKey("privacy"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.GameDir())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("settings.json.corrupt")) {
        keptAside = ReadFile(entry.path()) == content;
      }
    }
    EXPECT_TRUE(keptAside);
    store.SetInt("privacy", 1);
    EXPECT_EQ(engine::SettingsStore().GetInt("privacy"), 1);
  }
}

// The file may hold anything, a forged log line included: the error says where and why only.
TEST(SettingsStoreTest, ADamagedFileIsReportedWithoutItsText) {
  // In the first case the F of FORGED is the 13th byte, counting from 1. In the second, the JSON
  // escape turns into a real line break inside the key, so echoing the key would start a false log
  // line.
  const struct {
    const char* content;
    const char* reason;
  } cases[] = {
      {R"({"privacy": FORGED})",
       "(not valid JSON at byte 13: syntax error while parsing value - invalid literal)"},
      {"{\"privacy\": 1, \"FORGED\\n[error] forged\": [1]}",
       "(a value is neither an integer nor a string)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    TempDataDir dir;
    std::filesystem::create_directories(dir.GameDir());
    std::ofstream(dir.GameDir() / "settings.json") << c.content;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(engine::SettingsStore().HasKey("privacy"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].text.find("FORGED"), std::string::npos) << log.Lines()[0].text;
  }
}

TEST(SettingsStoreTest, AnUnwritableDataDirectoryKeepsValuesInMemory) {
  TempDataDir dir;
  std::ofstream(dir.GameDir()) << "a file where the directory should be";
  engine::ScopedLogCapture log;
  engine::SettingsStore store;
  store.SetInt("privacy", 1);
  store.SetInt("CurrentPlayer", 2);
  EXPECT_EQ(store.GetInt("CurrentPlayer"), 2);
  EXPECT_EQ(log.Lines().size(), 2u) << "one error per failed write";
}

}  // namespace
