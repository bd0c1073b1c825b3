// PLACEHOLDER: the owner of this file replaces it.
#include "live/comments/live_comment_log_node_data.h"
namespace selvik {
LiveCommentLogNodeData::LiveCommentLogNodeData(const api::SelvikComment&) {}
LiveCommentLogNodeData::LiveCommentLogNodeData(int stampCode, std::string userUuid, std::string userName)
    : StampCode(stampCode), UserUuid(std::move(userUuid)), UserName(std::move(userName)) {}
}  // namespace selvik
