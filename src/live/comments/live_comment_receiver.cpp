#include "live/comments/live_comment_receiver.h"

#include <limits>
#include <unordered_set>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/gifts/live_gift_ranking.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

Ref<LiveCommentReceiver> LiveCommentReceiver::Create() {
    auto& made = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/InGameUI/LiveCommentReceiver"));
    return Ref(made.GetComponent<LiveCommentReceiver>());
}

void LiveCommentReceiver::OnCreate() {
    addCommentDataUseCase = ImplementsFactory::Create<IAddCommentDataUseCase>();
    addStampDataUseCase = ImplementsFactory::Create<IAddStampDataUseCase>();
    getUserUseCase = ImplementsFactory::Create<IGetUserUseCase>();
    saveTotalHeartCountUseCase = ImplementsFactory::Create<ISaveTotalHeartCountUseCase>();
}

bool LiveCommentReceiver::IsOwn(const std::string& userUuid) const {
    const auto user = getUserUseCase->Execute({}).Get();
    return user && user->SelvikId == userUuid;
}

void LiveCommentReceiver::AppendComment(const std::string& body, int price, const std::string& nickname,
                                        const std::string& iconUrl, const std::string& userUuid) {
    if (IsOwn(userUuid)) return;
    api::SelvikComment comment;
    comment.Body = body;
    comment.Nickname = nickname;
    comment.IconUrl = iconUrl;
    comment.Price = price;
    comment.SelvikId = userUuid;
    LiveCommentInputUI::OnReceiveComment::Instance(addCommentDataUseCase->Execute(std::move(comment))).PublishGlobal();
}

void LiveCommentReceiver::ReceiveComment(const std::string& body, const std::string& nickname,
                                         const std::string& user_Uuid) {
    AppendComment(body, 0, nickname, "", user_Uuid);
}

void LiveCommentReceiver::ReceiveGiftComment(const std::string& body, std::int32_t price, const std::string& nickname,
                                             const std::string& icon_url, const std::string& user_Uuid) {
    AppendComment(body, price, nickname, icon_url, user_Uuid);
}

void LiveCommentReceiver::ReceiveStamp(std::int32_t stamp_code, const std::string& nickname,
                                       const std::string& user_Uuid) {
    if (IsOwn(user_Uuid)) return;
    LiveCommentInputUI::OnReceiveComment::Instance(addStampDataUseCase->Execute({stamp_code, user_Uuid, nickname}))
        .PublishGlobal();
}

void LiveCommentReceiver::ReceiveGiftCommentRanking(const std::vector<std::string>& icon_urls,
                                                    const std::vector<std::string>& uuids) {
    // The view finds its rows by user id, so a giver listed twice keeps the higher place only. A list without an id
    // for an icon ends where the ids end.
    std::vector<GiftRankingUserInfo> ranking;
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < std::min(icon_urls.size(), uuids.size()); ++i) {
        if (seen.insert(uuids[i]).second) ranking.push_back({icon_urls[i], uuids[i]});
    }
    LiveGiftRanking::OnReceiveGiftRanking::Instance(std::move(ranking)).PublishGlobal();
}

void LiveCommentReceiver::ReceiveHeart(std::int32_t total) {
    // Without the heart store, which failed to be made and said so, the total has nowhere to go.
    if (!saveTotalHeartCountUseCase) return;
    // The room's sum runs past the largest int on a long live, and then arrives negative.
    saveTotalHeartCountUseCase->Execute(total < 0 ? std::numeric_limits<std::int32_t>::max() : total);
}

}  // namespace selvik
