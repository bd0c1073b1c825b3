#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "live/comments/comment_use_cases.h"
#include "live/hearts/heart_count_cache.h"
#include "platform/room/zrk_behaviour.h"
#include "service/session/user.h"

namespace selvik {

/// Receives what the room relays of the audience's sends: comments, gift comments, stamps, the gift ranking and the
/// heart total.
class LiveCommentReceiver : public ZrkBehaviour {
public:
    /// The identity of its template, under which the room addresses it.
    static constexpr std::uint32_t CUSTOM_ID = 1010;

    /// From "Prefabs/InGameUI/LiveCommentReceiver", at the scene root.
    static Ref<LiveCommentReceiver> Create();

    // Remote calls, by these names and parameter kinds.
    void ReceiveComment(const std::string& body, const std::string& nickname, const std::string& user_Uuid);
    void ReceiveGiftComment(const std::string& body, std::int32_t price, const std::string& nickname,
                            const std::string& icon_url, const std::string& user_Uuid);
    void ReceiveStamp(std::int32_t stamp_code, const std::string& nickname, const std::string& user_Uuid);
    void ReceiveGiftCommentRanking(const std::vector<std::string>& icon_urls, const std::vector<std::string>& uuids);
    void ReceiveHeart(std::int32_t total);

private:
    void OnCreate() override;
    /// The sender's own row entered the log from the reply.
    bool IsOwn(const std::string& userUuid) const;
    void AppendComment(const std::string& body, int price, const std::string& nickname, const std::string& iconUrl,
                       const std::string& userUuid);

    std::shared_ptr<IAddCommentDataUseCase> addCommentDataUseCase;
    std::shared_ptr<IAddStampDataUseCase> addStampDataUseCase;
    std::shared_ptr<IGetUserUseCase> getUserUseCase;
    std::shared_ptr<ISaveTotalHeartCountUseCase> saveTotalHeartCountUseCase;
};

}  // namespace selvik
