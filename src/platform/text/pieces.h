#pragma once

#include <string_view>
#include <vector>

namespace selvik {

/// Without the ASCII white space at either end.
std::string_view Trim(std::string_view text);
/// Empty pieces keep their place, so there is always at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace selvik
