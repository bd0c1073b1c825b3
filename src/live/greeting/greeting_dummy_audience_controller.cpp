#include "live/greeting/greeting_dummy_audience_controller.h"

#include "core/master/venue_records.h"
#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace selvik {

Ref<GreetingDummyAudienceController> GreetingDummyAudienceController::Create() {
    auto& figure = ResourcesUtil::RequireTemplate(TEMPLATE_PATH)->Instantiate();
    figure.transform.SetLocalScale(Vec3(1));
    return &figure.AddComponent<GreetingDummyAudienceController>();
}

void GreetingDummyAudienceController::OnCreate() {
    Instance = this;
    audienceAnimation = Owner().GetComponentInChildren<DummyAudienceAnimation>(Inactive::Include);
    rendererComponent = Owner().GetComponentInChildren<Renderer>(Inactive::Include);
}

void GreetingDummyAudienceController::Show() {
    if (rendererComponent) rendererComponent->SetEnabled(true);
}

void GreetingDummyAudienceController::Hide() {
    if (rendererComponent) rendererComponent->SetEnabled(false);
}

void GreetingDummyAudienceController::FadeInOut() {
    const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
    // Without a scene or a performer's point there is nowhere to stand, so the fan keeps its place
    // and no fade starts.
    if (!option || !option->CurrentScene || option->CurrentScene->AvatarPoints().empty()) return;
    const auto& point = *option->CurrentScene->AvatarPoints().front();
    auto& transform = GetTransform();
    // The offset turns with the point: for an unturned point at the origin the fan stands at 0.5
    // along FORWARD. The half turn about UP below makes it look back at the performer.
    transform.SetPosition(point.Position + point.Rotation * FORWARD * DISTANCE_FROM_PERFORMER);
    transform.SetRotation(point.Rotation * AngleAxis(180, UP));
    if (audienceAnimation) audienceAnimation->FadeOutAndIn();
}

}  // namespace selvik
