/*
 * Plays small videos made on the spot through a VideoPlayer and judges them by what reaches the
 * screen, the speakers and the player's events. The painted red of a picture tells its number, so
 * a test can compare the picture on show with the player's time. The fixture subscribes to Ended
 * and Failed before it sets the first url; its handlers count ends and collect reasons, which the
 * waiting loops check as frames pass. Further videos come from a temporary folder or from a
 * scripted server that answers by range, in whole, with an error, or stalls.
 */
#include "platform/video/video_player.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/base/files.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene_object.h"
#include "sample_content/output.h"
#include "sample_content/video/video_writer.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/scripted_server.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using sample_content::Tone;
using sample_content::Video;
using testing::HasSubstr;

// Twenty pictures give reds from 0 to 190, which fit in a byte. ShownPicture() divides by this and
// rounds, so a red that the encoding shifted by less than 5 still gives the right number.
constexpr int RED_STEP = 10;

/// Two seconds. The top half's red counts the pictures, the bottom half is blue, and the tone rises after a second.
Video CountingVideo(int width = 70, int height = 48) {
    Video video{width, height, 10, 2};
    video.paint = [](double time, std::span<std::uint8_t> pixels) {
        std::ranges::fill(pixels, 0);
        for (std::size_t i = 0; i < pixels.size() / 2; i += 4) {
            // Rounded, not cut off, as a time such as 1.9 may come in a hair below and would then
            // count as picture 18.
            pixels[i] = static_cast<std::uint8_t>(std::lround(time * 10) * RED_STEP);
            pixels[pixels.size() / 2 + i + 2] = 255;
        }
    };
    video.sound = Tone(400, 1, 0.5f, 44100, 2);
    // Both tones have the same format, so appending the samples puts the change of pitch at
    // exactly one second.
    std::ranges::copy(Tone(1000, 1, 0.5f, 44100, 2).samples, std::back_inserter(video.sound.samples));
    return video;
}

/// A player has no time-out on the clock, so frames need not be held back for it.
testing::AssertionResult Eventually(const std::function<bool()>& condition) { return StepUntil(condition, 1e9); }

struct VideoThread : testing::Test {
    VideoThread() {
        player.Ended().Subscribe([this] { ++ends; });
        player.Failed().Subscribe([this](const std::string& reason) { errors.push_back(reason); });
        player.SetUrl(Saved("video.mp4", CountingVideo()));
    }
    // Runs in the destructor's body, while the members are still alive, as the handlers subscribed
    // above write to `ends` and `errors`.
    ~VideoThread() override { Frame::Shutdown(); }

    std::string Saved(const std::string& name, const Video& video) const {
        SaveVideo(folder / name, video);
        return folder / name;
    }
    std::string Saved(const std::string& name, const std::string& bytes) const {
        sample_content::Save(folder / name, bytes);
        return folder / name;
    }

    /// -1 while there is none.
    long ShownPicture() const {
        // A picture one pixel wide stands for none. Row 4 lies in the top half of the videos made
        // here, whose red holds the number: 170 / 255 reads as 0.667, and 0.667 * 255 / 10 rounds
        // to 17.
        const Pixels& pixels = player.Picture()->PendingPixels();
        return pixels.width > 1 ? std::lround(pixels.At(pixels.width - 1, 4).r * 255 / RED_STEP) : -1;
    }
    testing::AssertionResult Shows(long picture) const {
        return Eventually([&] { return ShownPicture() == picture; });
    }

    /// The level of a tone over the first frame in which the video is past `time` and has been running for a while.
    float LevelAfter(double time, double hertz) {
        // A frame in which the decoder was behind has a gap in its sound.
        for (int running = 0; (player.Time() < time || running < 4) && ends == 0 && errors.empty();
             std::this_thread::yield()) {
            const double before = player.Time();
            heard = speakers.Listen(FRAME_SECONDS);
            running = player.Time() > before ? running + 1 : 0;
        }
        return heard.Left(hertz);
    }

    // Gives the first reason reported for `url`. A video that plays to its end also stops the wait
    // and gives an empty text, which contains none of the expected reasons.
    std::string ErrorOf(const std::string& url) {
        errors.clear();
        player.SetUrl(url);
        player.Play();
        EXPECT_TRUE(Eventually([&] { return !errors.empty() || ends > 0; }));
        EXPECT_FALSE(player.IsPrepared());
        return errors.empty() ? "" : errors[0];
    }

