/*
 * Pins the JSON text of a save record and what reading that text does to a record. Most tests
 * write a record, read the text into a second one and write it again, expecting the same bytes,
 * because the digest is computed over the text and any drift would change it. The refusal tests
 * feed in bad text and look at the reason given, and some also check that the record is unchanged.
 * A digest found in the text lands both in the read result and in the record. When the text has
 * none, the result's digest is empty and the record keeps its own.
 */
#include "core/SaveDataJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace {

// The lists are reached through pointers and filled in place. Only the second of the five cars is
// changed, so the written text shows a customised car between default ones. The values cover
// awkward number forms: a negative amount, a third, which is written as 0.33333334, and 1e-7,
// which is written as 1e-07.
SaveData SampleRecord() {
  SaveData record;
  *record.UnlockedPlayers = {0, 3};
  *record.modesData = {{"Default", 10, 4, false}, {"Endless", 10, 1, true}};
  *record.items = {{Items::Coins, 250}, {Items::nitro, -3}};
  PlayerCarSettings& car = (*record.PlayerCarsettings)[1];
  car.UnlockedWheels = {0, 2};
  car.UnlockedTextures = {1};
  car.Wheels = 2;
  car.Shiness = 0.75f;
  car.MainClolor = {0.1f, 0.2f, 0.3f, 1.0f};
  car.EmmisionClolor = {1.0f / 3.0f, 0.0f, 1e-7f, 0.5f};
  return record;
}

// One car entry as a new PlayerCarSettings is written, indented for its place inside the array.
// This pins the defaults too: changing one of them in the code makes the comparison fail. The last
// entry of an array takes no comma, hence the flag.
std::string DefaultCarText(bool last) {
  return R"(        {
            "UnlockedWheels": [],
            "UnlockedTextures": [],
            "Wheels": 0,
            "Shiness": 0.5,
            "MainClolor": {
                "r": 0.01,
                "g": 0.01,
                "b": 0.0,
                "a": 1.0
            },
            "EmmisionClolor": {
                "r": 0.01,
                "g": 0.01,
                "b": 0.0,
                "a": 1.0
            }
        })" +
         std::string(last ? "\n" : ",\n");
}

// The file format is an external interface: members, order, indent and number forms are pinned.
TEST(SaveDataJsonTest, WritesTheFixedForm) {
  SaveData record = SampleRecord();
  record.hashOfSaveData = "ab12";
  // The items are written as enum numbers, Coins as 0 and nitro as 5. Reordering the enum would
  // change the meaning of existing files, and this text would no longer match.
  const std::string expected = R"({
    "UnlockedPlayers": [
        0,
        3
    ],
    "modesData": [
        {
            "ModeName": "Default",
            "TotalLevels": 10,
            "unlockedLevels": 4,
            "locked": false
        },
        {
            "ModeName": "Endless",
            "TotalLevels": 10,
            "unlockedLevels": 1,
            "locked": true
        }
    ],
    "items": [
        {
            "item": 0,
            "Amount": 250
        },
        {
            "item": 5,
            "Amount": -3
        }
    ],
    "PlayerCarsettings": [
)" + DefaultCarText(false) + R"(        {
            "UnlockedWheels": [
                0,
                2
            ],
            "UnlockedTextures": [
                1
            ],
            "Wheels": 2,
            "Shiness": 0.75,
            "MainClolor": {
                "r": 0.1,
                "g": 0.2,
                "b": 0.3,
                "a": 1.0
            },
            "EmmisionClolor": {
                "r": 0.33333334,
                "g": 0.0,
                "b": 1e-07,
                "a": 0.5
            }
        },
)" + DefaultCarText(false) + DefaultCarText(false) +
                               DefaultCarText(true) +
                               R"(    ],
    "hashOfSaveData": "ab12"
}
)";
  EXPECT_EQ(SaveDataJson::Write(record), expected);
}

