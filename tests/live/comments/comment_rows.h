#pragma once

#include <memory>
#include <optional>
#include <string>

#include "live/comments/live_comment_log_node_data.h"

namespace selvik {

/// A row of the comment log as the room delivers it; the sender's uuid is "uuid-" and the name.
inline std::shared_ptr<LiveCommentLogNodeData> CommentRow(LiveCommentLogNodeData::CommentType type, std::string name,
                                                          std::optional<std::string> text, int stampCode = 0,
                                                          int price = 0) {
    auto row = std::make_shared<LiveCommentLogNodeData>(stampCode, "uuid-" + name, name);
    row->CommentTypeProp = type;
    row->Comment = std::move(text);
    row->GiftPrice = price;
    return row;
}

}  // namespace selvik
