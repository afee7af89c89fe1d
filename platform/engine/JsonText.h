// Parsing JSON text read from a file the game does not control. A failure is told by its byte
// offset and the parser's reason, never with the text itself: a damaged or forged file may hold
// anything, and a log line must not repeat it. Nothing throws.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// "at byte N: REASON", REASON in the parser's own words without the text it stopped at.
std::string DescribeJsonFailure(std::size_t offset, const nlohmann::json::exception& error);

// nlohmann's document builder that also keeps where and why the parse failed, which its parse()
// only reports in an exception whose message quotes the text.
template <typename Json>
class JsonFailureRecorder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  JsonFailureRecorder(Json& root, std::string& failure)
      : nlohmann::detail::json_sax_dom_parser<Json>(root, false), failure_(failure) {}

  template <typename Exception>
  bool parse_error(std::size_t offset, const std::string& lastToken, const Exception& error) {
    failure_ = DescribeJsonFailure(offset, error);
    return nlohmann::detail::json_sax_dom_parser<Json>::parse_error(offset, lastToken, error);
  }

 private:
  std::string& failure_;
};

// The document of text, or a discarded value with failure set to "at byte N: REASON". The whole
// text must be one document, as nlohmann's parse() requires.
template <typename Json = nlohmann::json>
Json ParseJsonText(std::string_view text, std::string& failure) {
  Json root;
  JsonFailureRecorder<Json> recorder(root, failure);
  if (!Json::sax_parse(text.begin(), text.end(), &recorder)) {
    return Json(Json::value_t::discarded);
  }
  return root;
}

}  // namespace engine
