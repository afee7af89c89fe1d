/*
 * Turns the save record into JSON text and back. Write walks the record in a fixed member order
 * through small per-type functions, and StampDigest slips a digest into the finished text. Read
 * goes the other way: size and nesting checks on the raw text, the parse, readers that fill a
 * StagedRecord, and last the move into the record. A reader that meets a bad value throws
 * Malformed with the value's path, and Read turns that into an error string. Member names are
 * spelled out in both the writers and the readers and must match.
 */
#include "core/SaveDataJson.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "core/PrettyJsonWriter.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/JsonText.h"

namespace {

// ordered_json with 32-bit floats: the reader parses numbers with strtof, so a float comes back
// exactly as written and any number that overflows a float (1e400, 1e39) is refused.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;

// How Write's text ends for an empty hash: the digest goes between the last two quotes.
constexpr std::string_view kEmptyHashTail = "\"hashOfSaveData\": \"\"\n}\n";
// The part of the tail behind the insertion point: quote, line break, brace, line break, 4
// characters in all.
constexpr std::string_view kAfterHashValue = "\"\n}\n";

// ---- Writing

void WriteIntList(PrettyJsonWriter& writer, const std::vector<int>& list) {
  writer.BeginArray();
  for (const int value : list) {
    writer.Element();
    writer.Int(value);
  }
  writer.EndArray();
}

void WriteColor(PrettyJsonWriter& writer, const engine::Color& color) {
  writer.BeginObject();
  writer.Key("r");
  writer.Float(color.r);
  writer.Key("g");
  writer.Float(color.g);
  writer.Key("b");
  writer.Float(color.b);
  writer.Key("a");
  writer.Float(color.a);
  writer.EndObject();
}

// A key spelled differently here than in ReadMode raises no error: the reader ignores the unknown
// name and leaves the field at its default, so the value would be lost quietly.
void WriteMode(PrettyJsonWriter& writer, const Modes_Data& mode) {
  writer.BeginObject();
  writer.Key("ModeName");
  writer.String(mode.ModeName);
  writer.Key("TotalLevels");
  writer.Int(mode.TotalLevels);
  writer.Key("unlockedLevels");
  writer.Int(mode.unlockedLevels);
  writer.Key("locked");
  writer.Bool(mode.locked);
  writer.EndObject();
}

void WriteItem(PrettyJsonWriter& writer, const InventoryItem& item) {
  writer.BeginObject();
  writer.Key("item");
  // The kind is stored as its number, so renumbering Items changes what existing saves mean.
  writer.Int(static_cast<int>(item.item));
  writer.Key("Amount");
  writer.Int(item.Amount);
  writer.EndObject();
}

void WriteCar(PrettyJsonWriter& writer, const PlayerCarSettings& car) {
  writer.BeginObject();
  writer.Key("UnlockedWheels");
  WriteIntList(writer, car.UnlockedWheels);
  writer.Key("UnlockedTextures");
  WriteIntList(writer, car.UnlockedTextures);
  writer.Key("Wheels");
  writer.Int(car.Wheels);
  writer.Key("Shiness");
  writer.Float(car.Shiness);
  writer.Key("MainClolor");
  WriteColor(writer, car.MainClolor);
  writer.Key("EmmisionClolor");
  WriteColor(writer, car.EmmisionClolor);
  writer.EndObject();
}

// Takes the vectors and the fixed car array alike. Element has already placed the comma and
// indent, so writeEntry must append exactly one value.
template <typename List, typename WriteEntry>
void WriteList(PrettyJsonWriter& writer, const List& list, WriteEntry writeEntry) {
  writer.BeginArray();
  for (const auto& entry : list) {
    writer.Element();
    writeEntry(writer, entry);
  }
  writer.EndArray();
}

// ---- Reading

struct Malformed {
  // Thrown by Refuse and caught in Read; it carries the finished message out of however many
  // nested readers are active.
  std::string reason;
};

// Where a value sits in the document. The chain lives on the stack while the reader descends and
// becomes text only when a value is refused, so a good file costs no string building.
struct Where {
  // Null marks the root. The pointer and the key are borrowed, so a Where must not outlive its
  // parent or the text its key views.
  const Where* parent = nullptr;
  std::string_view key;
  int index = -1;

