#include "realtime/voice/amplitude_window.h"

#include <algorithm>
#include <cmath>

namespace selvik {

void AmplitudeWindow::Resize(int size) {
    size = std::max(size, 0);
    if (!buffer.empty() && std::ssize(buffer) == size) return;
    // Position and sum belong to the old ring: kept, they would run past the new one or count what it lacks.
    buffer.assign(size, 0.0f);
    prevValuesPtr = 0;
    ampSum = 0;
    bufferSize = size;
}

void AmplitudeWindow::Add(std::span<const float> samples) {
    float sum = ampSum;
    float peak = ampPeak;
    for (const float sample : samples) {
        const float amplitude = std::abs(sample);
        peak = std::max(peak, amplitude);
        if (buffer.empty()) continue;
        sum += amplitude - buffer[prevValuesPtr];
        buffer[prevValuesPtr] = amplitude;
        prevValuesPtr = (prevValuesPtr + 1) % static_cast<int>(buffer.size());
    }
    ampSum = sum;
    ampPeak = peak;
}

float AmplitudeWindow::Average() const {
    const int size = bufferSize;
    return size == 0 ? 0 : ampSum / static_cast<float>(size);
}

}  // namespace selvik
