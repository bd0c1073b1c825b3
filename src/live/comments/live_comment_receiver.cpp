// PLACEHOLDER: the owner of this file replaces it.
#include "live/comments/live_comment_receiver.h"
namespace selvik {
Ref<LiveCommentReceiver> LiveCommentReceiver::Create() { return {}; }
}  // namespace selvik