  Where Member(std::string_view name) const { return {this, name, -1}; }
  Where Element(int position) const { return {this, {}, position}; }

  // Builds the path from the outermost step inwards by recursion. The third wheel of the second
  // car gives "PlayerCarsettings[1].UnlockedWheels[2]".
  std::string Text() const {
    if (parent == nullptr) {
      return "the root";
    }
    // The root adds no prefix, so a top-level member reads "items" and not "the root.items".
    std::string prefix = parent->parent != nullptr ? parent->Text() : std::string();
    if (index >= 0) {
      return prefix + "[" + std::to_string(index) + "]";
    }
    return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
  }
};

// The path and the complaint form one sentence, such as "items[3].Amount is not an integer", so
// what must start with a verb.
[[noreturn]] void Refuse(const Where& where, std::string_view what) {
  throw Malformed{where.Text() + " " + std::string(what)};
}

// Each reader fills out in place from a value it has checked, or refuses the value.

void ReadInt(const SaveJson& value, const Where& where, int& out) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // True for signed and unsigned integers alike; 3.0 was parsed as a float and is refused even
  // though it is whole.
  if (!value.is_number_integer()) {
    Refuse(where, "is not an integer");
  }
  // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit number
  // would become -1 and pass the range check.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                           : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
  if (!inRange) {
    Refuse(where, "is outside the 32-bit integer range");
  }
  out = value.get<int>();
}

// Every number the parser accepted is finite as a float: it refuses the ones that overflow.
void ReadFloat(const SaveJson& value, const Where& where, float& out) {
  // Integers pass too, so a hand-written 1 is read as 1.0.
  if (!value.is_number()) {
    Refuse(where, "is not a number");
  }
  out = value.get<float>();
}

void ReadBool(const SaveJson& value, const Where& where, bool& out) {
  if (!value.is_boolean()) {
    Refuse(where, "is not a boolean");
  }
  out = value.get<bool>();
}

void ReadString(const SaveJson& value, const Where& where, std::string& out) {
  if (!value.is_string()) {
    Refuse(where, "is not a string");
  }
  out = value.get<std::string>();
}

void ReadItemKind(const SaveJson& value, const Where& where, Items& out) {
  int kind = 0;
  // The range check comes first, so a huge number is refused instead of being cut down to some
  // valid kind. out is set only after both checks.
  ReadInt(value, where, kind);
  if (!engine::IsEnumValue<Items>(kind)) {
    Refuse(where, "is not an Items value");
  }
  out = static_cast<Items>(kind);
}

void RequireObject(const SaveJson& value, const Where& where) {
  if (!value.is_object()) {
    Refuse(where, "is not an object");
  }
}

void RequireArray(const SaveJson& value, const Where& where) {
  if (!value.is_array()) {
    Refuse(where, "is not an array");
  }
}

// Reads the member into out when the object has it; an absent member keeps out's value.
template <typename T, typename ReadValue>
void ReadMember(const SaveJson& object, const Where& where, std::string_view key, T& out,
                ReadValue read) {
  // Only absence keeps the old value. A member that is present but null still reaches read, which
  // refuses it as the wrong type.
  const auto found = object.find(key);
  if (found != object.end()) {
    // The temporary Where lives until read returns, which covers the deeper Where objects that
    // point back at it.
    read(*found, where.Member(key), out);
  }
}

// Each element starts from its type's default state.
template <typename T, typename ReadElement>
void ReadList(const SaveJson& value, const Where& where, std::vector<T>& out,
              ReadElement readElement) {
  RequireArray(value, where);
  // The list is built aside and then replaces out, so elements are never appended to old ones, and
  // an empty array gives an empty list.
  std::vector<T> list(value.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The index fits an int because Read has already limited the text to kMaxBytes.
    readElement(value[i], where.Element(static_cast<int>(i)), list[i]);
  }
  out = std::move(list);
}

