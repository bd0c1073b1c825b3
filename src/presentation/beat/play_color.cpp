/*
 * Keys only set a lamp's `keyState`; the update that runs each frame advances that state and
 * paints a blend of `colorA` and `colorB`, weighted by `strength`. Attack raises `strength` from 0
 * towards the target colour, and release lowers it again with the default colour as the other end.
 * Lamps at rest are painted too, so a colour written to them from elsewhere lasts only until the
 * next update. The stepper chooses which lamps a counted key starts, and disabling goes through
 * `Restore`.
 */
#include "presentation/beat/play_color.h"

#include "platform/base/clock.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace selvik::Tamber {

void PlayColor::OnStart() {
    colorPropertyId = PropertyIdOf(_colorProperty);
    for (const auto& target : _target)
        if (target && (colorType != ColorType::Mesh || lamps.empty())) AddLamp(*target);
    if (lamps.empty()) return SetEnabled(false);
    // A key may have come while its object was inactive.
    stepper.Restart(envelope.counting.countType, static_cast<int>(lamps.size()));
}

void PlayColor::AddLamp(const SceneObject& target) {
    // The lamp is added before its parts are looked up, so a target that lacks them still takes a
    // turn in the stepper's count.
    Lamp& lamp = lamps.emplace_back();
    if (colorType == ColorType::VolumeLight) lamp.beam = target.GetComponent<LightBeam>();
    if (colorType == ColorType::Mesh || colorType == ColorType::MeshLight)
        lamp.renderer = target.GetComponent<MeshRenderer>();
    if (!lamp.renderer) return;
    lamp.material = colorType == ColorType::Mesh ? lamp.renderer->SharedMaterial() : lamp.renderer->OwnMaterial();
    if (!lamp.material) return;
    lamp.material->isEmissive = true;
    // Must be read before the first paint, because `Restore` puts this colour back.
    lamp.cachedColor = lamp.colorA = lamp.material->GetColor(colorPropertyId);
}

void PlayColor::KeyDown(bool isFirstTime, const Envelope& parameters) {
    const int count = static_cast<int>(lamps.size());
    if (isFirstTime) {
        envelope = parameters;
        stepper.Restart(envelope.counting.countType, count);
    }
    const auto start = [](Lamp& lamp, bool interrupts) {
        // Unless the hit interrupts, a lamp in mid-attack is left to finish. In any other state it
        // starts over.
        if (interrupts || lamp.keyState != KeyState::Attack) lamp.keyState = KeyState::AttackStart;
    };
    // `Mesh` has one lamp at most, so there is nothing to step through.
    if (!envelope.counting.useBeatCount || colorType == ColorType::Mesh || colorType == ColorType::None) {
        for (auto& lamp : lamps) start(lamp, false);
    } else {
        for (const int index : stepper.Step(envelope.counting, count))
            start(lamps[index], envelope.counting.PicksSeveral());
    }
}

void PlayColor::KeyUp() {
    for (auto& lamp : lamps) lamp.keyState = KeyState::ReleaseStart;
}

void PlayColor::Restore() {
    for (auto& lamp : lamps) {
        if (!lamp.material) continue;
        if (colorType == ColorType::MeshLight) MaterialPropertyUtil::ClearPropertyBlock(lamp.renderer, lamp.block);
        // With the batcher on, a `MeshLight` has been painting this very material too.
        lamp.material->SetColor(colorPropertyId, lamp.cachedColor);
        // With both ends equal, the blend gives the cached colour whatever `strength` still holds.
        lamp.colorA = lamp.colorB = lamp.cachedColor;
        lamp.keyState = KeyState::None;
    }
}

void PlayColor::OnUpdate() {
    for (auto& lamp : lamps) {
        Advance(lamp);
        Paint(lamp, Lerp(lamp.colorA, lamp.colorB, lamp.strength));
    }
}

void PlayColor::Advance(Lamp& lamp) const {
    const float delta = Clock::Delta();
    switch (lamp.keyState) {
        case KeyState::None:
            break;
        case KeyState::AttackStart:
            // Starting from the colour on show, with `strength` at 0, lets a key that comes during
            // a release carry on without a jump.
            lamp.colorA = CurrentColor(lamp);
            lamp.colorB = envelope.targetColor;
            lamp.strength = 0;
            lamp.keyState = KeyState::Attack;
            break;
        case KeyState::Attack:
            // A frame of 0.02 s in an attack of 0.1 s adds 0.2. A time of 0 or less goes straight
            // to 1 and avoids the division.
            lamp.strength = envelope.attackTime > 0 ? lamp.strength + delta / envelope.attackTime : 1;
            if (lamp.strength > 1 || envelope.attackTime <= 0) lamp.keyState = KeyState::Sustain;
            break;
        case KeyState::Sustain:
            if (envelope.sustainTime <= 0) break;
            lamp.timer += delta;
            if (lamp.timer <= envelope.sustainTime) break;
            lamp.timer = 0;
            lamp.keyState = KeyState::ReleaseStart;
            break;
        case KeyState::ReleaseStart:
            // At a `strength` of 1 the blend shows `colorB` alone, so `colorA` can be swapped here
            // unseen.
            lamp.colorA = envelope.defaultColor;
            lamp.keyState = KeyState::Release;
            break;
        case KeyState::Release:
            // Clamped at 0, so that the exact comparison below is met.
            lamp.strength = envelope.releaseTime > 0 ? std::max(lamp.strength - delta / envelope.releaseTime, 0.f) : 0;
            if (lamp.strength == 0) lamp.keyState = KeyState::None;
            break;
    }
}

Color PlayColor::CurrentColor(Lamp& lamp) const {
    if (lamp.beam) return lamp.beam->color;
    if (colorType == ColorType::Mesh && lamp.material) return lamp.material->GetColor(colorPropertyId);
    MaterialPropertyUtil::GetPropertyBlock(lamp.renderer, lamp.block);
    return lamp.block.GetColor(colorPropertyId);
}

void PlayColor::Paint(Lamp& lamp, Color color) const {
    if (lamp.beam) lamp.beam->color = color;
    if (!lamp.renderer || !lamp.material) return;
    if (colorType == ColorType::Mesh) {
        lamp.material->SetColor(colorPropertyId, color);
    } else {
        // Fetching the block first keeps the renderer's other overridden properties when it is set
        // again.
        MaterialPropertyUtil::GetPropertyBlock(lamp.renderer, lamp.block);
        lamp.block.SetColor(colorPropertyId, color);
        MaterialPropertyUtil::SetPropertyBlock(lamp.renderer, lamp.block);
    }
    // Alpha is forced to 1 so that it does not count: with the flag set, (0, 0, 0, 0.3) switches
    // the object off.
    lamp.renderer->Owner().SetActive(!_stopTheProcessIfRgbIszero || color.WithAlpha(1) != Color::Black());
}

}  // namespace selvik::Tamber
