#pragma once

#include <atomic>
#include <span>
#include <vector>

namespace selvik {

/// The absolute amplitudes of the latest half second, as a ring. The capture thread fills it; the level can be read
/// on any thread.
class AmplitudeWindow {
public:
    /// Samples in half a second.
    static int SizeFor(int channels, int samplingRate) { return channels * samplingRate / 2; }

    /// A new window of that size, empty, unless it has that size already. Capture thread.
    void Resize(int size);
    /// Capture thread.
    void Add(std::span<const float> samples);

    /// The mean over the window; 0 for a window of no size.
    float Average() const;
    /// The largest absolute value seen so far.
    float Peak() const { return ampPeak; }
    int Size() const { return bufferSize; }

private:
    std::vector<float> buffer;
    int prevValuesPtr = 0;
    std::atomic<int> bufferSize = 0;
    std::atomic<float> ampSum = 0;
    std::atomic<float> ampPeak = 0;
};

}  // namespace selvik
