// PLACEHOLDER: the owner of this file replaces it.
#include "live/comments/live_comment_input_ui.h"
namespace selvik {
void LiveCommentInputUI::Init() {}
}  // namespace selvik
