#pragma once

#include <memory>
#include <vector>

#include "core/broker/broker_message.h"
#include "live/gifts/live_gift_ranking_node.h"
#include "platform/scene/component.h"
#include "service/events/live_event_repository.h"

namespace selvik {

class IGetGiftRankingUseCase;
class ISaveGiftRankingUseCase;

/// The icons of the ten top givers, in rank order, sliding to their places on every new ranking.
class LiveGiftRanking : public Component {
public:
    static constexpr int VISIBLE_NODES = 10;
    static constexpr int OUT_OF_RANKING = LiveGiftRankingNode::OUT_OF_RANKING;
    /// Far below what is seen.
    static constexpr Vec2 POSITION_OUT_OF_RANK{0, -2000};
    static constexpr float RANKING_NODES_SPACING = 10;

    /// A new ranking from the room, rank 1 first.
    struct OnReceiveGiftRanking : BrokerMessage<OnReceiveGiftRanking, std::vector<GiftRankingUserInfo>> {};

    /// Called by the in-game interface when it shows the interaction controls.
    void Init();

    /// The rows of the shown ranking, rank 1 first.
    const std::vector<Ref<LiveGiftRankingNode>>& Nodes() const { return nodes; }
    const LiveGiftRankingNodePool* Pool() const { return nodePool.get(); }
    Vec2 PositionOf(int rank);

private:
    void OnDestroy() override;
    void Refresh(const std::vector<GiftRankingUserInfo>& ranking);
    void DisposePool();
    LiveGiftRankingNode* FindNode(const std::string& userId) const;

    Ref<SceneObject> rankingRootRectTransform;
    std::shared_ptr<Template> rankingNode;
    Ref<Box> rankingNodeHeightRectTransform;
    Ref<Box> rankingNodeStartPosRectTransform;

    std::shared_ptr<IGetGiftRankingUseCase> getGiftRankingUseCase;
    std::shared_ptr<ISaveGiftRankingUseCase> saveGiftRankingUseCase;
    std::vector<Ref<LiveGiftRankingNode>> nodes;
    CompositeDisposable subscriptions;
    std::vector<GiftRankingUserInfo> lastUserInfoList;
    std::unique_ptr<LiveGiftRankingNodePool> nodePool;

    SELVIK_FIELDS(LiveGiftRanking, Component, rankingRootRectTransform, rankingNode, rankingNodeHeightRectTransform,
                  rankingNodeStartPosRectTransform)
};

}  // namespace selvik
