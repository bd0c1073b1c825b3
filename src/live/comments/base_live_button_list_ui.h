#pragma once

#include "platform/base/subscription.h"
#include "platform/scene/component.h"
#include "platform/streams/observable_value.h"
#include "platform/ui/box.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/scroll_view.h"

namespace selvik {

/// Makes `button` of a strip take no taps during every cool time, for as long as `into` holds.
void FollowCoolTime(Ref<Button> button, CompositeDisposable& into);
/// The asset of the lists' `pathFormat`, for the event with that content code: "stampsetting0012".
std::string LiveUIAssetPath(const char* pathFormat, int contentCode);

/// A strip of send buttons under the comment bar. It blocks its taps during the cool time that any send starts, and
/// while the room's operator locks the interaction interface.
class BaseLiveButtonListUI : public Component {
public:
    /// Called by the comment bar's `Init`.
    virtual void Init();

    /// The operator's lock: true while the room disables the interaction interface.
    void UpdateDisableState(bool disableInteractionUi);
    /// Middle-left and at the start when the buttons overflow the strip, else centred.
    void ApplyAlignment();
    /// Blocks every comment input, and unblocks it after `COOL_TIME_DURATION` unless the operator locks it.
    void EnterCoolTime();

    bool ShouldBlockInput() const { return shouldBlockInput.Get(); }
    Anchor Alignment() const { return contentLayoutGroup->Alignment(); }

    static constexpr double COOL_TIME_DURATION = 3.0;

protected:
    void OnDestroy() override;
    /// Applies the alignment after the next frame, when the buttons have their widths.
    void ApplyAlignmentNextFrame();

    /// The buttons' parent.
    Ref<Box> scrollContentParentTransform;
    Ref<Row> contentLayoutGroup;
    Ref<Box> viewPortRectTransform;
    Ref<Box> contentRectTransform;
    Ref<ScrollView> scrollRect;

    CompositeDisposable disposables;
    ObservableValue<bool> shouldBlockInput{false};
    bool shouldBlockInputByOperator = false;
    Subscription coolTimeDisposable;

    SELVIK_FIELDS(BaseLiveButtonListUI, Component, scrollContentParentTransform, contentLayoutGroup,
                  viewPortRectTransform, contentRectTransform, scrollRect)
};

}  // namespace selvik
