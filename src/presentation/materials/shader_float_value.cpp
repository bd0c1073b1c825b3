/*
 * Tweens one float on a renderer's own material, setting up its state at the first use. Steps go
 * through the property wrapper, and when a tween completes its target is written into the
 * material, which is where the next tween reads its start.
 */
#include "presentation/materials/shader_float_value.h"

#include "core/log/live_debug.h"
#include "platform/tween/tweens.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

struct ShaderFloatValue::State {
    PropertyId propertyId = 0;
    float defaultFloatValue = 0;
    MaterialPropertyWrapper block;
};

void ShaderFloatValue::ChangeValue() {
    if (Initialize()) TweenTo(floatValue);
}

void ShaderFloatValue::ResetValue() {
    if (Initialize()) TweenTo(state->defaultFloatValue);
}

bool ShaderFloatValue::Initialize() {
    const auto material = renderer ? renderer->OwnMaterial(materialIndex) : nullptr;
    if (!material) {
        LiveDebug::LogError("There is no material " + std::to_string(materialIndex) + " to set " + propertyName +
                            " on");
        return false;
    }
    // Runs once, before the first tween has written anything, so that a later reset does not take
    // a tweened value for the default.
    if (!state) {
        state = std::make_shared<State>();
        state->propertyId = PropertyIdOf(propertyName);
        state->defaultFloatValue = material->GetFloat(state->propertyId);
    }
    return true;
}

void ShaderFloatValue::TweenTo(float target) {
    // Captures copies and not `this`, since a tween may outlast this object; the shared state
    // keeps the wrapper alive until then.
    const auto step = [state = state, renderer = renderer, slot = materialIndex](float value) {
        state->block.SetFloat(state->propertyId, value);
        MaterialPropertyUtil::SetPropertyBlock(renderer, state->block, slot);
    };
    const auto keep = [id = state->propertyId, renderer = renderer, slot = materialIndex, target] {
        if (const auto material = renderer->OwnMaterial(slot)) material->SetFloat(id, target);
    };
    const float start = renderer->OwnMaterial(materialIndex)->GetFloat(state->propertyId);
    Tweens::Value(*renderer, start, target, duration, step).WithEase(Ease::Linear).OnComplete(keep);
}

}  // namespace selvik
