/*
 * Shows the stored comments through a list that asks for its rows by index. Messages about sent
 * and received comments lead to `RefreshScroll`, which reads the store again, gives the list its
 * new length and decides by view type whether to follow the newest row. `Init` must supply the use
 * case before a refresh does anything. The list then calls `OnGetItemByIndex`, which picks the row
 * template by the entry's kind.
 */
#include "live/comment_log/live_comment_log_ui.h"

#include <stdexcept>

#include "live/comment_log/live_comment_log_nodes.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_stamp_list_ui.h"
#include "platform/tasks/waits.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void LiveCommentLogUI::OnCreate() {
    LiveCommentInputUI::OnSendComment::ReceiveGlobal([this] { RefreshScroll(); }).AddTo(*this);
    LiveCommentInputUI::OnReceiveComment::ReceiveGlobal([this] { RefreshScroll(); }).AddTo(*this);
    // The store has dropped its first entry: the rows in view keep showing the entries they show.
    CommentCacheData::OnOverWriteOldestData::ReceiveGlobal([this] {
        // The store has already added the new entry by now. The list loses one row here, and the
        // refresh that follows the sending gives it the store's length again.
        if (loopListView && loopListView->Count() > 0) loopListView->RemoveFirst();
    }).AddTo(*this);
    if (loopListView) loopListView->Scrolls().Subscribe([this] { CheckOverflow(); }).AddTo(*this);
}

void LiveCommentLogUI::Init(VRType type) {
    Init(type, ImplementsFactory::Create<IGetCommentDataUseCase>(), LiveStampListUI::LoadStampSetting());
}

void LiveCommentLogUI::Init(VRType type, std::shared_ptr<IGetCommentDataUseCase> useCase,
                            std::shared_ptr<StampSetting> stamps) {
    vrType = type;
    getCommentDataUseCase = std::move(useCase);
    dataList = &getCommentDataUseCase->Execute({});
    stampSetting = std::move(stamps);
    if (loopListView) {
        // The filler is set before the reload that gives the list its rows.
        loopListView->SetFiller([this](int index) { OnGetItemByIndex(index); });
        loopListView->Reload(static_cast<int>(dataList->size()));
    }
    RefreshScroll();
    ScrollToBottom();
    initialized = true;
}

void LiveCommentLogUI::OnEnable() {
    // A log that is switched off skips its refreshes, so it catches up when it comes back. Before
    // `Init` there is nothing to read.
    if (initialized) StartRoutine(RefreshAtEndOfFrame(Ref(*this)));
}

Routine LiveCommentLogUI::RefreshAtEndOfFrame(Ref<LiveCommentLogUI> log) {
    co_await NextFrame();
    // The log may be destroyed during the wait, so it is reached only through the tested
    // reference.
    if (log) log->RefreshScroll();
}

void LiveCommentLogUI::RefreshScroll() {
    if (!Owner().IsActive() || !getCommentDataUseCase || !loopListView) return;
    // Asked before the new rows lengthen the list, which moves its bottom away.
    const bool wasAtBottom = IsScrollBottom();
    dataList = &getCommentDataUseCase->Execute({});
    // Comments come many in a frame at a busy show, and the list is laid out once for all of them.
    constexpr auto timing = ScrollView::Timing::AtLayout;
    loopListView->SetCount(static_cast<int>(dataList->size()), timing);
    switch (vrType) {
        case VRType::BothEye:
        case VRType::SingleEye:
            ScrollToBottom(timing);
            break;
        case VRType::Swipe:
            // A user who has scrolled up to read, or is dragging, keeps their place.
            if (!loopListView->IsDragging() && wasAtBottom) ScrollToBottom(timing);
            break;
        default:
            throw std::out_of_range("LiveCommentLogUI: unknown view type");
    }
}

void LiveCommentLogUI::ScrollToBottom(ScrollView::Timing timing) {
    // An empty log would otherwise ask for row -1.
    if (!dataList || !loopListView || dataList->empty()) return;
    loopListView->JumpToRow(static_cast<int>(dataList->size()) - 1, 1, timing);
}

bool LiveCommentLogUI::IsScrollBottom() const {
    // The list counts from its top, where its position is 0.
    return loopListView && 1 - loopListView->NormalizedPosition() < THRESHOLD_NEAR_ZERO;
}

void LiveCommentLogUI::CheckOverflow() {
    // Once true, the flag stays true, so the jump below happens only at the first overflow.
    if (isNeedScrolling || !loopListView) return;
    isNeedScrolling = loopListView->CanScroll();
    if (isNeedScrolling) ScrollToBottom();
}

void LiveCommentLogUI::OnGetItemByIndex(int index) {
    if (!getCommentDataUseCase) return;
    auto& list = getCommentDataUseCase->Execute({});
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    auto& data = *list[index];
    switch (data.CommentTypeProp) {
        case LiveCommentLogNodeData::CommentType::Stamp: {
            std::shared_ptr<Sprite> sprite;
            // With three sprites, codes 0 to 2 have a picture. Any other code, such as the -1 of a
            // reply without one, gives a row with a null sprite.
            if (stampSetting && data.StampCode >= 0 && data.StampCode < static_cast<int>(stampSetting->sprites.size()))
                sprite = stampSetting->sprites[data.StampCode];
            loopListView->TakeRow<LiveCommentLogNodeStamp>(nodeStamp).SetStampData(std::move(sprite), data);
            break;
        }
        case LiveCommentLogNodeData::CommentType::Gift:
            loopListView->TakeRow<LiveCommentLogNodeGift>(nodeGift).SetCommentData(data);
            break;
        case LiveCommentLogNodeData::CommentType::Normal:
            loopListView->TakeRow<LiveCommentLogNodeComment>(nodeComment).SetCommentData(data);
            break;
        default:
            throw std::invalid_argument("LiveCommentLogUI: unknown kind of row");
    }
}

}  // namespace selvik
