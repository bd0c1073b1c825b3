/*
 * Plays single hearts and recycles them through a pool. Rent hands out an idle heart or builds
 * one, PlayEffect picks its sprite and clip and starts a routine, and that routine gives the heart
 * back through Return when the clip's time is over. The routine holds the pool only weakly, so a
 * heart in flight doesn't keep it alive.
 */
#include "live/hearts/floating_heart_effect.h"

#include <random>

#include "core/app/application_manager.h"
#include "platform/base/clock.h"
#include "platform/tasks/waits.h"

namespace selvik {
namespace {

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void FloatingHeartEffect::PlayEffect(HeartType heartType, std::weak_ptr<FloatingHeartEffectPool> pool,
                                     float delaySeconds) {
    if (heartImage) heartImage->SetSprite(heartType == HeartType::SendHeart ? sendHeartSprite : totalHeartSprite);
    std::string clip;
    if (!animationList.empty()) {
        // The upper bound is inclusive, and on an empty list size() - 1 would wrap round, hence
        // the check before it.
        std::uniform_int_distribution<std::size_t> pick(0, animationList.size() - 1);
        clip = animationList[pick(Random())];
    }
    isPlaying = true;
    // A heart that waits for its turn is not seen resting on its start.
    if (heartImage) heartImage->Owner().SetActive(delaySeconds <= 0);
    // The hearts of a closing view still finish their flight, so the routine belongs to the app rather than to them.
    ApplicationManager::Instance().StartRoutine(Play(Ref(*this), std::move(clip), std::move(pool), delaySeconds));
}

// Static, with its arguments by value: the routine can outlive the heart, so it reaches it only
// through the Ref and tests that again after waiting.
Routine FloatingHeartEffect::Play(Ref<FloatingHeartEffect> effect, std::string clip,
                                  std::weak_ptr<FloatingHeartEffectPool> pool, float delaySeconds) {
    if (delaySeconds > 0) {
        for (double waited = 0; waited < delaySeconds; waited += Clock::Delta()) co_await NextFrame();
    }
    if (!effect || effect->isDestroy) co_return;
    if (effect->heartImage) effect->heartImage->Owner().SetActive(true);
    if (effect->animationComponent) effect->animationComponent->Play(clip);
    const float length = effect->ClipLength(clip);
    // Time is added up frame by frame; a length of 0 skips the loop and returns the heart at once.
    for (double played = 0; played < length; played += Clock::Delta()) {
        co_await NextFrame();
        if (!effect || effect->isDestroy) co_return;
    }
    // Cleared before Return, so that an idle heart never counts as playing.
    effect->isPlaying = false;
    if (const auto owner = pool.lock()) owner->Return(*effect);
}

float FloatingHeartEffect::ClipLength(const std::string& state) const {
    if (!animationComponent || !animationComponent->Controller()) return 0;
    const auto* found = animationComponent->Controller()->FindState(state);
    if (!found) return 0;
    // A state without a clip lasts a second.
    const float length = found->clip ? found->clip->length : 1;
    // A 3 s clip at speed 1.5 takes 2 s; a speed of zero or less leaves the length unscaled.
    return found->speed > 0 ? length / found->speed : length;
}

FloatingHeartEffectPool::FloatingHeartEffectPool(std::shared_ptr<const Template> effectTemplate,
                                                 Ref<SceneObject> parent)
    : effectTemplate(std::move(effectTemplate)), parent(std::move(parent)) {}

FloatingHeartEffectPool::~FloatingHeartEffectPool() { Dispose(); }

FloatingHeartEffect* FloatingHeartEffectPool::Rent() {
    while (!idle.empty()) {
        const Ref<FloatingHeartEffect> effect = idle.back();
        idle.pop_back();
        // Idle hearts can be destroyed along with their parent, so dead entries are dropped until
        // a live one turns up.
        if (!effect || effect->IsBeingDestroyed()) continue;
        effect->Owner().SetActive(true);
        return effect.Get();
    }
    if (!parent || !effectTemplate) return nullptr;
    SceneObject& made = effectTemplate->Instantiate(parent.Get());
    made.transform.SetLocalPosition(Vec3(0));
    made.transform.SetLocalScale(Vec3(1));
    made.SetActive(true);
    ++createdCount;
    return &made.GetOrAddComponent<FloatingHeartEffect>();
}

// Call it once for each Rent: a heart listed twice would be handed to two callers.
void FloatingHeartEffectPool::Return(FloatingHeartEffect& effect) {
    effect.Owner().SetActive(false);
    idle.emplace_back(effect);
}

void FloatingHeartEffectPool::Dispose() {
    // The list is emptied before the loop, so a second call, such as the destructor's, finds
    // nothing left to destroy.
    for (const auto& effect : std::exchange(idle, {}))
        if (effect) effect->Owner().Destroy();
}

}  // namespace selvik
