// Building web addresses from parts that must not change their shape.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so the
// value can only ever be one query value.
std::string PercentEncode(std::string_view value);

}  // namespace engine
