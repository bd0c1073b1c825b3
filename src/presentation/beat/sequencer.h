#pragma once

#include "presentation/beat/beat_sounds.h"
#include "presentation/beat/play_color.h"
#include "presentation/beat/play_transform.h"

namespace selvik::Tamber {

enum class MoveSpace { Local, Global };
SELVIK_ENUM(MoveSpace, Local, Global)

/// Fires its players on the ticks that its patterns mark. A player's first key after a start, an enabling or a binding
/// carries the sequencer's settings; later ones only trigger it.
class Sequencer : public Component {
public:
    /// Looks up, by their objects' names, the players that it refers to. A list without references stays as it is.
    void Bind(std::span<PlayColor* const> playColors, std::span<PlayTransform* const> playTransforms);

    /// Otherwise it plays its move once, when it is enabled.
    bool useBeat = true;
    // One entry for each quarter, or eighth, of a beat. They repeat.
    std::vector<bool> _onBeatD4;
    std::vector<bool> _onBeatD8;

    bool _useColor = false;
    std::vector<Ref<PlayColor>> playColor;
    std::vector<std::string> playColorReferences;
    bool _useBeatCount = false;
    CountType _countType = CountType::Normal;
    int _amountToBeCounted = 1;
    /// At rest.
    Color _colorA{1, 0, 0};
    /// At the peak.
    Color _colorB = Color::Black();
    float _attackTime = 0.05f;
    float _sustainTime = 0.01f;
    float _releaseTime = 0.3f;

    bool _useTransform = false;
    std::vector<Ref<PlayTransform>> _playTransform;
    std::vector<std::string> playTransformReferences;
    bool _useBeatCount_Trs = false;
    CountType _countType_Trs = CountType::Normal;
    int _amountToBeCounted_Trs = 1;
    /// A move's length in beats.
    float _loopCount = 1;
    Curve _lerpCurve = Curve::EaseInOut();
    bool _usePos = false;
    MoveSpace moveSpace = MoveSpace::Local;
    Vec3 _startPos{0};
    Vec3 _endPos{0};
    bool _useScale = false;
    Vec3 _startScale{0};
    Vec3 _endScale{0};

    bool _useSound = false;
    Ref<PlaySounds> playSounds;
    float volume = 1;

private:
    enum class MyState { None, OnBeat, OffBeat };

    void OnEnable() override;
    void OnUpdate() override;
    void FlashColors();
    void KickTransforms();

    MyState myState = MyState::None;
    bool isFirstColor = true;
    bool isFirstMove = true;
    PlayTransform::Move move;

    SELVIK_FIELDS(Sequencer, Component, useBeat, _onBeatD4, _onBeatD8, _useColor, playColor, playColorReferences,
                  _useBeatCount, _countType, _amountToBeCounted, _colorA, _colorB, _attackTime, _sustainTime,
                  _releaseTime, _useTransform, _playTransform, playTransformReferences, _useBeatCount_Trs,
                  _countType_Trs, _amountToBeCounted_Trs, _loopCount, _lerpCurve, _usePos, moveSpace, _startPos,
                  _endPos, _useScale, _startScale, _endScale, _useSound, playSounds, volume)
};

}  // namespace selvik::Tamber
