/*
 * Plays three independent interface effects: a ring on click, a flip-book and a delayed switch-on.
 * The ring is a tween sequence that clicks restart, the flip-book advances its index once per
 * update, and the delay waits inside a routine before it activates its objects.
 */
#include "live/vr_ui/interface_effects.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void LiveButtonClickAnimation::OnStart() {
    if (auto* effect = clickedEffectImage.Get()) {
        effect->SetAlpha(0);
        effect->SetEnabled(false);
    }
    if (auto* target = button.Get()) target->Clicks().Subscribe([this] { Play(); }).AddTo(*this);
}

void LiveButtonClickAnimation::Play() {
    auto* effect = clickedEffectImage.Get();
    if (!effect) return;
    // A click during the ring starts it over.
    sequence.Kill();
    effect->SetEnabled(true);
    // A sequence cut short leaves the ring partly grown and faded, so both values are put back
    // before the new one starts.
    effect->SetAlpha(1);
    effect->Owner().transform.SetLocalScale(Vec3(1));
    // The callback runs half a second later, when the image may be gone, so it holds a Ref and
    // tests it.
    const Ref<Image> ring = effect;
    sequence = Sequence(*this)
                   .Append(Tweens::Scale(effect->Owner(), SCALE_EFFECT_SIZE, ANIM_DURATION))
                   .Join(Tweens::Alpha(*effect, 0, ANIM_DURATION))
                   .OnComplete([ring] {
                       if (auto* done = ring.Get()) done->SetEnabled(false);
                   });
}

void SpriteAnimation::OnStart() {
    currentIndex = 0;
    isFirstFrame = true;
    Show();
}

void SpriteAnimation::OnUpdate() {
    if (sprites.empty()) return;
    // The first update only clears the flag. With three sprites, the first three updates leave 0,
    // 1 and 2 showing; the fourth goes to 0 when looping and otherwise stays at 2.
    if (std::exchange(isFirstFrame, false)) return;
    const int last = static_cast<int>(sprites.size()) - 1;
    if (currentIndex < last) {
        ++currentIndex;
    } else if (isLoop) {
        currentIndex = 0;
    } else {
        return;
    }
    Show();
}

void SpriteAnimation::Show() {
    if (sprites.empty()) return;
    if (auto* image = targetImage.Get()) image->SetSprite(sprites[static_cast<std::size_t>(currentIndex)]);
}

void DelayAnimationStarter::OnStart() { StartRoutine(SwitchOnLater()); }

Routine DelayAnimationStarter::SwitchOnLater() {
    co_await Seconds(delayTime);
    for (const auto& element : elements)
        if (auto* object = element.Get()) object->SetActive(true);
}

}  // namespace selvik