    LogCapture log;
    TempFolder folder;
    Speakers speakers;
    HeardSound heard;
    VideoPlayer& player = SceneObject::Create("Screen").AddComponent<VideoPlayer>();
    int ends = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoThread, PreparesUnseenThenShowsEachPictureOnTimeAndHoldsTheLast) {
    int preparations = 0;
    player.Prepared().Subscribe([&] { ++preparations; });
    player.Prepare();
    ASSERT_TRUE(Eventually([&] { return player.IsPrepared(); }));
    // Preparing alone must neither start the clock nor put up a picture, however many frames pass.
    StepSeconds(0.2);
    EXPECT_NEAR(player.Length(), 2, 0.001);
    EXPECT_EQ(player.Time(), 0);
    EXPECT_EQ(ShownPicture(), -1);

    player.Play();
    ASSERT_TRUE(Eventually([&] {
        if (player.Time() > 0) {
            // Picture n is due from n / 10 to (n + 1) / 10 seconds, so n + 0.5 is the middle of
            // its turn. At 1.23 s picture 12 gives 12.5 against 12.3. The 0.7 leaves a fifth of a
            // picture, 20 ms, on either side.
            EXPECT_NEAR(ShownPicture() + 0.5, player.Time() * 10, 0.7);
        }
        return ends > 0;
    }));
    // Gives a second end or a step past the last picture the time to show up before the checks.
    StepSeconds(0.2);
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), player.Length());
    EXPECT_EQ(ShownPicture(), 19);
    // The last pixel of the blue half. The painter leaves the fourth byte of a pixel at 0, yet the
    // picture has to come out opaque.
    const Color corner = player.Picture()->PendingPixels().At(69, 47);
    EXPECT_GT(corner.b, 0.9);
    EXPECT_EQ(corner.a, 1);

    player.Play();
    EXPECT_TRUE(Shows(0));
}

TEST_F(VideoThread, SeeksToTheExactPictureAlsoBeforeItIsPreparedAndWhilePaused) {
    player.Prepare();
    double time = 0;
    ASSERT_TRUE(Eventually([&] {
        // Seeks anew in each frame until the player is prepared: 0.37, 0.74, 1.11, 1.48, then 0.35
        // again, as 1.85 wraps at 1.5.
        player.SetTime(time = std::fmod(time + 0.37, 1.5));
        return player.IsPrepared();
    }));
    player.Play();
    player.Pause();
    // A time within a picture's turn shows that picture, so 1.75 gives 17 and not 18. Times
    // outside the video are held to its ends: 99 shows the last picture and -1 the first.
    for (const auto& [seconds, picture] : {std::pair{1.75, 17}, {0.35, 3}, {99, 19}, {-1, 0}}) {
        player.SetTime(seconds);
        EXPECT_TRUE(Shows(picture)) << seconds;
    }
    StepSeconds(0.5);
    EXPECT_EQ(player.Time(), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoThread, LoopsAndLetsAHandlerMoveOnToAnotherVideo) {
    player.loop = true;
    player.SetTime(1.8);
    player.Play();
    // With looping on, Ended is raised at the end of a pass and the video goes on, so picture 2
    // belongs to the second pass.
    ASSERT_TRUE(Eventually([&] { return ends == 1; }));
    EXPECT_TRUE(Shows(2));

    const auto silent = Saved("silent.mp4", Video{.width = 2400, .height = 16, .seconds = 0.2});
    // The second end comes from the looping video and makes this handler switch. The new video's
    // first end is the third, and the handler starts it once more, which leads to the fourth.
    player.Ended().Subscribe([&] {
        player.SetUrl("file://" + silent);
        player.Play();
    });
    ASSERT_TRUE(Eventually([&] { return ends == 4; }));
    // The source is 2400 pixels wide, so the picture has been scaled down to 1920.
    EXPECT_EQ(player.Picture()->Width(), 1920);
}

/// The ids of the process's threads that decode videos; the others come and go as they will.
std::set<std::string> ThreadIds() {
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream name(task.path() / "comm");
        std::string line;
        // Linux keeps 15 characters of a thread's name, and this one has 14. A thread that ended
        // since the listing has no readable name and is passed over.
        if (std::getline(name, line) && line == "video-decoding") ids.insert(task.path().filename());
    }
    return ids;
}

TEST_F(VideoThread, DecodesTheVideosThatFollowOnAThreadThatItKept) {
    // A thread that ends leaves the memory of its decoding with the allocator, for each video of each visit.
    std::vector<std::set<std::string>> whilePlaying;
    for (int video = 0; video < 3; ++video) {
        player.Play();
        ASSERT_TRUE(Eventually([&] { return player.IsPrepared() && ShownPicture() >= 0; }));
        whilePlaying.push_back(ThreadIds());
        player.Stop();
    }
    // The threads of the earlier videos are still there; a busy machine may want another beside them while the last
    // one winds down.
    EXPECT_FALSE(whilePlaying[0].empty());
    // std::ranges::includes needs both sides sorted, which a std::set is by nature.
    EXPECT_TRUE(std::ranges::includes(whilePlaying[2], whilePlaying[1]));
    EXPECT_TRUE(std::ranges::includes(whilePlaying[1], whilePlaying[0]));
}

TEST_F(VideoThread, ItsSoundFollowsItsTimeThroughTheObjectsSource) {
    player.Owner().AddComponent<SoundSource>().SetVolume(0.5f);
    player.Play();
    // The tone's level of 0.5 times the source's volume of 0.5.
    EXPECT_NEAR(LevelAfter(0.2, 400), 0.25, 0.04);
    player.Pause();
    EXPECT_EQ(speakers.Listen().Peak(), 0);
    player.SetTime(1.1);
    player.Play();
    EXPECT_NEAR(LevelAfter(1.2, 1000), 0.25, 0.04);
}

