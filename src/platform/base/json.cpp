/*
 * Screens a text for NUL bytes and nesting before the parser sees it, then turns the parser's own
 * exceptions into `JsonError`.
 */
#include "platform/base/json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace selvik {
namespace {

// Counts brackets in one pass without recursion. It does not check that they match, which is left
// to the parser.
bool IsTooDeep(std::string_view text) {
    std::ptrdiff_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\') ++i;
        } else if (c == '[' || c == '{') {
            // The 64th level passes and the 65th is refused.
            if (++depth > MAX_JSON_DEPTH) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text) {
    // The parser would stop at one and take the document before it for the whole.
    if (text.find('\0') != text.npos) throw JsonError("JSON holds a NUL byte");
    if (IsTooDeep(text)) throw JsonError(fmt::format("JSON is nested deeper than {} levels", MAX_JSON_DEPTH));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // Passes on the position alone, because the parser's message can quote the text.
        throw JsonError(fmt::format("Invalid JSON at byte {}", error.byte));
    } catch (const nlohmann::json::out_of_range&) {
        throw JsonError("A JSON number is out of range");
    }
}

}  // namespace selvik
