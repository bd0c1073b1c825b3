/*
 * Shows and hides an avatar's renderers and, separately, its shadows of three kinds: real-time,
 * per foot and blob.
 */
#include "presentation/avatar/shadows/avatar_status_presenter.h"

#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "presentation/avatar/shadows/meta_ball_shadow.h"
#include "presentation/avatar/shadows/shadow.h"

namespace selvik {

void AvatarStatusPresenter::SetAvatarVisible(bool isVisible) {
    if (HasMeshRenderer()) SetRendrersVisible<MeshRenderer>(isVisible);
    SetRendrersVisible<SkinnedMeshRenderer>(isVisible);
}

void AvatarStatusPresenter::SetShadowVisible(bool isVisible) {
    if (UseRealtimeShadow())
        for (auto* renderer : Model().GetComponentsInChildren<Renderer>(Inactive::Include))
            renderer->castsShadows = isVisible;
    // Inactive objects must be included: hiding deactivates the shadow's object, and a search of
    // active ones would never find it again to show it.
    for (auto* shadow : Model().GetComponentsInChildren<Shadow>(Inactive::Include))
        shadow->Owner().SetActive(isVisible);
    // Searched from this component's own object, even if `model` is another.
    for (auto* blob : Owner().GetComponentsInChildren<MetaBallShadow>(Inactive::Include)) blob->SetVisible(isVisible);
}

}  // namespace selvik