TEST_F(VideoThread, PlaysFromAServerWithOrWithoutRanges) {
    // Noise makes the file longer than one piece.
    auto video = CountingVideo(480, 320);
    // The capture copies the old painter before the new one replaces it. The noise starts a
    // quarter of the way down, at row 80, so the red that ShownPicture() reads in row 4 survives.
    // The generator has its default seed, so each run makes the same noise.
    video.paint = [count = video.paint, random = std::minstd_rand()](double time, auto pixels) mutable {
        count(time, pixels);
        for (auto& byte : pixels.subspan(pixels.size() / 4)) byte = static_cast<std::uint8_t>(random() >> 8);
    };
    const auto file = *ReadFile(Saved("large.mp4", video));
    ScriptedServer server;
    // Both ends of a range count. For "bytes=100-299" std::stoul stops at the dash and gives 100,
    // the rest gives 299, and 200 bytes go out; a file of 250 bytes would cut that to 150.
    server.On("/ranges", [&](const SeenRequest& request) {
        const auto range = *request.Header("Range");
        const auto first = std::stoul(range.substr(range.find('=') + 1));
        const auto last = std::min(std::stoul(range.substr(range.find('-') + 1)), file.size() - 1);
        return ScriptedReply{206,
                             file.substr(first, last + 1 - first),
                             {{"Content-Range", fmt::format("bytes {}-{}/{}", first, last, file.size())}}};
    });
    server.On("/whole", ScriptedReply{.body = file});
    for (const char* path : {"/ranges", "/whole"}) {
        ends = 0;
        player.SetUrl(server.Url(path));
        player.Play();
        ASSERT_TRUE(Eventually([&] { return ends > 0 || !errors.empty(); }));
        EXPECT_THAT(errors, testing::IsEmpty()) << path;
        EXPECT_EQ(ShownPicture(), 19) << path;
    }
    // One request for each path would make two, so at least one of the videos was fetched in more
    // than one request.
    EXPECT_GT(server.Requests().size(), 2u);
}

TEST_F(VideoThread, ReportsWhatCannotBePlayedAndFollowsNoPlaylist) {
    ScriptedServer server;
    const auto good = *ReadFile(player.Url());
    auto scrambled = good;
    // Overwrites everything after the name of the box that holds the pictures and the sound, while
    // what stands before it stays readable.
    std::fill(scrambled.begin() + good.find("mdat") + 4, scrambled.end(), '\xff');
    // Its first entry is a video that plays, so a player that followed the list would end without
    // an error; its second would show up among the server's requests.
    const auto playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" + player.Url() + "\n#EXTINF:2,\n" +
                          server.Url("/segment.mp4") + "\n#EXT-X-ENDLIST\n";
    // A plain open of a pipe for reading waits for a writer, and here none ever comes.
    ASSERT_EQ(mkfifo((folder / "pipe.mp4").c_str(), 0600), 0);
    const std::pair<std::string, const char*> cases[] = {
        {folder / "missing.mp4", "not a readable file"},
        {folder / "pipe.mp4", "not a readable file"},
        {"concat:" + player.Url(), "not a readable file"},
        {Saved("empty.mp4", ""), "damaged"},
        {Saved("cut.mp4", good.substr(0, good.size() * 2 / 3)), "cut short"},
        {Saved("scrambled.mp4", scrambled), "damaged"},
        {Saved("huge.mp4", Video{.width = 4096, .height = 2320, .seconds = 0.1}), "too large"},
        {Saved("in/list.m3u8", playlist), "cannot be played"},
        {Saved("list.mp4", "ffconcat version 1.0\nfile video.mp4\n"), "cannot be played"},
        {server.Url("/missing.mp4"), "404"},
    };
    for (const auto& [url, reason] : cases) EXPECT_THAT(ErrorOf(url), HasSubstr(reason)) << url;
    // The one request is for the missing video; the segment in the playlist was not asked for.
    EXPECT_EQ(server.Requests().size(), 1u);
    WithUntrustedServer([&](const std::string& url) { EXPECT_THAT(ErrorOf(url), HasSubstr("certificate")); });
}

TEST_F(VideoThread, AStalledServerHoldsUpNeitherFramesNorDestruction) {
    ScriptedServer server;
    server.On("/video.mp4", ScriptedReply{.fault = ScriptedReply::Fault::Stall});
    player.SetUrl(server.Url("/video.mp4"));
    player.Play();
    // Makes sure that the request is under way before the frames run and the object goes.
    server.WaitForRequests(1);
    StepSeconds(1);
    EXPECT_FALSE(player.IsPlaying());
    player.Owner().Destroy();
    StepFrames();
    EXPECT_THAT(errors, testing::IsEmpty());
}

}  // namespace
}  // namespace selvik
