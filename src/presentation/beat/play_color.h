#pragma once

#include "platform/render/renderers/light_beam.h"
#include "presentation/beat/target_stepper.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik::Tamber {

/// `Mesh` colours the shared material of its first target, and so all that use it; `MeshLight` each target alone;
/// `VolumeLight` their beams.
enum class ColorType { None, Mesh, VolumeLight, MeshLight };
SELVIK_ENUM(ColorType, None, Mesh, VolumeLight, MeshLight)

/// Flashes lamps: from the colour that one has to the target colour, and from there to the default colour.
class PlayColor : public Component {
public:
    struct Envelope {
        Counting counting;
        Color defaultColor = Color::Clear();
        Color targetColor = Color::Clear();
        float attackTime = 0.1f;
        /// At 0 a lamp stays lit until the next key.
        float sustainTime = 0;
        float releaseTime = 0.5f;
    };

    /// The envelope is taken only with `isFirstTime`.
    void KeyDown(bool isFirstTime, const Envelope& parameters);
    void KeyUp();
    /// Gives meshes their own colours back. Beams stay as they are.
    void Restore();

    ColorType colorType = ColorType::Mesh;
    std::vector<Ref<SceneObject>> _target;
    std::string _colorProperty;
    /// Switches a mesh's object off while it is black.
    bool _stopTheProcessIfRgbIszero = false;

private:
    enum class KeyState { None, AttackStart, Attack, Sustain, ReleaseStart, Release };

    struct Lamp {
        Ref<Renderer> renderer;
        Ref<LightBeam> beam;
        std::shared_ptr<Material> material;
        MaterialPropertyWrapper block;
        Color cachedColor = Color::Clear();
        Color colorA = Color::Clear();
        Color colorB = Color::Clear();
        float strength = 0;
        float timer = 0;
        KeyState keyState = KeyState::None;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { Restore(); }
    void AddLamp(const SceneObject& target);
    void Advance(Lamp& lamp) const;
    Color CurrentColor(Lamp& lamp) const;
    void Paint(Lamp& lamp, Color color) const;

    std::vector<Lamp> lamps;
    Envelope envelope;
    TargetStepper stepper;
    PropertyId colorPropertyId = 0;

    SELVIK_FIELDS(PlayColor, Component, colorType, _target, _colorProperty, _stopTheProcessIfRgbIszero)
};

}  // namespace selvik::Tamber
