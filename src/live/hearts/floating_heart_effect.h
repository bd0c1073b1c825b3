#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"

namespace selvik {

class FloatingHeartEffectPool;

/// One heart that rises and fades, from the heart button or from the total counter, and goes back to its pool.
class FloatingHeartEffect : public Component {
public:
    enum class HeartType { SendHeart, TotalHeart };

    /// Plays one of the clips at random after `delaySeconds`, then returns itself to `pool`.
    void PlayEffect(HeartType heartType, std::weak_ptr<FloatingHeartEffectPool> pool, float delaySeconds);

    bool IsPlaying() const { return isPlaying; }

private:
    static Routine Play(Ref<FloatingHeartEffect> effect, std::string clip, std::weak_ptr<FloatingHeartEffectPool> pool,
                        float delaySeconds);
    float ClipLength(const std::string& state) const;
    void OnDestroy() override { isDestroy = true; }

    /// Plays the clips by the names of its states.
    Ref<Animator> animationComponent;
    std::vector<std::string> animationList;
    Ref<Image> heartImage;
    std::shared_ptr<Sprite> sendHeartSprite;
    std::shared_ptr<Sprite> totalHeartSprite;
    bool isDestroy = false;
    bool isPlaying = false;

    SELVIK_FIELDS(FloatingHeartEffect, Component, animationComponent, animationList, heartImage, sendHeartSprite,
                  totalHeartSprite)
};

/// Idle hearts wait here, so that a burst of hearts makes no objects once the pool is warm.
class FloatingHeartEffectPool : public std::enable_shared_from_this<FloatingHeartEffectPool> {
public:
    FloatingHeartEffectPool(std::shared_ptr<const Template> effectTemplate, Ref<SceneObject> parent);
    ~FloatingHeartEffectPool();
    FloatingHeartEffectPool(const FloatingHeartEffectPool&) = delete;
    FloatingHeartEffectPool& operator=(const FloatingHeartEffectPool&) = delete;

    /// An idle one, active again, or a new one under the parent. None once the parent is gone.
    FloatingHeartEffect* Rent();
    void Return(FloatingHeartEffect& effect);
    /// Destroys the idle ones; those still playing go when their parent does.
    void Dispose();

    /// How many it has made.
    int CreatedCount() const { return createdCount; }
    int IdleCount() const { return static_cast<int>(idle.size()); }

private:
    std::shared_ptr<const Template> effectTemplate;
    Ref<SceneObject> parent;
    std::vector<Ref<FloatingHeartEffect>> idle;
    int createdCount = 0;
};

}  // namespace selvik
