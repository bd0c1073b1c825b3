/*
 * Gives microphone sound as a `SoundStream`, from a capture device or from a file that stands in
 * for one. `Open` picks the kind by the settings and turns a failure into a warning and null. Both
 * kinds return from `Read` with what has been recorded since the last call, perhaps nothing, and
 * both hold a `Recording`, so that `OpenCount` follows their lifetime.
 */
#include "platform/audio/microphone.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/sound_clip.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/settings.h"

namespace selvik {
namespace {

// At a rate of 48000 this is 24000 frames.
int BacklogFrames(int rate) { return static_cast<int>(rate * Microphone::MAX_BACKLOG); }

std::atomic<int> openCount = 0;

/// Counts the streams for as long as they record, whichever thread lets them go.
class Recording {
public:
    Recording() { ++openCount; }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording() { --openCount; }
};

class DeviceMicrophone : public SoundStream {
public:
    DeviceMicrophone(const std::string& name, int rate)
        : rate(rate),
          device(alcCaptureOpenDevice(name.empty() ? nullptr : name.c_str(), rate, AL_FORMAT_MONO_FLOAT32,
                                      BacklogFrames(rate)),
                 alcCaptureCloseDevice) {
        // Throwing here still destroys the members, so `recording` takes its count back.
        if (!device) throw std::runtime_error("the device is missing or busy");
        alcCaptureStart(device.get());
    }

    SoundFormat Format() const override { return {rate, 1}; }

    std::size_t Read(std::span<float> samples) override {
        ALCint recorded = 0;
        alcGetIntegerv(device.get(), ALC_CAPTURE_SAMPLES, 1, &recorded);
        // Asking OpenAL for more samples than it has is an error, so the request is cut to what is
        // there.
        const auto count = std::min<std::size_t>(recorded, samples.size());
        if (count > 0) alcCaptureSamples(device.get(), samples.data(), static_cast<ALCsizei>(count));
        return count;
    }

private:
    int rate;
    std::unique_ptr<ALCdevice, decltype(&alcCaptureCloseDevice)> device;
    Recording recording;
};

class FileMicrophone : public SoundStream {
public:
    FileMicrophone(const std::string& path, int rate) {
        const auto file = ReadFile(path);
        if (!file) throw std::runtime_error(path + " cannot be read; correct the setting microphoneFile");
        // Decoded to one channel at the asked rate, so that one sample is one frame in `Read`.
        clip = SoundClip::Decode(path, *file, SoundFormat{rate, 1});
    }

    SoundFormat Format() const override { return clip->Format(); }

    std::size_t Read(std::span<float> samples) override {
        const int rate = clip->Format().rate;
        const std::int64_t recorded = std::llround((Clock::RealTime() - start) * rate);
        // Skips what is too old: at 16000, a first read after 2 seconds finds 32000 frames
        // recorded and goes on at 24000, not at 0.
        taken = std::max(taken, recorded - BacklogFrames(rate));
        const auto count = std::clamp<std::int64_t>(recorded - taken, 0, std::ssize(samples));
        // Goes one sample at a time, because the file repeats and a read must not reach past its
        // end.
        for (std::int64_t i = 0; i < count; ++i) clip->Read(taken++ % clip->Frames(), samples.subspan(i, 1));
        return count;
    }

private:
    const double start = Clock::RealTime();
    std::shared_ptr<SoundClip> clip;
    std::int64_t taken = 0;
    Recording recording;
};

}  // namespace

std::vector<std::string> Microphone::Devices() {
    const Settings& settings = Settings::Current();
    if (!settings.allowMicrophone) return {};
    if (!settings.microphoneFile.empty()) return {settings.microphoneFile};
    std::vector<std::string> names;
    const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // The names lie one after another, each ended by a zero, and an empty one ends the list.
    for (; name && *name; name += std::strlen(name) + 1) names.emplace_back(name);
    return names;
}

std::shared_ptr<SoundStream> Microphone::Open(const std::string& device, int rate) {
    const Settings& settings = Settings::Current();
    // A stream may thus have another rate than was asked for: 96000 becomes 48000.
    rate = std::clamp(rate, MIN_RATE, MAX_RATE);
    try {
        if (!settings.allowMicrophone) throw std::runtime_error("the setting allowMicrophone is off");
        if (!settings.microphoneFile.empty()) return std::make_shared<FileMicrophone>(settings.microphoneFile, rate);
        return std::make_shared<DeviceMicrophone>(device, rate);
    } catch (const std::runtime_error& error) {
        Log::Warning(std::string("The microphone cannot be opened: ") + error.what());
        return nullptr;
    }
}

int Microphone::OpenCount() { return openCount.load(); }

}  // namespace selvik
