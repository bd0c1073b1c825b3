// PLACEHOLDER: the owner of this file replaces it.
#include "live/comments/text_util.h"
namespace selvik {
char16_t TextUtil::ValidateChar(char16_t unit) { return unit; }
}  // namespace selvik
