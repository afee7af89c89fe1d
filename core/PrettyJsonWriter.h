// Streams JSON text in the layout of nlohmann's dump(4): one member or element per line, four
// spaces per level, "[]" and "{}" for empty containers. Used by the save file's writer, which
// must produce its text far faster than building a JSON tree and dumping it.
// The caller keeps the calls well nested; the writer does not check them.
#pragma once

#include <string>
#include <string_view>

class PrettyJsonWriter {
 public:
  explicit PrettyJsonWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // Starts the next member of the open object; its value follows. key is written as it is, so
  // it must need no escaping (the record's field names do not).
  void Key(std::string_view key);
  // Starts the next element of the open array; its value follows.
  void Element() { NextEntry(); }

  void Int(int value);
  // The shortest digits that read back through strtof to the same float, with ".0" added to
  // whole numbers so a float still looks like one. JSON has no NaN or infinity: a NaN is
  // written as 0 and an infinity as the largest float of its sign, so the text stays loadable.
  void Float(float value);
  void Bool(bool value) { out_ += value ? "true" : "false"; }
  // Escaped as nlohmann escapes; bytes that are not UTF-8 become U+FFFD, so the text stays
  // valid JSON whatever the string holds.
  void String(std::string_view value);

 private:
  void Open(char bracket);
  void Close(char bracket);
  void NextEntry();
  void NewLine();  // a line break and the indent of the current depth

  std::string& out_;
  int depth_ = 0;
  bool empty_ = true;  // the innermost open object or array has no entry yet
};
