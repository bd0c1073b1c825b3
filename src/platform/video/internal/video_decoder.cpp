#include "platform/video/internal/video_decoder.h"

#include <deque>
#include <thread>

#include <pthread.h>

#include "platform/base/immortal.h"
#include "platform/video/internal/video_bytes.h"

namespace selvik {
namespace {

constexpr std::size_t PICTURES_AHEAD = 6;
constexpr double SOUND_AHEAD = 0.6;
constexpr double SOUND_NEEDED = 0.15;

/// The threads that decode videos, kept once started. A venue plays several videos on each visit, and a thread that
/// ends leaves the memory that its decoding used (some 2 MB of frames and pictures) with the allocator, to be handed to
/// whichever thread comes next; kept threads decode each new video in memory that their last one has freed.
class DecodingThreads {
public:
    static constexpr char THREAD_NAME[] = "video-decoding";

    void Run(std::packaged_task<void()> decoding) {
        const std::scoped_lock lock(mutex);
        waiting.push_back(std::move(decoding));
        if (idle == 0) {
            std::thread([this] { Serve(); }).detach();
        } else {
            --idle;
        }
        hasWork.notify_one();
    }

private:
    [[noreturn]] void Serve() {
        // So that a look at the process's threads can tell these from the others.
        pthread_setname_np(pthread_self(), THREAD_NAME);
        std::unique_lock lock(mutex);
        while (true) {
            hasWork.wait(lock, [this] { return !waiting.empty(); });
            auto decoding = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            decoding();
            decoding = {};
            lock.lock();
            ++idle;
        }
    }

    std::mutex mutex;
    std::condition_variable hasWork;
    std::deque<std::packaged_task<void()>> waiting;
    int idle = 0;
};

}  // namespace

VideoDecoder::VideoDecoder(std::string url, double time) {
    if (time > 0) Seek(time);
    std::packaged_task<void()> decoding([this, url = std::move(url), stop = stopping.get_token()] { Run(url, stop); });
    ran = decoding.get_future();
    Immortal<DecodingThreads>().Run(std::move(decoding));
}

VideoDecoder::~VideoDecoder() {
    stopping.request_stop();
    ran.wait();
}

VideoDecoder::Status VideoDecoder::Poll() {
    const std::scoped_lock lock(mutex);
    // Once the sound has run out it is filled right up, which makes one gap of what would be a stutter.
    lacksSound = !soundEnded && !sound->Reaches(playhead + (lacksSound ? SOUND_AHEAD : SOUND_NEEDED));
    Status now = status;
    now.canAdvance = (picturesEnded || !pictures.empty()) && !lacksSound;
    now.isExhausted = picturesEnded && pictures.empty();
    return now;
}

void VideoDecoder::Seek(double time) {
    const std::scoped_lock lock(mutex);
    playhead = time;
    mustSeek = lacksSound = true;
    picturesEnded = soundEnded = false;
    pictures.clear();
    sound->Seek(time);
    changed.notify_one();
}

std::optional<Pixels> VideoDecoder::Take(double time) {
    const std::scoped_lock lock(mutex);
    playhead = time;
    std::optional<Pixels> latest;
    for (; !pictures.empty() && pictures.front().time <= time; pictures.pop_front())
        latest = std::move(pictures.front().pixels);
    changed.notify_one();
    return latest;
}

bool VideoDecoder::WantsPicture() const { return !picturesEnded && pictures.size() < PICTURES_AHEAD; }

bool VideoDecoder::WantsSound() const { return !soundEnded && !sound->Reaches(playhead + SOUND_AHEAD); }

void VideoDecoder::Run(const std::string& url, const std::stop_token& stop) {
    try {
        const auto bytes = OpenVideoBytes(url, stop);
        VideoReader reader(*bytes, stop);
        std::unique_lock lock(mutex);
        status.length = reader.Length();
        status.hasSound = reader.HasSound();
        const auto hasWork = [this] { return mustSeek || WantsPicture() || WantsSound(); };
        while (changed.wait(lock, stop, hasWork) && !stop.stop_requested()) Work(reader, lock);
    } catch (const std::exception& error) {
        const std::scoped_lock lock(mutex);
        status.error = error.what();
    }
}

// What was decoded while a seek came in belongs to the old place, and is dropped.
void VideoDecoder::Work(VideoReader& reader, std::unique_lock<std::mutex>& lock) {
    const double time = playhead;
    const bool seeks = std::exchange(mustSeek, false);
    const bool readsSound = !seeks && WantsSound() && (picturesEnded || !pictures.empty());
    lock.unlock();
    if (readsSound) {
        const auto samples = reader.NextSound();
        lock.lock();
        if (mustSeek) return;
        soundEnded = !samples;
        if (samples) sound->Add(*samples);
    } else {
        if (seeks) reader.Seek(time);
        auto picture = reader.NextPicture(time);
        lock.lock();
        status.isOpen = true;
        if (mustSeek) return;
        picturesEnded = !picture;
        if (picture) pictures.push_back(std::move(*picture));
    }
}

}  // namespace selvik
