#pragma once

#include "platform/animation/animator.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik::Tamber {

/// Something that pulses in one beat of every bar of four.
class BeatPulse : public Component {
public:
    /// Its own object, unless it is given.
    Ref<SceneObject> _target;
    /// The beat, 0 to 3.
    int _onFullBeat = 0;
    /// The eighths of that beat, 0 to 7.
    std::vector<int> _onBeatD8;

protected:
    bool IsDue() const;
    SceneObject& Target() const { return _target ? *_target : Owner(); }

    SELVIK_FIELDS(BeatPulse, Component, _target, _onFullBeat, _onBeatD8)
};

class ColorOnBeat : public BeatPulse {
public:
    void Colorize() { strength = 1; }

    /// The target gets a copy.
    std::shared_ptr<Material> _material;
    Color _color;
    std::string _colorProperty;
    /// The share of the pulse that is left after a frame.
    float _fallbackFactor = 0;
    float colorMultiplier = 1;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    Ref<Renderer> meshRenderer;
    std::shared_ptr<Material> materialInstance;
    Color restingColor;
    MaterialPropertyWrapper block;
    PropertyId colorPropertyID = 0;
    float strength = 0;

    SELVIK_FIELDS(ColorOnBeat, BeatPulse, _material, _color, _colorProperty, _fallbackFactor, colorMultiplier)
};

/// Pulses its target's height.
class GrowOnBeat : public BeatPulse {
public:
    void Grow() { currentSize = _growSize; }

    float _growSize = 0;
    float _shrinkSize = 0;
    float _shrinkFactor = 0;

private:
    void OnStart() override { currentSize = _shrinkSize; }
    void OnUpdate() override;

    float currentSize = 0;

    SELVIK_FIELDS(GrowOnBeat, BeatPulse, _growSize, _shrinkSize, _shrinkFactor)
};

/// Keeps like animations from running in step.
class RandomizeStartOfAnimation : public Component {
public:
    std::vector<Ref<Animator>> _myAnimator;

private:
    void OnStart() override;

    SELVIK_FIELDS(RandomizeStartOfAnimation, Component, _myAnimator)
};

}  // namespace selvik::Tamber
