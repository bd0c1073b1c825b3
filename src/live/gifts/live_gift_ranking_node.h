#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/broker/broker_message.h"
#include "platform/scene/template.h"
#include "platform/tween/tween.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "service/events/live_event_repository.h"

namespace selvik {

class IGetUserUseCase;

/// One row of the gift ranking: a giver's round icon, with a mark when it is the user's own.
class LiveGiftRankingNode final : public Component {
public:
    static constexpr float MOVE_DURATION = 1;
    static constexpr int OUT_OF_RANKING = -1;

    /// A row that has slid out of the ranking.
    struct ReturnMeToPoolMessage : BrokerMessage<ReturnMeToPoolMessage, Ref<LiveGiftRankingNode>> {};

    const std::string& UserId() const { return userId; }
    /// 1 to 10, or `OUT_OF_RANKING`.
    int Ranking() const { return ranking; }

    void Init(const GiftRankingUserInfo& entry, int rank);
    /// Slides to its new place; icon and mark stay.
    void ChangeRank(int rank, Vec2 target);
    /// Starts far below, filled anew, and slides in.
    void ChangeRankFromOut(const GiftRankingUserInfo& entry, int rank, Vec2 target, Vec2 outside);
    /// Slides far below, and then asks to go back to the pool.
    void ChangeRankToOut(Vec2 outside);
    /// Where it stands now, from its anchor.
    Vec2 Position() const { return box->Offset(); }
    void PlaceAt(Vec2 position);
    /// Stops a slide where it is.
    void StopMoving() { move.Kill(); }

private:
    void OnCreate() override;
    void Fill(const GiftRankingUserInfo& entry);
    void MoveTo(Vec2 target);

    Ref<Image> userIconRawImage;
    /// Shown until the icon has come, or when it cannot.
    Ref<SceneObject> defaultUserIcon;
    Ref<SceneObject> myIconMark;

    Ref<Box> box;
    std::shared_ptr<IGetUserUseCase> getCachedUserUseCase;
    Subscription iconDownload;
    Tween move;
    std::string userId;
    int ranking = OUT_OF_RANKING;

    SELVIK_FIELDS(LiveGiftRankingNode, Component, userIconRawImage, defaultUserIcon, myIconMark)
};

/// Rows to reuse: renting takes an idle one or makes a new one, returning switches it off and keeps it.
class LiveGiftRankingNodePool {
public:
    LiveGiftRankingNodePool(std::shared_ptr<Template> row, Ref<SceneObject> parent, Vec2 outside)
        : row(std::move(row)), parent(std::move(parent)), outside(outside) {}

    /// Active.
    LiveGiftRankingNode& Rent();
    /// Only one of its own rows, and only once.
    void Return(LiveGiftRankingNode& node);
    /// Destroys the idle rows.
    void Dispose();

    /// Every row that it has made and that is still there.
    std::vector<Ref<LiveGiftRankingNode>> Rows() const;
    int IdleCount() const { return static_cast<int>(idle.size()); }

private:
    std::shared_ptr<Template> row;
    Ref<SceneObject> parent;
    Vec2 outside;
    std::vector<Ref<LiveGiftRankingNode>> made;
    std::vector<Ref<LiveGiftRankingNode>> idle;
};

}  // namespace selvik
