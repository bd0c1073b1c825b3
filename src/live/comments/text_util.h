#pragma once

namespace selvik::TextUtil {

/// The filter of the comment fields: a combining mark, either half of a surrogate pair or an other symbol becomes
/// U+25A1; any other character stays.
char16_t ValidateChar(char16_t unit);

}  // namespace selvik::TextUtil
