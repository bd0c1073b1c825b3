#pragma once

#include "presentation/avatar/face/eyelid_presenter.h"
#include "presentation/avatar/face/mouth_presenter.h"

namespace selvik {

/// The seconds that a performer leaves between two changes of expression.
constexpr double EXPRESSION_CHANGE_INTERVAL = 0.4;

/// Cross-fades the face from one expression to another and keeps it blinking, on frame time or under a timeline. No
/// change applies in its first five seconds. An index outside the list throws `std::out_of_range` and changes nothing.
class ExpressionPresenter : public Component {
public:
    /// From the room. It stands aside while a timeline drives the face.
    void ChangeExpression(int index);
    void ChangeAutoEyeBlink(bool shouldAutoEyeBlink);

    void SetTimelineEnabled();
    void SetTimelineDisabled();
    // Both times are the timeline's.
    void ChangeExpressionByTimeline(int index, std::optional<int> previousIndex, double startTime);
    void UpdateByTimeline(double time) { Step(time); }

    int CurrentIndex() const { return currentExpression; }
    /// Past its first five seconds, so that changes apply.
    bool IsInitialized() const { return initialized; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Change(int index, int previousIndex, double time);
    void Step(double time);

    Ref<BlendShapeChanger> blendShapeChanger;
    Ref<EyelidPresenter> eyelidPresenter;
    Ref<MouthPresenter> mouthPresenter;
    Ref<AvatarTextureChanger> avatarTextureChanger;
    Ref<ExpressionSetting> expressionSetting;

    int currentExpression = 0;
    int lastExpression = 0;
    double changedTime = -10;
    bool timelineEnabled = false;
    double startedTime = 0;
    bool initialized = false;
    /// Of the last request, whether or not it applied.
    int lastIndex = -1;
    double changeExpressionLastTime = 0;

    SELVIK_FIELDS(ExpressionPresenter, Component, blendShapeChanger, eyelidPresenter, mouthPresenter,
                  avatarTextureChanger, expressionSetting)
};

}  // namespace selvik
