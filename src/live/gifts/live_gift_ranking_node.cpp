/*
 * Fills and moves the rows of the gift ranking and recycles them through a pool. A row has one
 * slide and one icon download at a time, and starting a new one ends the one before. Leaving the
 * ranking starts a slide whose completion publishes the row in a global message, and the ranking
 * answers by returning the row to the pool. The pool lists the rows it made and, separately, the
 * idle ones, so a row in use is found in the first list alone.
 */
#include "live/gifts/live_gift_ranking_node.h"

#include <algorithm>

#include "core/download/texture_downloader.h"
#include "platform/tween/tweens.h"
#include "service/session/user.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void LiveGiftRankingNode::OnCreate() {
    box = Owner().GetComponent<Box>();
    getCachedUserUseCase = ImplementsFactory::Create<IGetUserUseCase>();
    // The icon's download ends with the row.
    Subscription([this] { iconDownload.Dispose(); }).AddTo(*this);
}

void LiveGiftRankingNode::Init(const GiftRankingUserInfo& entry, int rank) {
    ranking = rank;
    userId = entry.UserId;
    Fill(entry);
}

void LiveGiftRankingNode::ChangeRank(int rank, Vec2 target) {
    ranking = rank;
    MoveTo(target);
}

void LiveGiftRankingNode::ChangeRankFromOut(const GiftRankingUserInfo& entry, int rank, Vec2 target, Vec2 outside) {
    // A reused row still stands where its last use stopped, so it is put outside before the slide
    // starts.
    PlaceAt(outside);
    Init(entry, rank);
    MoveTo(target);
}

void LiveGiftRankingNode::ChangeRankToOut(Vec2 outside) {
    ranking = OUT_OF_RANKING;
    MoveTo(outside);
    // The reference is tested on completion, since the row may be destroyed during the slide.
    move = move.OnComplete([self = Ref(this)] {
        if (self) ReturnMeToPoolMessage::Instance(self).PublishGlobal();
    });
}

void LiveGiftRankingNode::PlaceAt(Vec2 position) {
    move.Kill();
    box->SetOffset(position);
}

void LiveGiftRankingNode::Fill(const GiftRankingUserInfo& entry) {
    // Ends the previous user's download, whose late icon would otherwise appear on this user's
    // row. The default icon set below stays if the new download fails, because the error handler
    // changes nothing.
    iconDownload.Dispose();
    userIconRawImage->SetTexture(nullptr);
    userIconRawImage->Owner().SetActive(false);
    defaultUserIcon->SetActive(true);
    // An icon address comes from other fans, so it is fetched only as a bounded picture over the web.
    iconDownload = TextureDownloader::DownloadIcon(entry.IconUrl)
                       .Subscribe(
                           [this](const std::shared_ptr<Texture>& icon) {
                               userIconRawImage->SetTexture(icon);
                               userIconRawImage->Owner().SetActive(true);
                               defaultUserIcon->SetActive(false);
                           },
                           [](const std::exception_ptr&) {});
    Owner().SetActive(true);
    const auto& user = getCachedUserUseCase->Execute({}).Get();
    myIconMark->SetActive(user && user->SelvikId == entry.UserId);
}

void LiveGiftRankingNode::MoveTo(Vec2 target) {
    move.Kill();
    move = Tweens::Property(*box, &Box::Offset, &Box::SetOffset, target, MOVE_DURATION);
}

LiveGiftRankingNode& LiveGiftRankingNodePool::Rent() {
    // Rows destroyed while idle are popped before the test, so they are dropped for good.
    while (!idle.empty()) {
        const auto node = idle.back();
        idle.pop_back();
        if (!node) continue;
        node->Owner().SetActive(true);
        return *node;
    }
    auto& object = row->Instantiate(parent.Get());
    object.transform.SetLocalScale(Vec3(1));
    auto& node = *object.GetComponent<LiveGiftRankingNode>();
    node.PlaceAt(outside);
    object.SetActive(true);
    made.emplace_back(node);
    return node;
}

void LiveGiftRankingNodePool::Return(LiveGiftRankingNode& node) {
    const Ref<LiveGiftRankingNode> ref(node);
    // A second entry in the idle list would let Rent give the same row to two users.
    if (std::ranges::find(made, ref) == made.end() || std::ranges::find(idle, ref) != idle.end()) return;
    node.StopMoving();
    node.Owner().SetActive(false);
    idle.push_back(ref);
}

void LiveGiftRankingNodePool::Dispose() {
    for (const auto& node : idle)
        if (node && !node->Owner().IsBeingDestroyed()) node->Owner().Destroy();
    // Must run before the idle list is cleared, since it looks the rows up there. Rows in use stay
    // listed and can still be returned.
    std::erase_if(made, [this](const auto& node) { return !node || std::ranges::find(idle, node) != idle.end(); });
    idle.clear();
}

std::vector<Ref<LiveGiftRankingNode>> LiveGiftRankingNodePool::Rows() const {
    std::vector<Ref<LiveGiftRankingNode>> rows;
    std::ranges::copy_if(made, std::back_inserter(rows), [](const auto& node) { return static_cast<bool>(node); });
    return rows;
}

}  // namespace selvik
