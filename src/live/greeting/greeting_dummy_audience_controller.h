#pragma once

#include "platform/render/renderers/renderer.h"
#include "realtime/crowd/dummy_audience_animation.h"

namespace selvik {

/// The stand-in fan on stage, across from the performer, for the member whose turn it is.
class GreetingDummyAudienceController : public Component {
public:
    static constexpr char TEMPLATE_PATH[] = "Prefabs/Greeting/GreetingAudienceMob";
    /// In front of the performer's point, in metres.
    static constexpr float DISTANCE_FROM_PERFORMER = 0.5f;

    static inline Ref<GreetingDummyAudienceController> Instance;

    /// A copy of the figure at the scene root.
    static Ref<GreetingDummyAudienceController> Create();

    void Show();
    void Hide();
    /// Steps to the performer's first point, facing it, and swaps to the next fan.
    void FadeInOut();

private:
    void OnCreate() override;

    Ref<DummyAudienceAnimation> audienceAnimation;
    Ref<Renderer> rendererComponent;
};

}  // namespace selvik
