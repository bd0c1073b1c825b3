/*
 * Checks what happens on and off the beat: size and colour pulses, a timed move and the pool of
 * sound sources. Objects are spawned from YAML and driven by stepping frames, while BeatPerMinute
 * keeps its counters in static members that the test reads directly. The fixture registers the
 * layers before a test spawns anything.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/scene/search.h"
#include "presentation/beat/beat_per_minute.h"
#include "presentation/beat/beat_pulses.h"
#include "presentation/beat/beat_sounds.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/speakers.h"

namespace selvik::Tamber {
namespace {

using testing::ElementsAre;

struct BeatEffects : testing::Test {
    BeatEffects() { RegisterLayers(); }
};

TEST_F(BeatEffects, APulseComesOnItsEighthsOfEveryBar) {
    auto& pillar = SpawnYaml(
        "{BeatPerMinute: {_bpm: 113}, GrowOnBeat: {_onFullBeat: 2, _onBeatD8: [0, 4], _growSize: 3, _shrinkSize: 1,"
        " _shrinkFactor: 0.9}}");
    std::vector<int> eighths;
    // Eight full beats cover two rounds of four. Full beat 2 comes round as 2 and 6, and with
    // eight eighths to a full beat the places 0 and 4 fall on 16, 20, 48 and 52.
    while (BeatPerMinute::full.count < 8) {
        StepFrames();
        // The exact comparison catches the frame of the pulse itself, since the size shrinks again
        // right after it.
        if (pillar.transform.LocalScale() == Vec3(1, 3, 1)) eighths.push_back(BeatPerMinute::eighth.count);
    }
    EXPECT_THAT(eighths, ElementsAre(16, 20, 48, 52));
}

TEST_F(BeatEffects, ADisabledColourPulseLeavesItsLampAsItWas) {
    const PropertyId id = PropertyIdOf("_Color");
    for (const bool batches : {false, true}) {
        SCOPED_TRACE(batches);
        Batcher::SetOn(batches);
        auto& lamp = SpawnYaml(R"(
MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit, _Color: "#00FF00"}]}
ColorOnBeat: {_color: "#FF0000", _colorProperty: _Color, _fallbackFactor: 0.5, colorMultiplier: 2}
)");
        auto& pulse = *lamp.GetComponent<ColorOnBeat>();
        const auto& renderer = *lamp.GetComponent<Renderer>();
        pulse.Colorize();
        StepFrames();
        // With batching the colour is found in the material the renderer returns, otherwise in its
        // property block.
        EXPECT_EQ(batches ? renderer.SharedMaterial()->GetColor(id) : renderer.GetPropertyBlock().GetColor(id),
                  (Color{1, 0, 0}));
        pulse.SetEnabled(false);
        // Both places are checked in both modes: the block must hold no colour and the material
        // must be green again.
        EXPECT_EQ(renderer.GetPropertyBlock().GetColor(id), Color::Clear());
        EXPECT_EQ(renderer.SharedMaterial()->GetColor(id), (Color{0, 1, 0}));
    }
}

TEST_F(BeatEffects, AMoveOffTheBeatTakesItsTimeEvenAheadOfTheClock) {
    auto& lift = SpawnYaml(R"(
PlayTransform: {moveTrs: [.]}
Sequencer: {useBeat: false, _useTransform: true, _playTransform: [.], _loopCount: 2, _usePos: true, _endPos: [0, 2, 0]}
children: [{BeatPerMinute: {}}]
)");
    StepSeconds(0.5);
    // Half a second covers half of the way to y = 2. The clock sits in a child, listed after the
    // Sequencer, and must not be needed for a move without beats.
    EXPECT_NEAR(lift.transform.Position().y, 1, 0.15);
}

TEST_F(BeatEffects, TheSoundPoolGrowsOnlyWhileAllItsSourcesAreBusy) {
    // Delivers no samples, so how long a sound lasts rests on the 0.1 given to its clip.
    struct Silence : SoundStream {
        SoundFormat Format() const override { return {}; }
        std::size_t Read(std::span<float>) override { return 0; }
    };
    const Speakers speakers;
    auto& pool = SpawnYaml("Tamber.SoundManager: {_bankSize: 2}");
    for (int round = 0; round < 2; ++round) {
        StepSeconds(0.5);
        for (int i = 0; i < 3; ++i)
            pool.GetComponent<SoundManager>()->PlaySound(SoundClip::Streamed(std::make_shared<Silence>(), 0.1), 1);
        // Three sounds at once exceed the bank of 2, so one source is added. By the next round the
        // 0.1 second sounds have ended, and the same three sources must be used again.
        EXPECT_EQ(pool.ChildCount(), 3);
        for (const auto* source : FindComponents<SoundSource>()) EXPECT_TRUE(source->IsPlaying());
    }
}

}  // namespace
}  // namespace selvik::Tamber
