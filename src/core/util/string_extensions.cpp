#include "core/util/string_extensions.h"

#include <ranges>

#include "platform/text/unicode.h"

namespace selvik {

std::string StringExtensions::SnakeToUpperCamel(std::string_view text) {
    std::string joined;
    for (const auto piece : std::views::split(text, '_')) joined += FirstToUpper({piece.begin(), piece.end()});
    return joined;
}

std::string StringExtensions::FirstToUpper(std::string_view text) {
    // The result names folders of content, so it must not depend on the device's language.
    const auto first = Unicode::Utf16Prefix(text, 1);
    return Unicode::ToUpper(first).append(text.substr(first.size()));
}

bool StringExtensions::IncludedEmoji(std::string_view text) {
    return Unicode::GraphemeCount(text) < Unicode::Utf16Length(text);
}

}  // namespace selvik
