/*
 * Effects that read the shared beat counters: a colour and a height that jump up on chosen beats
 * and then decay frame by frame, and a random start for animations.
 */
#include "presentation/beat/beat_pulses.h"

#include "platform/math/random.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "presentation/beat/beat_per_minute.h"

namespace selvik::Tamber {

// With `_onFullBeat` 1 and `_onBeatD8` {0, 4}, it is due in full beats 1, 5, 9 and so on, first at
// eighth counts 8 and 12.
bool BeatPulse::IsDue() const {
    return BeatPerMinute::eighth.hasTicked && BeatPerMinute::full.count % 4 == _onFullBeat &&
           std::ranges::count(_onBeatD8, BeatPerMinute::eighth.count % 8) > 0;
}

void ColorOnBeat::OnStart() {
    colorPropertyID = PropertyIdOf(_colorProperty);
    meshRenderer = Target().GetComponent<MeshRenderer>();
    if (!meshRenderer) return;
    // Must come before the copy is taken, so that the copy is of `_material`.
    if (_material) meshRenderer->SetSharedMaterial(_material);
    materialInstance = meshRenderer->OwnMaterial();
    if (!materialInstance) return;
    materialInstance->isEmissive = true;
    restingColor = materialInstance->GetColor(colorPropertyID);
}

void ColorOnBeat::OnDisable() {
    MaterialPropertyUtil::ClearPropertyBlock(meshRenderer, block);
    // With the batcher on, the pulse has been painting the very material that was just put back.
    if (materialInstance) materialInstance->SetColor(colorPropertyID, restingColor);
}

void ColorOnBeat::OnUpdate() {
    // Decay comes before the check, so the frame of a pulse shows full strength. A factor of 0.9
    // then gives 0.9, 0.81 and so on, per frame and not per second.
    strength = strength > 0 ? strength * _fallbackFactor : 0;
    if (IsDue()) Colorize();
    MaterialPropertyUtil::GetPropertyBlock(meshRenderer, block);
    block.SetColor(colorPropertyID, _color * (strength * colorMultiplier));
    MaterialPropertyUtil::SetPropertyBlock(meshRenderer, block);
}

void GrowOnBeat::OnUpdate() {
    // From 2 with a factor of 0.5 and a `_shrinkSize` of 1, the height goes to 1 and stays there
    // until the next pulse.
    currentSize = currentSize > _shrinkSize ? currentSize * _shrinkFactor : _shrinkSize;
    if (IsDue()) Grow();
    Transform& pose = Target().transform;
    pose.SetLocalScale({pose.LocalScale().x, currentSize, pose.LocalScale().z});
}

void RandomizeStartOfAnimation::OnStart() {
    for (const auto& animator : _myAnimator) {
        if (!animator) continue;
        animator->SetFloat("CycleOffset", Random::Between(0.f, 1.f));
        animator->SetFloat("Speed", Random::Between(0.8f, 1.2f));
    }
}

}  // namespace selvik::Tamber