// The writer streams text itself for speed; it must still be exactly what nlohmann's pretty
// printer makes of the same document, so standard tools see an ordinary pretty-printed file.
TEST(SaveDataJsonTest, LayoutIsNlohmannsPrettyPrint) {
  using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                         std::int64_t, std::uint64_t, float>;
  // The ordered map keeps the members in the order of the text. The library's default map would
  // sort them by key, and the comparison would fail on order alone.
  SaveData record = SampleRecord();
  // A tab and a quote need escaping, while the two-byte UTF-8 character must pass through
  // unescaped, as the library prints it by default. The empty mode name set below covers an empty
  // string.
  record.hashOfSaveData = "tab\tquote\"\xc3\xa9";
  (*record.modesData)[1].ModeName = "";
  const std::string text = SaveDataJson::Write(record);
  // The library's dump ends without a newline and the writer adds one, so it is appended here
  // before comparing.
  EXPECT_EQ(FloatJson::parse(text).dump(4) + "\n", text);
}

TEST(SaveDataJsonTest, ReadBackWritesTheSameText) {
  SaveData record = SampleRecord();
  record.hashOfSaveData = "ab12";
  const std::string text = SaveDataJson::Write(record);

  SaveData read;
  const SaveDataReadResult result = SaveDataJson::Read(text, read);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.fileHash, "ab12");
  // Compares the contents behind the pointers, since the two records own different objects.
  EXPECT_EQ(*read.UnlockedPlayers, *record.UnlockedPlayers);
  EXPECT_EQ(*read.modesData, *record.modesData);
  EXPECT_EQ(*read.items, *record.items);
  EXPECT_EQ(*read.PlayerCarsettings, *record.PlayerCarsettings);
  // Also shows that the digest reached the record, because the text written from it contains
  // "ab12" again.
  EXPECT_EQ(SaveDataJson::Write(read), text);
}

// The digest is taken over the written text, so any float the garage can produce must come back
// bit for bit.
TEST(SaveDataJsonTest, EveryFloatComesBackExactly) {
  // A fixed seed makes each run draw the same values, so a failure can be repeated.
  std::mt19937 random(7);
  SaveData record;
  for (int round = 0; round < 200; ++round) {
    for (PlayerCarSettings& car : *record.PlayerCarsettings) {
      for (float* value : {&car.Shiness, &car.MainClolor.r, &car.MainClolor.g, &car.MainClolor.b,
                           &car.MainClolor.a, &car.EmmisionClolor.r, &car.EmmisionClolor.g}) {
        // Random bit patterns reach subnormals, negative zero and the extremes of the range. About
        // 1 pattern in 256 has all exponent bits set, which means NaN or infinity, and is drawn
        // again, because those values are not written back as themselves.
        do {
          *value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        } while (!std::isfinite(*value));
      }
    }
    const std::string text = SaveDataJson::Write(record);
    SaveData read;
    ASSERT_TRUE(SaveDataJson::Read(text, read).Ok());
    for (std::size_t i = 0; i < record.PlayerCarsettings->size(); ++i) {
      const PlayerCarSettings& want = (*record.PlayerCarsettings)[i];
      const PlayerCarSettings& got = (*read.PlayerCarsettings)[i];
      // Compares bits because == treats 0.0 and -0.0 as equal, although they are written
      // differently.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got.Shiness),
                std::bit_cast<std::uint32_t>(want.Shiness));
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got.MainClolor.g),
                std::bit_cast<std::uint32_t>(want.MainClolor.g));
    }
    // Covers the floats not compared bit by bit above, since a changed value would change its
    // text.
    ASSERT_EQ(SaveDataJson::Write(read), text);
  }
}

