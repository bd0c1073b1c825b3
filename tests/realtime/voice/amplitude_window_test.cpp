/*
 * Checks a sliding window over the absolute values of sound samples, which yields an average and a
 * peak. The size must be set before there is an average, and changing it starts the window again.
 * One thread may resize and fill it while another reads.
 */
#include "realtime/voice/amplitude_window.h"

#include <thread>

#include <gmock/gmock.h>

namespace selvik {
namespace {

std::vector<float> Constant(float value, std::size_t count) { return std::vector<float>(count, value); }

TEST(AmplitudeWindow, AveragesTheLastHalfSecondAndKeepsThePeak) {
    AmplitudeWindow window;
    window.Resize(AmplitudeWindow::SizeFor(1, 48000));
    ASSERT_EQ(window.Size(), 24000);
    struct Step {
        float value;
        std::size_t count;
        float average;
    };
    // Missing samples count as silence: 12000 of 0.5 in a window of 24000 average 0.25. The second
    // step fills it to 0.5, and each run of zeros then pushes half of that out. The peak never
    // falls back.
    for (const Step& step :
         {Step{-0.5f, 12000, 0.25f}, Step{0.5f, 12000, 0.5f}, Step{0, 12000, 0.25f}, Step{0, 12000, 0}}) {
        window.Add(Constant(step.value, step.count));
        EXPECT_FLOAT_EQ(window.Average(), step.average) << step.value;
        EXPECT_FLOAT_EQ(window.Peak(), 0.5f);
    }
    // Channels count too: two at 44100 give 88200 samples a second, half of which is 44100.
    EXPECT_EQ(AmplitudeWindow::SizeFor(2, 44100), 44100);
}

TEST(AmplitudeWindow, StartsAfreshWhenItsSizeChanges) {
    AmplitudeWindow window;
    window.Resize(24000);
    // More samples than fit, so only the last 24000 count.
    window.Add(Constant(0.5f, 30000));
    window.Resize(24000);
    EXPECT_FLOAT_EQ(window.Average(), 0.5f) << "the same size keeps the window";
    window.Resize(8000);
    EXPECT_EQ(window.Average(), 0);
    window.Add(Constant(0.2f, 8001));
    EXPECT_NEAR(window.Average(), 0.2f, 1e-4);
}

TEST(AmplitudeWindow, HasNoLevelWithoutASize) {
    AmplitudeWindow window;
    EXPECT_EQ(window.Average(), 0);
    window.Resize(0);
    // With no room for samples the average stays 0, yet the peak is still followed.
    window.Add(Constant(0.3f, 100));
    EXPECT_EQ(window.Average(), 0);
    EXPECT_FLOAT_EQ(window.Peak(), 0.3f);
}

TEST(AmplitudeWindow, IsReadWhileAnotherThreadFillsIt) {
    AmplitudeWindow window;
    std::thread capture([&] {
        for (int frame = 0; frame < 200; ++frame) {
            // The size changes once, at frame 100, while the other thread is reading. The
            // remaining 100 frames of 960 samples more than fill the new 12000.
            window.Resize(frame < 100 ? 24000 : 12000);
            window.Add(Constant(0.5f, 960));
        }
    });
    for (int read = 0; read < 1000; ++read) {
        const float average = window.Average();
        // A partly filled window lies between silence and 0.5, so these limits hold whichever way
        // the threads interleave.
        EXPECT_GE(average, 0);
        EXPECT_LE(average, 0.5f);
    }
    capture.join();
    EXPECT_FLOAT_EQ(window.Average(), 0.5f);
}

}  // namespace
}  // namespace selvik
