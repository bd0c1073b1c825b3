/*
 * Rebuilds the living particles from the clock instead of moving them step by step. An update only
 * advances the time; when a camera submits the system, the list is worked out anew from that time,
 * the seed and the settings, and becomes one batch of quads that face the eye. Each particle has a
 * number that keys its own random sequence, so the order in which its values are drawn is part of
 * how an effect looks.
 */
#include "platform/render/renderers/particle_system.h"

#include <numbers>

#include "platform/base/clock.h"
#include "platform/render/internal/draw_queue.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/transform.h"

namespace selvik {
namespace {

// These keep the numbers of particles and loops within an integer, whatever a file says.
constexpr double MAX_RATE = 1e5;
constexpr double MIN_DURATION = 0.01;
constexpr double MAX_TIME = 1e9;

/// The same numbers in 0..1 for the same two keys.
class Dice {
public:
    Dice(std::uint32_t seed, std::uint32_t number) : state(std::uint64_t{seed} << 32 | number) {}

    float Next() {
        std::uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
        // The top 24 bits fit a float exactly, so the result stays below 1 and cannot round up to
        // it.
        return static_cast<float>(bits >> 40) / (1 << 24);
    }
    float Within(ParticleRange range) { return Lerp(range.min, range.max, Next()); }

private:
    std::uint64_t state;
};

Vec3 Direction(Dice& dice, float spread) {
    // Equal steps along the axis cut equal areas from a sphere, so an even draw of the cosine
    // spreads the directions evenly over the cone. A spread of 360 gives cosines from 1 to -1, the
    // whole sphere.
    const float forward = Lerp(1.f, std::cos(glm::radians(spread) / 2), dice.Next());
    const float around = 2 * std::numbers::pi_v<float> * dice.Next();
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(1 - forward * forward, 0.f)), forward};
}

Material GlowingDots() {
    Material material("Sprite");
    material.state.blend = Blend::Additive;
    material.SetFloat(PropertyIdOf("_Glow"), 1);
    return material;
}

}  // namespace

void FieldCodec<ParticleRange>::Read(ParticleRange& value, const DataNode& node, const ReadContext& context) {
    Vec2 ends;
    ReadValue(ends, node, context);
    // Sorted, so that max is the longest lifetime where the loops below use it to stop.
    value = {std::min(ends.x, ends.y), std::max(ends.x, ends.y)};
}

void ParticleSystem::Play() { state = State::Playing; }

void ParticleSystem::Stop() {
    state = State::Stopped;
    time = 0;
}

void ParticleSystem::Simulate(float seconds) {
    state = State::Held;
    time = seconds;
}

std::span<const ParticleSystem::Particle> ParticleSystem::Particles() {
    particles.clear();
    const double now = EmittingTime();
    // Written so that a time that is not a number also gives no particles. The upper limit keeps
    // the 64-bit loop and particle numbers from overflowing.
    if (IsStopped() || !(now > 0 && now < MAX_TIME)) return particles;

    const Mat4 toWorld = GetTransform().LocalToWorld();
    const double period = duration > MIN_DURATION ? duration : MIN_DURATION;
    const double perSecond = rate > 0 ? std::min<double>(rate, MAX_RATE) : 0;
    const int perBurst = std::clamp(burst, 0, MAX_PARTICLES);
    // An estimate from above, for the reservation alone: a rate of 10, a lifetime of 2 and no
    // burst give 21. A negative or undefined result reserves the full budget.
    const double mostAlive = (perSecond + perBurst / period) * lifetime.max + perBurst + 1;
    particles.reserve(mostAlive > 0 && mostAlive < MAX_PARTICLES ? static_cast<int>(mostAlive) : MAX_PARTICLES);

    // Newest first, so that the oldest are the ones left out. A burst's particles have the odd numbers.
    int budget = MAX_PARTICLES;
    // At 12 seconds with a period of 5, the newest burst is that of loop 2 and is 2 seconds old;
    // the next one back is 7. The budget counts the numbers tried, including particles that turn
    // out to be dead, and bursts spend it before the steady stream.
    for (auto loop = loops ? static_cast<std::int64_t>(now / period) : 0; loop >= 0 && perBurst > 0; --loop) {
        const auto age = static_cast<float>(now - static_cast<double>(loop) * period);
        if (age >= lifetime.max || budget == 0) break;
        for (int i = 0; i < perBurst && budget > 0; ++i, --budget)
            AddParticle(static_cast<std::uint32_t>((loop * perBurst + i) * 2 + 1), age, toWorld);
    }
    // Particle n leaves at n / rate. At 0.25 seconds and a rate of 10, ceil(2.5) gives three, aged
    // 0.25, 0.15 and 0.05. A rate of 0 gives none, so the division below is not reached.
    const double emitted = std::ceil((loops ? now : std::min(now, period)) * perSecond);
    for (auto number = static_cast<std::int64_t>(emitted) - 1; number >= 0 && budget > 0; --number, --budget) {
        const auto age = static_cast<float>(now - static_cast<double>(number) / perSecond);
        if (age >= lifetime.max) break;
        AddParticle(static_cast<std::uint32_t>(number * 2), age, toWorld);
    }
    return particles;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playsOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
}