TEST(SaveDataJsonTest, PresentMembersReplaceAbsentKeepUnknownIgnored) {
  SaveData record = SampleRecord();
  record.hashOfSaveData = "kept";
  // Copies of the pointers, taken before the read, so the end of the test can tell whether the
  // lists were refilled in place or swapped for new ones.
  const auto sharedItems = record.items;
  const auto sharedCars = record.PlayerCarsettings;

  const SaveDataReadResult result = SaveDataJson::Read(R"({
      "items": [{"Amount": 7}, {"item": 2, "extra": [1, 2]}],
      "modesData": [{"ModeName": "Endless [{x"}],
      "PlayerCarsettings": [{"Wheels": 3, "MainClolor": {"g": 0.25}, "Shiness": 1}, {}, {}, {}, {}],
      "future": {"anything": true}
  })",
                                                       record);

  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.fileHash, "");
  EXPECT_EQ(record.hashOfSaveData, "kept");
  EXPECT_EQ(*record.UnlockedPlayers, (std::vector<int>{0, 3}));
  // A list in the text replaces the whole old list, and members missing from an entry take
  // defaults rather than old values. The first entry names no item and becomes Coins, and the
  // second has no amount and gets 0.
  EXPECT_EQ(*record.items, (std::vector<InventoryItem>{{Items::Coins, 7}, {Items::Bullet, 0}}));
  // Brackets inside a string must not count as structure. The members left out become 0 levels, 1
  // unlocked and locked.
  EXPECT_EQ(*record.modesData, (std::vector<Modes_Data>{{"Endless [{x", 0, 1, true}}));
  // Built from the defaults plus the three values in the text, so the colour's other channels must
  // come out as defaults. The text gives Shiness as the integer 1, which is accepted for a float.
  PlayerCarSettings firstCar;
  firstCar.Wheels = 3;
  firstCar.Shiness = 1.0f;
  firstCar.MainClolor.g = 0.25f;
  EXPECT_EQ((*record.PlayerCarsettings)[0], firstCar);
  // The sample had customised this car. An empty object resets it to the defaults instead of
  // keeping the old settings.
  EXPECT_EQ((*record.PlayerCarsettings)[1], PlayerCarSettings{});
  // Managers share these very objects; a re-read must refill them, not replace them.
  EXPECT_EQ(record.items, sharedItems);
  EXPECT_EQ(record.PlayerCarsettings, sharedCars);
}

TEST(SaveDataJsonTest, RefusesMalformedTextAndLeavesTheRecordAlone) {
  // Several cases sit right at a limit. 2147483648 and -2147483649 are each one step outside the
  // 32-bit range. 1e39 fits a double but not a float, whose largest value is about 3.4e38, while
  // 1e400 fits neither, and both are reported as overflow. Seventeen nested arrays go past the
  // depth limit of 16 even under an unknown member, and the last text exceeds the size limit
  // through its wrapper alone.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {R"({"items": [)", "not valid JSON"},
      {"", "not valid JSON"},
      {R"([1, 2])", "the root is not an object"},
      {R"({"items": {"item": 0}})", "items is not an array"},
      {R"({"modesData": [{"locked": 1}]})", "modesData[0].locked is not a boolean"},
      {R"({"modesData": [{"ModeName": 5}]})", "modesData[0].ModeName is not a string"},
      {R"({"UnlockedPlayers": [1, 2147483648]})",
       "UnlockedPlayers[1] is outside the 32-bit integer range"},
      {R"({"UnlockedPlayers": [-2147483649]})",
       "UnlockedPlayers[0] is outside the 32-bit integer range"},
      {R"({"items": [{"Amount": 1.5}]})", "items[0].Amount is not an integer"},
      {R"({"items": [{"item": 9}]})", "items[0].item is not an Items value"},
      {R"({"PlayerCarsettings": [{}, {}, {}, {}]})", "PlayerCarsettings has 4 entries, not 5"},
      {R"({"PlayerCarsettings": [{}, {}, {"MainClolor": {"a": "1"}}, {}, {}]})",
       "PlayerCarsettings[2].MainClolor.a is not a number"},
      {R"({"PlayerCarsettings": [{"Shiness": 1e400}, {}, {}, {}, {}]})", "number overflow"},
      {R"({"PlayerCarsettings": [{"Shiness": 1e39}, {}, {}, {}, {}]})", "number overflow"},
      {R"({"hashOfSaveData": null})", "hashOfSaveData is not a string"},
      {R"({"x": )" + std::string(17, '[') + std::string(17, ']') + "}", "nested deeper than 16"},
      {R"({"x": ")" + std::string(SaveDataJson::kMaxBytes, 'a') + R"("})", "larger than 1048576"},
  };
  for (const auto& c : cases) {
    // Shortened because one case is over a megabyte long.
    SCOPED_TRACE(c.text.substr(0, 80));
    SaveData record = SampleRecord();
    // The written text serves as a snapshot of the whole record. It matters most where valid data
    // comes before the fault: in [1, 2147483648] the 1 is fine, yet it must not reach the record.
    const std::string before = SaveDataJson::Write(record);
    const SaveDataReadResult result = SaveDataJson::Read(c.text, record);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(SaveDataJson::Write(record), before);
  }
}

