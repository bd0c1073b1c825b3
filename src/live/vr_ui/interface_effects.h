#pragma once

#include <memory>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/button.h"

// Small effects that both the headset and the flat interface use. Each works by itself once it has started.
namespace selvik {

/// A ring that grows and fades on every click of its button.
class LiveButtonClickAnimation : public Component {
public:
    static constexpr float ANIM_DURATION = 0.5f;
    static constexpr float SCALE_EFFECT_SIZE = 1.5f;

    Ref<Button> button;
    Ref<Image> clickedEffectImage;

private:
    void OnStart() override;
    void Play();

    Tween sequence;

    SELVIK_FIELDS(LiveButtonClickAnimation, Component, button, clickedEffectImage)
};

/// A flip-book: one sprite for each frame drawn.
class SpriteAnimation : public Component {
public:
    int CurrentIndex() const { return currentIndex; }

    /// Otherwise it stays on the last sprite.
    bool isLoop = false;
    std::vector<std::shared_ptr<Sprite>> sprites;
    Ref<Image> targetImage;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Show();

    int currentIndex = 0;
    /// The first sprite gets its own frame too.
    bool isFirstFrame = false;

    SELVIK_FIELDS(SpriteAnimation, Component, isLoop, sprites, targetImage)
};

/// Switches objects on a while after it starts.
class DelayAnimationStarter : public Component {
public:
    std::vector<Ref<SceneObject>> elements;
    float delayTime = 0;

private:
    void OnStart() override;
    Routine SwitchOnLater();

    SELVIK_FIELDS(DelayAnimationStarter, Component, elements, delayTime)
};

}  // namespace selvik
