#pragma once

#include "platform/scene/scene_object.h"
#include "platform/tasks/routine.h"
#include "platform/ui/label.h"

namespace selvik {

/// The countdown of the board's waiting content: the live's title and the time left until it starts. It refreshes the
/// visit's event status while it is shown, and goes when the live starts.
class InformationInLiveCountDown : public Component {
public:
    static constexpr double POLLING_INTERVAL = 60;

    /// "hh:mm:ss" of what is left of the day part; whole days are not shown.
    static std::string FormatRemainTime(std::chrono::seconds remain);

    bool IsInitialized() const { return isInitialized; }

    Ref<Label> liveTitle;
    Ref<Label> remainTimeText;
    Ref<SceneObject> backgroundObject;
    /// Destroyed when the live starts.
    Ref<SceneObject> rootObject;
    Ref<SceneObject> viewRoot;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Routine Poll();
    void UpdateView();

    bool isInitialized = false;
    RoutineHandle polling;

    SELVIK_FIELDS(InformationInLiveCountDown, Component, liveTitle, remainTimeText, backgroundObject, rootObject,
                  viewRoot)
};

}  // namespace selvik
