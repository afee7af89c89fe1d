#include "platform/engine/JsonText.h"

namespace engine {
namespace {

// nlohmann's messages read "[json.exception.KIND.ID] WHAT", a syntax error's WHAT being "parse
// error at line L, column C: REASON". The text the parser stopped at follows "; last read: '"
// (syntax errors) or " parsing '" (a number that overflows); what comes before is the library's.
std::string ReasonOf(const nlohmann::json::exception& error) {
  std::string_view what = error.what();
  if (const std::size_t kind = what.find("] "); kind != std::string_view::npos) {
    what.remove_prefix(kind + 2);
  }
  if (what.starts_with("parse error")) {
    if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) {
      what.remove_prefix(colon + 2);
    }
  }
  for (const std::string_view quote : {"; last read: '", " parsing '"}) {
    what = what.substr(0, what.find(quote));
  }
  return std::string(what);
}

}  // namespace

std::string DescribeJsonFailure(std::size_t offset, const nlohmann::json::exception& error) {
  return "at byte " + std::to_string(offset) + ": " + ReasonOf(error);
}

}  // namespace engine
