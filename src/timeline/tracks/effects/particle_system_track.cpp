#include <optional>

#include "platform/render/renderers/particle_system.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/effects/effect_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

/// After this many seconds past its delay, a system was started late, by a seek, and will not finish by itself.
constexpr double LATE_START = 0.1;

class ParticleSystemMixerBehaviour : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        auto* object = BoundAs<SceneObject>(frame.bound);
        if (!object) return;
        if (!collected) Collect(*object);
        // A seek back finds the systems that still play ahead of the time they must show; they start over there.
        const bool restarts = lastTime && frame.time < *lastTime;
        lastTime = frame.time;
        const ClipInput* active = FirstActive(frame.inputs);
        object->SetActive(active != nullptr);
        if (!active) return;
        for (std::size_t i = 0; i < particles.size(); ++i) ControlParticle(i, active->localTime, restarts);
    }

    void OnGraphStop() override {
        for (const auto& particle : particles)
            if (auto* live = particle.Get()) StopParticle(*live);
        particles.clear();
        wasPlaying.clear();
        collected = false;
        lastTime.reset();
    }

    void Collect(SceneObject& object) {
        for (auto* particle : object.GetComponentsInChildren<ParticleSystem>()) {
            particle->playsOnEnable = false;
            particles.emplace_back(particle);
        }
        wasPlaying.assign(particles.size(), false);
        collected = true;
    }

    void ControlParticle(std::size_t index, double time, bool restarts) {
        auto* particle = particles[index].Get();
        if (!particle) return;
        const double delay = std::max(particle->startDelay.max, particle->startDelay.min);
        const double life = std::max(particle->lifetime.min, particle->lifetime.max);
        const double span = std::max<double>(particle->duration, life);
        if (particle->loops || time < delay + span) {
            if (!particle->IsPlaying() || restarts) {
                PlayParticle(*particle, time);
                // Only a system that started late is cleared by the track; one that started on time ends by itself.
                wasPlaying[index] = time > delay + LATE_START;
            }
        } else if (wasPlaying[index]) {
            StopParticle(*particle);
        }
    }

    static void PlayParticle(ParticleSystem& particle, double time) {
        particle.Simulate(static_cast<float>(time));
        particle.Play();
    }

    static void StopParticle(ParticleSystem& particle) {
        if (particle.IsStopped()) return;
        particle.Simulate(0);
        particle.Stop();
    }

    std::vector<Ref<ParticleSystem>> particles;
    std::vector<bool> wasPlaying;
    bool collected = false;
    /// The track's time at the last frame, by which a seek back is told from play.
    std::optional<double> lastTime;
};

}  // namespace

const TrackKind& ParticleSystemTrack() {
    static constexpr auto KIND =
        TrackKindOf<NoTrackData, ParticleSystemMixerBehaviour>("ParticleSystemTrack", false, BindingOn<SceneObject>);
    return KIND;
}

}  // namespace selvik
