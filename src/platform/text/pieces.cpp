/*
 * Cuts text into views of the caller's buffer without copying, so the results last only as long as
 * that buffer.
 */
#include "platform/text/pieces.h"

namespace selvik {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    // For blank text the search gives npos, which `min` turns into the whole length. Below, npos +
    // 1 then wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(SPACE), text.size()));
    return text.substr(0, text.find_last_not_of(SPACE) + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        const auto end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        if (end == text.npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

}  // namespace selvik