void ParticleSystem::OnUpdate() {
    if (!IsPlaying()) return;
    time += Clock::Delta();
    // The last particle may leave at the very end of the duration and live the longest lifetime: 5
    // + 2 gives 7 seconds after the delay. A burst alone leaves at 0.
    if (!loops && EmittingTime() > (rate > 0 ? duration : 0) + lifetime.max) Stop();
}

void ParticleSystem::Submit(DrawQueue& queue) {
    static const auto QUAD = Shapes::Find("Quad");
    static const Material PLAIN = GlowingDots();
    Bounds bounds;
    // This call refills the list that the second loop reads. Growing by the whole size covers any
    // turn, since a unit square at 45 degrees reaches 0.71 from its centre.
    for (const Particle& particle : Particles())
        bounds.Include(Bounds{particle.position, particle.position}.Grown(std::abs(particle.size)));
    if (!queue.Admit(bounds)) return;
    const auto instances = queue.AddInstances(*QUAD, particles.size(), PLAIN);
    for (std::size_t i = 0; const Particle& particle : particles) {
        const Quat facing = queue.EyeRotation() * AngleAxis(particle.turn, FORWARD);
        instances[i].placement = DrawQueue::RowsOf(Compose(particle.position, facing, Vec3(particle.size)));
        instances[i++].tint = particle.color;
    }
}

// The inverted seed keeps the delay's draw apart from those of the particles. The result is
// negative until the delay is over.
double ParticleSystem::EmittingTime() const { return time - Dice(~seed, 0).Within(startDelay); }

void ParticleSystem::AddParticle(std::uint32_t number, float age, const Mat4& toWorld) {
    Dice dice(seed, number);
    const float progress = age / dice.Within(lifetime);
    // A particle's own lifetime may be shorter than the longest one, which is all that the caller
    // checks. The negated test also drops 0 / 0.
    if (!(progress < 1)) return;

    // Braces fix the order of the three draws from left to right, which parentheses would not.
    const Vec3 start = (Vec3{dice.Next(), dice.Next(), dice.Next()} - 0.5f) * area;
    const Vec3 direction = Direction(dice, spread);
    // How far a unit of starting speed, and a unit of gravity, have carried it.
    const bool isSlowed = drag > 0.01f;
    // With drag the speed decays exponentially. For a drag and an age of 1, thrown is 0.632 and
    // fallen 0.368, against 1 and 0.5 without. Tiny drags take the plain formulas to avoid
    // dividing by almost nothing.
    const float thrown = isSlowed ? (1 - std::exp(-drag * age)) / drag : age;
    const float fallen = isSlowed ? (age - thrown) / drag : age * age / 2;

    Particle& particle = particles.emplace_back();
    particle.position = Vec3(toWorld * Vec4(start + direction * dice.Within(speed) * thrown, 1)) + gravity * fallen;
    particle.size = dice.Within(size) * sizeOverLife.Evaluate(progress) * length(Vec3(toWorld[0]));
    const float turnRate = dice.Within(spin);
    // The extra draw is a head start of up to one second of spin, so particles that spin start at
    // different angles and those that do not stay upright.
    particle.turn = turnRate * (age + dice.Next());
    if (!colors.empty()) particle.color = colors[static_cast<std::size_t>(dice.Next() * 65536) % colors.size()];
    particle.color.a *= alphaOverLife.Evaluate(progress);
}

}  // namespace selvik
