/*
 * Runs two independent motions on one figure: a sine bob applied every frame, and a tween sequence
 * that swaps the fan. They meet in the property block, which holds the colour and the opacity. The
 * sequence changes only the `alpha` member and the colour inside the block; the next WriteAlpha,
 * called in every update, is what hands both to the renderer. OnEnable has to build the block
 * before a swap can start.
 */
#include "realtime/crowd/dummy_audience_animation.h"

#include <numbers>

#include "platform/base/clock.h"
#include "platform/math/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {
namespace {

const PropertyId MAIN_COLOR = PropertyIdOf("_MainColor");
const PropertyId EMISSION_COLOR = PropertyIdOf("_EmissionColor");
const PropertyId ALPHA = PropertyIdOf("_Alpha");

}  // namespace

void DummyAudienceAnimation::OnEnable() {
    // Enabling again keeps the block, the colour and the rest height. Reading the height a second
    // time in the middle of a bob would shift the whole motion upwards.
    if (propertyBlock) return;
    propertyBlock.emplace();
    MaterialPropertyUtil::GetPropertyBlock(rendererComponent, *propertyBlock);
    propertyBlock->SetFloat(ALPHA, 0);
    PickColor();
    defaultY = GetTransform().LocalPosition().y;
}

void DummyAudienceAnimation::PickColor() {
    if (colorTable.empty()) return;
    const Color color = colorTable[Random::Index(static_cast<int>(colorTable.size()))];
    propertyBlock->SetColor(MAIN_COLOR, color);
    propertyBlock->SetColor(EMISSION_COLOR, color);
}

void DummyAudienceAnimation::WriteAlpha() {
    propertyBlock->SetFloat(ALPHA, alpha);
    MaterialPropertyUtil::SetPropertyBlock(rendererComponent, *propertyBlock);
}

void DummyAudienceAnimation::OnUpdate() {
    elapsedTime += Clock::Delta();
    Vec3 position = GetTransform().LocalPosition();
    const float wave = std::sin(elapsedTime * 2 * std::numbers::pi_v<float> / Duration);
    // Maps the wave from -1..1 to 0..yAmplitude, so the figure never sinks below its rest height.
    // With a Duration of 1 and an amplitude of 0.2, it is 0.1 up at 0 s, 0.2 up at 0.25 s and at
    // rest at 0.75 s.
    position.y = defaultY + (wave + 1) * 0.5f * yAmplitude;
    GetTransform().SetLocalPosition(position);
    WriteAlpha();
}

void DummyAudienceAnimation::FadeOutAndIn() {
    if (!propertyBlock) return;
    WriteAlpha();
    auto& figure = Owner();
    const Vec3 start = GetTransform().Position();
    const Vec3 right = GetTransform().Right();
    const auto fade = [this](float to) {
        return Tweens::Property(
            *this, [](const DummyAudienceAnimation& self) { return self.alpha; },
            [](DummyAudienceAnimation& self, float value) { self.alpha = value; }, to, ANIMATION_DURATION);
    };
    // The swap takes 2.5 s: 1 s out to the left while fading, 0.5 s across to the right while
    // unseen, 1 s back to the start while appearing. The colour changes when the fade reaches 0,
    // so the change itself is not seen.
    Sequence(*this)
        .Append(Tweens::Position(figure, start - right * 0.5f, ANIMATION_DURATION))
        .Join(fade(0).OnComplete([this] { PickColor(); }))
        .Append(Tweens::Position(figure, start + right * 0.25f, APPEAR_INTERVAL))
        .Append(Tweens::Position(figure, start, ANIMATION_DURATION))
        .Join(fade(1));
}

}  // namespace selvik
