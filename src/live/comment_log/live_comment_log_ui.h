#pragma once

#include <memory>

#include "core/content/content_assets.h"
#include "core/visit/vr_type.h"
#include "live/comments/comment_use_cases.h"
#include "platform/scene/component.h"
#include "platform/ui/widgets/recycling_list.h"

namespace selvik {

/// The comment log of the in-game interface, oldest at the top. It has objects only for the rows in view. New rows
/// scroll it to the bottom in a headset; on the screen only while the user is at the bottom and not dragging.
class LiveCommentLogUI : public Component {
public:
    /// Below this share of the way from the bottom the log counts as at the bottom.
    static constexpr float THRESHOLD_NEAR_ZERO = 0.01f;

    /// Called by the in-game interface when it shows the interaction controls.
    void Init(VRType vrType);
    /// The same with the log and the stamps given.
    void Init(VRType vrType, std::shared_ptr<IGetCommentDataUseCase> useCase, std::shared_ptr<StampSetting> stamps);

    /// Reads the log again and follows it as the view type wants.
    void RefreshScroll();
    void ScrollToBottom(ScrollView::Timing timing = ScrollView::Timing::Now);
    bool IsScrollBottom() const;
    /// The rows have outgrown the view at least once.
    bool IsNeedScrolling() const { return isNeedScrolling; }

    RecyclingList* ListView() const { return loopListView.Get(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnGetItemByIndex(int index);
    void CheckOverflow();
    static Routine RefreshAtEndOfFrame(Ref<LiveCommentLogUI> log);

    Ref<RecyclingList> loopListView;
    std::shared_ptr<Template> nodeComment;
    std::shared_ptr<Template> nodeStamp;
    std::shared_ptr<Template> nodeGift;
    std::shared_ptr<IGetCommentDataUseCase> getCommentDataUseCase;
    std::shared_ptr<StampSetting> stampSetting;
    /// The log as last read; the store's own list.
    CommentLog* dataList = nullptr;
    VRType vrType = VRType::Swipe;
    bool initialized = false;
    bool isNeedScrolling = false;

    SELVIK_FIELDS(LiveCommentLogUI, Component, loopListView, nodeComment, nodeStamp, nodeGift)
};

}  // namespace selvik