void ReadIntList(const SaveJson& value, const Where& where, std::vector<int>& out) {
  ReadList(value, where, out, ReadInt);
}

// Fills the channels in place, so a missing one keeps what color holds. For a default car's
// MainClolor, {"r": 1} gives r 1, g 0.01, b 0 and a 1.
void ReadColor(const SaveJson& value, const Where& where, engine::Color& color) {
  RequireObject(value, where);
  ReadMember(value, where, "r", color.r, ReadFloat);
  ReadMember(value, where, "g", color.g, ReadFloat);
  ReadMember(value, where, "b", color.b, ReadFloat);
  ReadMember(value, where, "a", color.a, ReadFloat);
}

void ReadMode(const SaveJson& value, const Where& where, Modes_Data& mode) {
  RequireObject(value, where);
  ReadMember(value, where, "ModeName", mode.ModeName, ReadString);
  ReadMember(value, where, "TotalLevels", mode.TotalLevels, ReadInt);
  ReadMember(value, where, "unlockedLevels", mode.unlockedLevels, ReadInt);
  ReadMember(value, where, "locked", mode.locked, ReadBool);
}

void ReadItem(const SaveJson& value, const Where& where, InventoryItem& item) {
  RequireObject(value, where);
  ReadMember(value, where, "item", item.item, ReadItemKind);
  ReadMember(value, where, "Amount", item.Amount, ReadInt);
}

void ReadModeList(const SaveJson& value, const Where& where, std::vector<Modes_Data>& out) {
  ReadList(value, where, out, ReadMode);
}

void ReadItemList(const SaveJson& value, const Where& where, std::vector<InventoryItem>& out) {
  ReadList(value, where, out, ReadItem);
}

void ReadCar(const SaveJson& value, const Where& where, PlayerCarSettings& car) {
  RequireObject(value, where);
  ReadMember(value, where, "UnlockedWheels", car.UnlockedWheels, ReadIntList);
  ReadMember(value, where, "UnlockedTextures", car.UnlockedTextures, ReadIntList);
  ReadMember(value, where, "Wheels", car.Wheels, ReadInt);
  ReadMember(value, where, "Shiness", car.Shiness, ReadFloat);
  ReadMember(value, where, "MainClolor", car.MainClolor, ReadColor);
  ReadMember(value, where, "EmmisionClolor", car.EmmisionClolor, ReadColor);
}

void ReadCars(const SaveJson& value, const Where& where, CarSettingsArray& out) {
  RequireArray(value, where);
  // A car is known only by its position, so a shorter or longer array is refused instead of being
  // padded or cut.
  if (value.size() != out.size()) {
    Refuse(where,
           "has " + std::to_string(value.size()) + " entries, not " + std::to_string(out.size()));
  }
  // Starts from default cars, not from those in out: once the array is present, a member missing
  // from a car falls back to its default.
  CarSettingsArray cars{};
  for (std::size_t i = 0; i < cars.size(); ++i) {
    ReadCar(value[i], where.Element(static_cast<int>(i)), cars[i]);
  }
  out = std::move(cars);
}

void ReadHash(const SaveJson& value, const Where& where, std::optional<std::string>& out) {
  // emplace makes the optional hold a string even when the text is "", which keeps an empty hash
  // distinct from an absent one.
  ReadString(value, where, out.emplace());
}

// A save nests four levels deep; a document nested far deeper is no save, and is refused before
// the parser spends memory building it. Brackets inside strings do not count.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
  // Counts the containers open at this point. With maxDepth 2, "[[" passes and the third bracket
  // of "[[[" ends the scan at once.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so in "a\"[" the inner quote does not end the
      // string and the bracket stays uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if ((c == '[' || c == '{') && ++depth > maxDepth) {
      return true;
    } else if (c == ']' || c == '}') {
      // Opening and closing kinds are not matched up here; this pass only limits depth and leaves
      // the grammar to the parser.
      --depth;
    }
  }
  return false;
}

