/*
 * Shows the first ten distinct givers as rows and slides those rows whenever a ranking message
 * arrives. Init builds the pool and subscribes before it places the stored ranking without a
 * slide. Each message then goes through Refresh, which compares it with the last shown list, keeps
 * the rows of users who stay, rents rows for newcomers and sends the others out. A row that leaves
 * comes back to the pool later through its own message, once its slide is complete. The row list
 * and the user list describe the same ranking and are replaced together.
 */
#include "live/gifts/live_gift_ranking.h"

#include <algorithm>
#include <set>

#include "live/gifts/gift_repositories.h"
#include "service/wiring/implements_factory.h"

namespace selvik {
namespace {

/// The first ten givers. A user listed twice keeps the first place, since a row stands for one user.
std::vector<GiftRankingUserInfo> TakeShown(const std::vector<GiftRankingUserInfo>& ranking) {
    std::vector<GiftRankingUserInfo> shown;
    std::set<std::string> seen;
    for (const auto& entry : ranking) {
        if (std::ssize(shown) == LiveGiftRanking::VISIBLE_NODES) break;
        // The insert reports false for an id that was seen before: of A, B, A, C the list keeps A,
        // B, C, so C gets rank 3.
        if (seen.insert(entry.UserId).second) shown.push_back(entry);
    }
    return shown;
}

bool Lists(const std::vector<GiftRankingUserInfo>& ranking, const std::string& userId) {
    return std::ranges::any_of(ranking, [&](const auto& entry) { return entry.UserId == userId; });
}

}  // namespace

void LiveGiftRanking::Init() {
    // On a second call the old handlers go first; otherwise each ranking would be handled twice.
    subscriptions.Dispose();
    DisposePool();
    getGiftRankingUseCase = ImplementsFactory::Create<IGetGiftRankingUseCase>();
    saveGiftRankingUseCase = ImplementsFactory::Create<ISaveGiftRankingUseCase>();
    nodePool = std::make_unique<LiveGiftRankingNodePool>(rankingNode, rankingRootRectTransform, POSITION_OUT_OF_RANK);

    OnReceiveGiftRanking::ReceiveGlobal([this](const OnReceiveGiftRanking& message) {
        Refresh(message.param1);
    }).AddTo(subscriptions);
    LiveGiftRankingNode::ReturnMeToPoolMessage::ReceiveGlobal([this](const auto& message) {
        // The message is global, so the row may belong to another pool; Return ignores such a row.
        if (message.param1 && nodePool) nodePool->Return(*message.param1);
    }).AddTo(subscriptions);

    const auto stored = getGiftRankingUseCase->Execute({});
    if (!stored || stored->empty()) return;
    lastUserInfoList = TakeShown(*stored);
    for (int index = 0; index < std::ssize(lastUserInfoList); ++index) {
        auto& node = nodePool->Rent();
        node.Init(lastUserInfoList[index], index + 1);
        node.PlaceAt(PositionOf(index + 1));
        nodes.emplace_back(node);
    }
}

void LiveGiftRanking::OnDestroy() {
    subscriptions.Dispose();
    if (nodePool) nodePool->Dispose();
}

// Offsets go down from the start position: with a row height of 90 and the spacing of 10, rank 3
// lies 200 below rank 1.
Vec2 LiveGiftRanking::PositionOf(int rank) {
    if (rank == OUT_OF_RANKING) return POSITION_OUT_OF_RANK;
    const float rowHeight = rankingNodeHeightRectTransform->PreferredHeight(0);
    const float top = rankingNodeStartPosRectTransform->Offset().y;
    return {0, top - (rowHeight + RANKING_NODES_SPACING) * static_cast<float>(rank - 1)};
}

void LiveGiftRanking::Refresh(const std::vector<GiftRankingUserInfo>& ranking) {
    const auto shown = TakeShown(ranking);
    std::vector<Ref<LiveGiftRankingNode>> ranked;
    for (int index = 0; index < std::ssize(shown); ++index) {
        const int rank = index + 1;
        const auto& entry = shown[index];
        auto* node = Lists(lastUserInfoList, entry.UserId) ? FindNode(entry.UserId) : nullptr;
        if (node) {
            node->ChangeRank(rank, PositionOf(rank));
        } else {
            node = &nodePool->Rent();
            node->ChangeRankFromOut(entry, rank, PositionOf(rank), POSITION_OUT_OF_RANK);
        }
        ranked.emplace_back(*node);
    }
    // The rows of those who dropped out are among the ones shown until now.
    for (const auto& entry : lastUserInfoList) {
        if (Lists(shown, entry.UserId)) continue;
        if (auto* node = FindNode(entry.UserId)) node->ChangeRankToOut(POSITION_OUT_OF_RANK);
    }
    // Replaced only now, because FindNode needs the previous rows in both loops above. A row on
    // its way out is no longer listed, so its user gets another row on coming back during the
    // slide.
    nodes = std::move(ranked);
    lastUserInfoList = shown;
    saveGiftRankingUseCase->Execute(shown);
}

void LiveGiftRanking::DisposePool() {
    if (!nodePool) return;
    // A second set-up starts from the stored ranking, so nothing of the first may stay on screen.
    for (const auto& node : nodePool->Rows()) nodePool->Return(*node);
    // Destroys idle rows only, which is why every row was returned first.
    nodePool->Dispose();
    nodePool.reset();
    nodes.clear();
    lastUserInfoList.clear();
}

LiveGiftRankingNode* LiveGiftRanking::FindNode(const std::string& userId) const {
    const auto found = std::ranges::find_if(nodes, [&](const auto& node) { return node && node->UserId() == userId; });
    return found == nodes.end() ? nullptr : found->Get();
}

}  // namespace selvik
