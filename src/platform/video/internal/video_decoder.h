#pragma once

#include <condition_variable>
#include <future>
#include <stop_token>

#include "platform/video/internal/video_sound.h"

namespace selvik {

/// Keeps a little of one video decoded ahead of the playhead, on a thread of its own while it lives. No call waits for
/// that thread's work, and the destructor only for the picture that is being decoded.
class VideoDecoder {
public:
    struct Status {
        /// The first picture has been decoded, and `length` and `hasSound` are known.
        bool isOpen = false;
        /// There is something to play on with, or nothing more to wait for.
        bool canAdvance = false;
        /// The last picture has been taken.
        bool isExhausted = false;
        bool hasSound = false;
        double length = 0;
        /// Final, when not empty.
        std::string error;
    };

    VideoDecoder(std::string url, double time);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    Status Poll();
    void Seek(double time);
    /// Moves the playhead on, and gives the picture to show there if it is a new one.
    std::optional<Pixels> Take(double time);

    const std::shared_ptr<VideoSound> sound = std::make_shared<VideoSound>();

private:
    void Run(const std::string& url, const std::stop_token& stop);
    void Work(VideoReader& reader, std::unique_lock<std::mutex>& lock);
    bool WantsPicture() const;
    bool WantsSound() const;

    std::mutex mutex;
    std::condition_variable_any changed;
    Status status;
    std::deque<VideoPicture> pictures;
    double playhead = 0;
    bool mustSeek = false;
    bool picturesEnded = false;
    bool soundEnded = false;
    bool lacksSound = true;
    std::stop_source stopping;
    /// Ready once `Run` has returned.
    std::future<void> ran;
};

}  // namespace selvik