// The whole document is read into copies before any of it reaches the record, so a refusal
// halfway through changes nothing.
struct StagedRecord {
  // Plain values instead of the record's shared lists, so filling them is not visible to anyone
  // who holds those lists.
  std::vector<int> UnlockedPlayers;
  std::vector<Modes_Data> modesData;
  std::vector<InventoryItem> items;
  CarSettingsArray PlayerCarsettings;
  std::optional<std::string> hashOfSaveData;  // nullopt when the member is absent
};

void ReadRoot(const SaveJson& root, StagedRecord& staged) {
  // With no parent this is the root, and every other path hangs off it. Members are read in the
  // order below, so with several bad values the first in this order is reported.
  const Where where;
  RequireObject(root, where);
  ReadMember(root, where, "UnlockedPlayers", staged.UnlockedPlayers, ReadIntList);
  ReadMember(root, where, "modesData", staged.modesData, ReadModeList);
  ReadMember(root, where, "items", staged.items, ReadItemList);
  ReadMember(root, where, "PlayerCarsettings", staged.PlayerCarsettings, ReadCars);
  ReadMember(root, where, "hashOfSaveData", staged.hashOfSaveData, ReadHash);
}

}  // namespace

std::string SaveDataJson::Write(const SaveData& record) {
  std::string text;
  // Room for a shipped record and its digest, so neither writing nor stamping reallocates.
  text.reserve(8192);
  PrettyJsonWriter writer(text);
  writer.BeginObject();
  writer.Key("UnlockedPlayers");
  WriteIntList(writer, *record.UnlockedPlayers);
  writer.Key("modesData");
  WriteList(writer, *record.modesData, WriteMode);
  writer.Key("items");
  WriteList(writer, *record.items, WriteItem);
  writer.Key("PlayerCarsettings");
  WriteList(writer, *record.PlayerCarsettings, WriteCar);
  // Must stay the last member, and the closing below must stay as it is: StampDigest finds its
  // place by counting back from the end.
  writer.Key("hashOfSaveData");
  writer.String(record.hashOfSaveData);
  writer.EndObject();
  text += '\n';
  return text;
}

std::string SaveDataJson::StampDigest(std::string digestInput, std::string_view digest) {
  static_assert(kEmptyHashTail.ends_with(kAfterHashValue));
  // Lands between the two quotes of the empty hash, 4 characters before the end. The input must
  // come from a record with an empty hash; otherwise the digest would be joined onto the one
  // already there.
  digestInput.insert(digestInput.size() - kAfterHashValue.size(), digest);
  return digestInput;
}

SaveDataReadResult SaveDataJson::Read(std::string_view text, SaveData& record) {
  SaveDataReadResult result;
  // Both limits are checked on the raw text, before the copies and the parse cost anything.
  if (text.size() > kMaxBytes) {
    result.error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return result;
  }
  if (NestsDeeperThan(text, kMaxDepth)) {
    result.error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return result;
  }
  // Seeded with the record's present values, so a member absent from the text moves back unchanged
  // at the end.
  StagedRecord staged{*record.UnlockedPlayers, *record.modesData, *record.items,
                      *record.PlayerCarsettings, std::nullopt};
  // A number that overflows a 32-bit float (1e400) fails the parse too.
  std::string failure;
  const SaveJson root = engine::ParseJsonText<SaveJson>(text, failure);
  if (root.is_discarded()) {
    result.error = "not valid JSON " + failure;
    return result;
  }
  // The last step that can refuse the text. The record is touched only after it, and then all its
  // members are replaced together.
  try {
    ReadRoot(root, staged);
  } catch (const Malformed& malformed) {
    result.error = malformed.reason;
    return result;
  }
  *record.UnlockedPlayers = std::move(staged.UnlockedPlayers);
  *record.modesData = std::move(staged.modesData);
  *record.items = std::move(staged.items);
  *record.PlayerCarsettings = std::move(staged.PlayerCarsettings);
  // Without the member, fileHash stays empty and the record keeps the hash it had.
  if (staged.hashOfSaveData) {
    // Copied first, because the next line moves the string away.
    result.fileHash = *staged.hashOfSaveData;
    record.hashOfSaveData = std::move(*staged.hashOfSaveData);
  }
  return result;
}
