#pragma once

#include "platform/math/curve.h"
#include "platform/render/renderers/renderer.h"

namespace selvik {

/// A value drawn anew for each particle.
struct ParticleRange {
    float min = 0;
    float max = 0;
};

/// One number, or two.
template <>
struct FieldCodec<ParticleRange> {
    static void Read(ParticleRange& value, const DataNode& node, const ReadContext& context);
};

/// Sparks, confetti and the like, thrown along its object's forward direction. The particles move with the object.
///
/// Each is a function of its number and the time alone, so that any moment is reached at once and looks the same for
/// every viewer. Without a material they are soft glowing dots.
class ParticleSystem : public Renderer {
public:
    static constexpr int MAX_PARTICLES = 4096;

    struct Particle {
        Vec3 position;
        float size;
        /// Degrees.
        float turn;
        Color color;
    };

    /// Goes on from where `Simulate` left it, or else from the start.
    void Play();
    /// Also removes the particles.
    void Stop();
    /// Restarts it, moves it to that time and holds it there.
    void Simulate(float seconds);
    /// False again once a system that does not loop has lost its last particle.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsStopped() const { return state == State::Stopped; }

    /// Those that are alive, in world space. Valid until the next call.
    std::span<const Particle> Particles();

    bool playsOnEnable = true;
    bool loops = true;
    /// Seconds for which it emits, or of one loop.
    float duration = 5;
    ParticleRange startDelay;
    /// Particles a second.
    float rate = 10;
    /// Particles at once, at the start of each loop.
    int burst = 0;
    ParticleRange lifetime{2, 2};
    ParticleRange speed{1, 1};
    ParticleRange size{0.1f, 0.1f};
    /// Degrees a second.
    ParticleRange spin;
    /// The full opening of the cone in which they leave, in degrees; 360 is every direction.
    float spread = 30;
    /// The box in which they start.
    Vec3 area{0};
    /// In world space.
    Vec3 gravity{0};
    /// How quickly the air slows them.
    float drag = 0;
    /// Each takes one of these; white when there is none.
    std::vector<Color> colors;
    Curve alphaOverLife{{{0, 0}, {0.1f, 1}, {0.6f, 1}, {1, 0}}};
    Curve sizeOverLife = Curve::Constant(1);
    std::uint32_t seed = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    enum class State { Stopped, Held, Playing };

    void Submit(DrawQueue& queue) override;
    /// Seconds since it began to emit.
    double EmittingTime() const;
    void AddParticle(std::uint32_t number, float age, const Mat4& toWorld);

    State state = State::Stopped;
    double time = 0;
    std::vector<Particle> particles;

    SELVIK_FIELDS(ParticleSystem, Renderer, playsOnEnable, loops, duration, startDelay, rate, burst, lifetime, speed,
                  size, spin, spread, area, gravity, drag, colors, alphaOverLife, sizeOverLife, seed)
};

}  // namespace selvik
