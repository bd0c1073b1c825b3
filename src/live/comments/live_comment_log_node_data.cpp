/*
 * Fills a log row from a server comment or a stamp; absent comment fields become empty text or a
 * price of 0.
 */
#include "live/comments/live_comment_log_node_data.h"

namespace selvik {

// CommentTypeProp reads GiftPrice, so GiftPrice must stay declared before it in the struct.
LiveCommentLogNodeData::LiveCommentLogNodeData(const api::SelvikComment& comment)
    : Comment(comment.Body.value_or("")),
      UserUuid(comment.SelvikId.value_or("")),
      UserName(comment.Nickname.value_or("")),
      GiftPrice(comment.Price.value_or(0)),
      CommentTypeProp(GiftPrice > 0 ? CommentType::Gift : CommentType::Normal),
      IconUrl(comment.IconUrl.value_or("")) {}

LiveCommentLogNodeData::LiveCommentLogNodeData(int stampCode, std::string userUuid, std::string userName)
    : StampCode(stampCode),
      UserUuid(std::move(userUuid)),
      UserName(std::move(userName)),
      CommentTypeProp(CommentType::Stamp) {}

}  // namespace selvik
