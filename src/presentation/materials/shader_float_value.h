#pragma once

#include "platform/render/renderers/renderer.h"

namespace selvik {

/// One number of one material, which can be tweened to an authored value and back. A tween never stops another.
class ShaderFloatValue {
public:
    // Without the renderer or its slot, both log an error and change nothing.
    void ChangeValue();
    /// To the value that the material had at the first use.
    void ResetValue();

    Ref<Renderer> renderer;
    int materialIndex = 0;
    std::string propertyName;
    float floatValue = 0;
    float duration = 0;

private:
    struct State;

    bool Initialize();
    void TweenTo(float target);

    /// Shared with the tweens, which last as long as the renderer.
    std::shared_ptr<State> state;

    SELVIK_DATA(ShaderFloatValue, renderer, materialIndex, propertyName, floatValue, duration)
};

}  // namespace selvik
