/*
 * Turns beat ticks into key presses for colour, transform and sound players. `OnEnable` picks the
 * mode: on the beat, a frame that a pattern marks presses the kinds in use, while off the beat the
 * transforms alone are pressed, once. `Bind` can replace the player lists by name beforehand or in
 * between.
 */
#include "presentation/beat/sequencer.h"

#include "platform/base/log.h"
#include "presentation/beat/beat_per_minute.h"

namespace selvik::Tamber {
namespace {

bool IsHit(const std::vector<bool>& pattern, Beat beat) {
    // The empty test must precede the modulo, which would divide by zero. With four entries, count
    // 6 reads entry 2.
    return beat.hasTicked && !pattern.empty() && pattern[beat.count % pattern.size()];
}

/// False when there are no names.
template <class Player>
bool Resolve(std::vector<Ref<Player>>& players, const std::vector<std::string>& names,
             std::span<Player* const> candidates, const SceneObject& asker) {
    if (names.empty()) return false;
    players.clear();
    for (const auto& name : names) {
        const auto found =
            std::ranges::find_if(candidates, [&](const Player* player) { return player->Owner().Name() == name; });
        if (found == candidates.end()) Log::Warning(asker.Name() + " " + name + "が見つかりません");
        // A name that is not found keeps its place as null, which is why the loops over players
        // test each one.
        players.emplace_back(found == candidates.end() ? nullptr : *found);
    }
    return true;
}

}  // namespace

void Sequencer::Bind(std::span<PlayColor* const> playColors, std::span<PlayTransform* const> playTransforms) {
    if (Resolve(playColor, playColorReferences, playColors, Owner())) isFirstColor = true;
    // New players have not had the settings yet, so the next key must count as a first one.
    if (Resolve(_playTransform, playTransformReferences, playTransforms, Owner())) isFirstMove = true;
}

void Sequencer::OnEnable() {
    myState = useBeat ? MyState::OnBeat : MyState::OffBeat;
    isFirstColor = isFirstMove = true;
}

void Sequencer::OnUpdate() {
    if (myState == MyState::OffBeat) {
        KickTransforms();
        myState = MyState::None;
    }
    if (myState != MyState::OnBeat) return;
    // When both patterns hit in the same frame, the players still get a single key.
    if (!IsHit(_onBeatD4, BeatPerMinute::quarter) && !IsHit(_onBeatD8, BeatPerMinute::eighth)) return;
    FlashColors();
    KickTransforms();
    if (_useSound && playSounds) playSounds->KeyDown(volume);
}

void Sequencer::FlashColors() {
    if (!_useColor) return;
    // Filled by position, so this must follow the member order of `Envelope` and `Counting`.
    const PlayColor::Envelope envelope{
        {_useBeatCount, _countType, _amountToBeCounted}, _colorA, _colorB, _attackTime, _sustainTime, _releaseTime};
    for (const auto& player : playColor)
        if (player) player->KeyDown(isFirstColor, envelope);
    // Cleared after the loop, so that the whole list gets the envelope. It stays set while
    // `_useColor` is off.
    isFirstColor = false;
}

void Sequencer::KickTransforms() {
    if (!_useTransform) return;
    // Kept, since a copy of the curve on every beat would allocate.
    if (isFirstMove)
        move = {{_useBeatCount_Trs, _countType_Trs, _amountToBeCounted_Trs},
                _lerpCurve,
                _usePos,
                moveSpace == MoveSpace::Global,
                _startPos,
                _endPos,
                _useScale,
                _startScale,
                _endScale};
    // The length is worked out anew for each key and so follows the tempo: beats of 0.5 s with a
    // `_loopCount` of 2 give 1 s.
    for (const auto& player : _playTransform)
        if (player) player->KeyDown(isFirstMove, move, BeatPerMinute::oneBeatTime * _loopCount);
    isFirstMove = false;
}

}  // namespace selvik::Tamber
