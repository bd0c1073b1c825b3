// PLACEHOLDER: the owner of this file replaces it.
#include "live/comment_log/live_comment_log_ui.h"
namespace selvik {
void LiveCommentLogUI::Init(VRType) {}
}  // namespace selvik
