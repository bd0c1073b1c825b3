#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "api/models/interaction.h"
#include "core/broker/broker_message.h"
#include "core/singletons/live_scene_singleton.h"

namespace selvik {

/// One row of the comment log.
struct LiveCommentLogNodeData {
    enum class CommentType { Normal, Gift, Stamp };

    /// A Gift row when the comment carries a price above 0, else a Normal row.
    explicit LiveCommentLogNodeData(const api::SelvikComment& comment);
    LiveCommentLogNodeData(int stampCode, std::string userUuid, std::string userName);

    /// None on stamp rows.
    std::optional<std::string> Comment;
    /// The index of the stamp's sprite; 0 on other rows.
    int StampCode = 0;
    std::string UserUuid;
    std::string UserName;
    int GiftPrice = 0;
    CommentType CommentTypeProp = CommentType::Normal;
    std::string IconUrl;
    /// The measured height of the comment's text in the log; 0 until the log measures it.
    float TextHeightCache = 0;
};

/// The comment log of the running event scene, oldest first.
struct CommentCacheData : LiveSceneSingletonData {
    static constexpr std::size_t COMMENT_LIST_INITIAL_SIZE = 1024;
    static constexpr std::size_t COMMENT_LIST_MAX = 1000;

    /// Published when an append drops the oldest row.
    struct OnOverWriteOldestData : BrokerMessage<OnOverWriteOldestData> {};

    std::deque<std::shared_ptr<LiveCommentLogNodeData>> list;
};

class CommentCache final : public LiveSceneSingletonBase<CommentCacheData> {};

}  // namespace selvik
