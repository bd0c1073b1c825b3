#include "live/comments/text_util.h"

#include "platform/text/unicode.h"

namespace selvik {

char16_t TextUtil::ValidateChar(char16_t unit) {
    // The field sees UTF-16 units, so an emoji outside the basic plane comes as two halves and becomes two squares.
    using Unicode::Category;
    switch (Unicode::CategoryOf(unit)) {
        case Category::Mn:
        case Category::Cs:
        case Category::So:
            return u'\u25A1';
        default:
            return unit;
    }
}

}  // namespace selvik