// A forged file may hold anything, a forged log line included: a refusal says where and why,
// never what the file holds.
TEST(SaveDataJsonTest, RefusalsGiveTheOffsetAndReasonButNeverTheText) {
  // Offsets count from 1. In the first case the opening brace is byte 1, the quoted name is bytes
  // 2 to 8, the colon is 9 and the space is 10, so the bad word starts at 11. For the overflow,
  // byte 40 is the last digit of 1e400, which starts at byte 36. The final case is valid JSON, so
  // its reason gives the path of the member instead of an offset.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {R"({"items": FORGED})", "at byte 11: syntax error while parsing value - invalid literal"},
      {"{\"items\": [], \"x\": \"FORGED\n[error] forged\"}",
       "at byte 27: syntax error while parsing value - invalid string: control character U+000A "
       "(LF) must be escaped"},
      {R"({"items": [] FORGED})",
       "at byte 14: syntax error while parsing object - invalid literal"},
      {R"({"items": []} FORGED)", "at byte 15: syntax error while parsing value - invalid literal"},
      {R"({"PlayerCarsettings": [{"Shiness": 1e400}]})", "at byte 40: number overflow"},
      {R"({"items": [{"item": 12345}]})", "items[0].item is not an Items value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SaveData record;
    const SaveDataReadResult result = SaveDataJson::Read(c.text, record);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    for (const char* quoted : {"FORGED", "1e400", "12345"}) {
      EXPECT_EQ(result.error.find(quoted), std::string::npos) << result.error;
    }
  }
}

// Stamping edits text that is already written, while the second write starts from the record. Both
// must agree to the byte, or a stamped file would change when it is read and saved again.
TEST(SaveDataJsonTest, StampedDigestEqualsWritingTheRecordWithIt) {
  SaveData record = SampleRecord();
  const std::string digest(64, 'f');
  const std::string stamped = SaveDataJson::StampDigest(SaveDataJson::Write(record), digest);
  record.hashOfSaveData = digest;
  EXPECT_EQ(stamped, SaveDataJson::Write(record));
}

// JSON has no NaN or infinity; a bad value from the colour picker must not make the file
// unloadable.
TEST(SaveDataJsonTest, NonFiniteFloatsAreWrittenAsLoadableNumbers) {
  SaveData record;
  PlayerCarSettings& car = (*record.PlayerCarsettings)[0];
  car.Shiness = std::numeric_limits<float>::quiet_NaN();
  car.MainClolor.r = std::numeric_limits<float>::infinity();
  car.MainClolor.g = -std::numeric_limits<float>::infinity();
  const std::string text = SaveDataJson::Write(record);
  SaveData read;
  ASSERT_TRUE(SaveDataJson::Read(text, read).Ok());
  const PlayerCarSettings& back = (*read.PlayerCarsettings)[0];
  // NaN becomes 0, and each infinity becomes the largest finite float of its sign, which still
  // fits when read back.
  EXPECT_EQ(back.Shiness, 0.0f);
  EXPECT_EQ(back.MainClolor.r, std::numeric_limits<float>::max());
  EXPECT_EQ(back.MainClolor.g, -std::numeric_limits<float>::max());
  // The values read back are finite, so a second write changes nothing more.
  EXPECT_EQ(SaveDataJson::Write(read), text);
}

// Text set in code may not be UTF-8; writing must not throw and the file must still read back
// to the text it was written as.
TEST(SaveDataJsonTest, NonUtf8TextIsWrittenStably) {
  // The literal below is split because "a" is a hex digit: joined up, the escape would take it in
  // and no longer name the single byte 0xff.
  SaveData record;
  *record.modesData = {
      {"Def\xff"
       "ault",
       10, 1, false}};
  const std::string text = SaveDataJson::Write(record);
  SaveData read;
  ASSERT_TRUE(SaveDataJson::Read(text, read).Ok());
  // Compares the two texts and not the names, because the name read back need not hold the invalid
  // byte that was set.
  EXPECT_EQ(SaveDataJson::Write(read), text);
}

}  // namespace
