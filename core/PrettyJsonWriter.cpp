/*
 * Builds JSON by appending to the caller's string, tracking only the depth and whether the
 * innermost container is still empty. Key and Element put the comma and line break in front of an
 * entry, so a value call appends just its value and no comma is left dangling before a closing
 * bracket.
 */
#include "core/PrettyJsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

void PrettyJsonWriter::Key(std::string_view key) {
  NextEntry();
  out_ += '"';
  out_.append(key).append("\": ");
}

void PrettyJsonWriter::Int(int value) {
  // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char buffer[16];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
}

void PrettyJsonWriter::Float(float value) {
  if (std::isnan(value)) {
    value = 0.0f;
  } else if (std::isinf(value)) {
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  char buffer[32];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  // 1.0f comes out as "1" and gains ".0"; 0.5 and 1e+20 already hold a '.' or an 'e'.
  if (std::find_if(buffer, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    out_ += ".0";
  }
}

void PrettyJsonWriter::String(std::string_view value) {
  // Mode names and digests are plain ASCII: copy them instead of running the escaper.
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (plain) {
    out_ += '"';
    out_ += value;
    out_ += '"';
    return;
  }
  out_ += nlohmann::json(std::string(value))
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrettyJsonWriter::Open(char bracket) {
  out_ += bracket;
  ++depth_;
  empty_ = true;
}

void PrettyJsonWriter::Close(char bracket) {
  --depth_;
  if (!empty_) {
    NewLine();
  }
  out_ += bracket;
  // The container just closed is itself an entry of its parent, so the parent is not empty.
  empty_ = false;
}

void PrettyJsonWriter::NextEntry() {
  if (!empty_) {
    out_ += ',';
  }
  NewLine();
  empty_ = false;
}

// A save's text is mostly line starts, so the indent is appended in runs, not space by space.
void PrettyJsonWriter::NewLine() {
  static constexpr std::string_view kSpaces = "                                ";
  out_ += '\n';
  for (std::size_t spaces = static_cast<std::size_t>(depth_) * 4; spaces > 0;) {
    const std::size_t run = std::min(spaces, kSpaces.size());
    out_.append(kSpaces.data(), run);
    spaces -= run;
  }
}
