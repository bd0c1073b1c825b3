// The sample show as a fan watches it on a phone: eight performers on stage, a full hall, comments pouring in, and
// the flat interface of the swipe view over it.

#include <chrono>
#include <fstream>

#include <fmt/format.h>

#include "core/app/application_manager.h"
#include "core/content/asset_load_manager.h"
#include "core/master/event_records.h"
#include "core/visit/in_game_option.h"
#include "figure.h"
#include "live/comment_log/live_comment_log_ui.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/comments/live_comment_receiver.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/hearts/heart_count_cache.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "presentation/crowd/audience_setting.h"
#include "presentation/crowd/penlight.h"
#include "realtime/crowd/audience_manager.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "sample_show.h"
#include "support/frames.h"
#include "support/memory_room.h"
#include "support/sample_performer.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik::bench {
namespace {

constexpr int PERFORMERS = 8;
constexpr int SEATS = 700;
constexpr int COMMENTS_PER_SECOND = 50;
/// The frames of one measure, after `SETTLING` frames of the same load.
constexpr int FRAMES = 300;
constexpr int SETTLING = 30;

/// What fans write, of the lengths they write them: one line, two, and the field's whole 48 characters.
constexpr const char* TEXTS[] = {
    "最高！",
    "かわいい",
    "この曲ずっと待ってました！イントロで泣きそう",
    "ペンライトの色、みんなでそろえよう",
    "今日の衣装ほんとうに素敵です。遠くからですが全力で応援しています！ありがとう！！",
    "888888",
    "アンコール！アンコール！",
    "はじめて参加しました。音がすごく良くて、会場にいるみたいです",
};

/// The room's side of the visit: the client has joined, and the fans' comments, gifts and stamps reach the
/// interaction receiver through its remote calls, at a steady rate of the show's clock.
class CommentStream {
public:
    /// With `newTexts`, no comment repeats another, as in a stream where no text is shared.
    explicit CommentStream(bool newTexts) : newTexts(newTexts) {
        ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
        if (!StepUntil(ZrkNetworkCore::IsConnected)) throw std::runtime_error("the room did not connect");
        ZrkNetwork::JoinRoom(42, {.m_playerId = 1});
        room.Send(wire::Joined{.room = {.Id = 42}, .playerId = 1});
        if (!StepUntil([] { return ZrkNetworkCore::Room() != nullptr; })) throw std::runtime_error("no room");
        if (!LiveCommentReceiver::Create()) throw std::runtime_error("no interaction receiver");
        StepFrames();
    }

    /// The next fan's send, out of turn: mostly comments, a gift comment in every 20 and a stamp in every 10. It
    /// arrives in the next frame.
    void SendOne() {
        const int n = sent++;
        const std::string fan = fmt::format("fan-{}", n % 997), nickname = fmt::format("ファン{}", n % 997);
        // The same lengths, with a number that no other comment has.
        const auto text = [&] {
            const std::string written = TEXTS[n % std::size(TEXTS)];
            return newTexts ? fmt::format("{}{}", written, n) : written;
        };
        if (n % 10 == 9) {
            Call("ReceiveStamp", {std::int32_t(n % 8), nickname, fan});
        } else if (n % 20 == 4) {
            Call("ReceiveGiftComment", {text(), std::int32_t(300), nickname, std::string(), fan});
        } else {
            Call("ReceiveComment", {text(), nickname, fan});
        }
    }

    /// Those of the steady stream that are due by the end of the next frame, and then the frame.
    void StepFrame() {
        for (const auto due =
                 static_cast<std::int64_t>(static_cast<double>(++frames) * COMMENTS_PER_SECOND * FRAME_SECONDS);
             streamed < due; ++streamed)
            SendOne();
        StepFrames();
    }

private:
    void Call(std::string method, std::vector<RoomValue> arguments) {
        room.Send(wire::Call{.objectId = LiveCommentReceiver::CUSTOM_ID,
                             .method = std::move(method),
                             .arguments = std::move(arguments),
                             // From the room, which relays what the service took.
                             .sender = 0});
    }

    MemoryRoom room;
    bool newTexts;
    int sent = 0;
    std::int64_t frames = 0, streamed = 0;
};

/// The sample show under way with the whole load, in the fan's swipe view.
class Show {
public:
    explicit Show(bool newTexts = false) {
        auto& player = SampleShow();
        OpenVisit();
        AddPerformers();
        SeatCrowd();
        comments.emplace(newTexts);
        SetUpControls();
        if (!FindComponent<LiveCommentLogUI>()) throw std::runtime_error("the interface has no comment log");
        player.PlayTimeLine(SetList::Records().front()->id, 0);
    }
    /// Steps `count` frames with the comments arriving, and keeps the log at `rows` rows as the store does at its
    /// limit: each new row drops the oldest.
    void Play(int count, std::size_t rows) {
        auto& list = CommentCache::Data()->list;
        for (int frame = 0; frame < count; ++frame) {
            if (list.size() < rows) {
                for (std::size_t i = list.size(); i < rows; ++i) comments->SendOne();
                StepFrames();
            }
            comments->StepFrame();
            while (list.size() > rows) {
                list.pop_front();
                CommentCacheData::OnOverWriteOldestData::Instance().PublishGlobal();
            }
        }
    }

    /// The client's own time in each frame, up to the drawing, in milliseconds.
    std::vector<double> LogicTimes(std::size_t rows) {
        Play(SETTLING, rows);
        std::vector<double> times;
        for (int frame = 0; frame < FRAMES; ++frame) {
            Play(1, rows);
            times.push_back(Screen::FrameTimings().back().cpu);
        }
        return times;
    }

private:
    /// The options that the event scene opens a visit with, for the swipe view with the interaction controls.
    static void OpenVisit() {
        auto& option = *InGameOptionObject::Option();
        option.VRType = VRType::Swipe;
        option.IsShowInteractionUi = true;
        ApplicationManager::Instance();
        CommentCache::Create<CommentCache>();
        HeartCountCache::Create<HeartCountCache>();
    }

    /// Six more beside the two of the sample show, four in each row across the stage, moving as their relayed motion
    /// moves them: a few bones turn in every frame.
    void AddPerformers() {
        for (int i = 0; i < PERFORMERS - 2; ++i) {
            const bool isAkari = i % 2 == 0;
            const auto performer = isAkari ? SamplePerformer::Akari() : SamplePerformer::Luna();
            const Vec3 places[] = {{-2.1f, 0, 0},    {2.1f, 0, 0},    {-2.1f, 0, 1.2f},
                                   {-0.7f, 0, 1.2f}, {0.7f, 0, 1.2f}, {2.1f, 0, 1.2f}};
            performer.root.transform.SetLocalPosition(places[i]);
            performer.root.transform.SetLocalRotation(AngleAxis(180, UP));
            performer.HoldProps(isAkari ? "AkariStage" : "LunaLounge");
        }
        const auto all = FindComponents<AvatarSettings>();
        if (all.size() != PERFORMERS) throw std::runtime_error("the stage has the wrong number of performers");
        for (const auto* performer : all)
            for (const auto bone : {HumanBone::Spine, HumanBone::LeftUpperArm, HumanBone::RightUpperArm})
                bones.emplace_back(*performer->GetBoneTransform(bone));
        motion = Frame::On(Frame::Phase::Messages, [this] {
            const auto time = static_cast<float>(Clock::Time());
            for (std::size_t i = 0; i < bones.size(); ++i)
                if (bones[i])
                    bones[i]->transform.SetLocalRotation(FromEuler({0, 20 * std::sin(time * 3 + static_cast<float>(i)),
                                                                    i % 3 == 0 ? 0.f : (i % 3 == 1 ? 62.f : -62.f)}));
        });
    }

    /// The hall's own hundred seats and rows behind them up to `SEATS`, swinging their penlights.
    void SeatCrowd() {
        auto& positions = FindComponent<AudiencePositionReference>()->Owner();
        constexpr int PER_ROW = 30, MIDDLE = PER_ROW / 2;
        for (int i = 0, own = positions.ChildCount(); own + i < SEATS; ++i) {
            const int row = i / PER_ROW, place = i % PER_ROW;
            SceneObject::Create("Seat", &positions)
                .transform.SetLocalPosition({(place - MIDDLE) * 0.7f, 0.15f * row, -3.3f - 0.9f * row});
        }
        auto setting = *AssetLoadManager::LoadSelvikAssetFromAssetBundle<AudienceSetting>(
            AudienceSetting::CUSTOMIZED_AUDIENCE_ASSET_PATH);
        setting.audienceCountTotal = SEATS;
        crowd = setting.CreateGroup(AudienceType::Default, SEATS / 6);
        crowd->Initialize(SceneObject::Create("Crowd"), *FindComponent<AudiencePositionReference>());
        const auto colors = PenlightUtil::GetPenlightColorSetting();
        for (int i = 0; i < crowd->AudienceCount(); ++i) {
            crowd->Data().IsSwings[i] = 1;
            auto& seat = *crowd->GetModifier(i);
            const auto& color = colors->colorTable[i % colors->colorTable.size()];
            seat.SetSwing(true);
            seat.SetMainColor(color.penlightColor);
            seat.SetSubColor(color.penlightEmissionColor);
            seat.Apply();
        }
        if (crowd->AudienceCount() != SEATS) throw std::runtime_error("the crowd has the wrong size");
        swing = Frame::On(Frame::Phase::Animation, [this] { crowd->Update(static_cast<float>(Clock::Time())); });
    }

    /// As the event scene does at the first seat, and waits for the interface to show.
    static void SetUpControls() {
        const InGameUserControlSetupper::ControlSettings seat{.position = {0, 0, -5.6f},
                                                              .rotation = AngleAxis(0, UP),
                                                              .vrType = VRType::Swipe,
                                                              .usePenlight = true,
                                                              .usePositionChange = true};
        const auto run = ApplicationManager::Instance().StartRoutine(InGameUserControlSetupper::SetUp(seat));
        if (!StepUntil([&] { return run.IsDone(); }, 3)) throw std::runtime_error("the controls were not set up");
        StepSeconds(1.5);
    }

    std::optional<CommentStream> comments;
    std::unique_ptr<IAudienceGroup> crowd;
    std::vector<Ref<SceneObject>> bones;
    Subscription motion, swing;
};

/// Every performer on the stage played by motion receivers from packets of her own bone lists, a packet a frame as the
/// room relays them, where the show has a stand-in turn a few bones: each bone turns its own way, in four poses.
class RelayedMotion {
public:
    static constexpr int POSES = 4;

    RelayedMotion() {
        SyncMotionSerializer writer;
        for (auto* settings : FindComponents<AvatarSettings>()) {
            auto& avatar = settings->Owner();
            auto& motion = avatar.AddComponent<SyncMotion>();
            motion.Initialize();
            auto& receiver = avatar.AddComponent<SyncMotionReceiver>();
            receiver.Initialize(false);
            // Stepped here, so that its time can be taken.
            receiver.SetEnabled(false);
            auto& performer = performers.emplace_back(Performer{&receiver, {}});
            for (int pose = 0; pose < POSES; ++pose) {
                const auto turned = [&](const BoneList& bones) {
                    std::vector<Quat> rotations;
                    for (std::size_t i = 0; i < bones.size(); ++i)
                        rotations.push_back(bones[i]->transform.LocalRotation() *
                                            FromEuler(Vec3(i % 7, i % 11, i % 5) * static_cast<float>(2 * (pose + 1))));
                    return rotations;
                };
                std::vector<Vec3> positions;
                for (const auto& bone : motion.SyncPositions())
                    positions.push_back(bone->transform.LocalPosition() + UP * (0.01f * static_cast<float>(pose)));
                writer.SyncMotionSerialize(1, positions, turned(motion.SyncRotations()),
                                           turned(motion.SyncUnpackRotations()), {}, performer.packets[pose]);
            }
        }
        if (performers.size() != PERFORMERS) throw std::runtime_error("the stage has the wrong number of performers");
        play = Frame::On(Frame::Phase::Messages, [this] { Play(); });
    }

    /// Seconds of each frame's posing so far.
    const std::vector<double>& Times() const { return times; }

private:
    struct Performer {
        SyncMotionReceiver* receiver;
        std::array<std::vector<std::uint8_t>, POSES> packets;
    };

    void Play() {
        const auto start = std::chrono::steady_clock::now();
        const double now = Clock::Time();
        // A packet and a half behind the newest, as the venue's receivers play.
        const double playTime = now - 1.5 / 30;
        for (auto& [receiver, packets] : performers) {
            receiver->Receive(packets[frame % POSES], static_cast<std::uint64_t>(now * 1000));
            receiver->Step({true, true, playTime, playTime - 1.0, 0});
        }
        ++frame;
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    std::vector<Performer> performers;
    std::vector<double> times;
    int frame = 0;
    Subscription play;
};

double Percentile99(std::vector<double> times) {
    std::ranges::sort(times);
    return times[static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(times.size()))) - 1];
}

/// The show with its window open on the software rasteriser, and the log at its limit, as after twenty seconds. It
/// lasts as long as the process, which measures one figure.
Show& OpenShow(bool newTexts = false) {
    static Show show(newTexts);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Window::Open("Selvik");
    show.Play(SETTLING, CommentCacheData::COMMENT_LIST_MAX);
    return show;
}

const Figure LOGIC("show.logic_ms_p99", AtMost(1),
                   [] { return Percentile99(OpenShow().LogicTimes(CommentCacheData::COMMENT_LIST_MAX)); });

// The same with comments that never repeat, which share no text's layout.
const Figure LOGIC_NEW_TEXTS("show.logic_new_texts_ms_p99", AtMost(1), [] {
    return Percentile99(OpenShow(true).LogicTimes(CommentCacheData::COMMENT_LIST_MAX));
});

const Figure LOG_GROWTH("show.log_growth_ratio", AtMost(1.2), [] {
    auto& show = OpenShow();
    return Ratio(
        5, [&] { return Percentile99(show.LogicTimes(CommentCacheData::COMMENT_LIST_MAX)); },
        [&] { return Percentile99(show.LogicTimes(20)); });
});

// What share of the frame posing the whole stage from relayed motion takes. The figure is there to be read; its bound
// only catches posing that has grown to half again as much as it takes now.
const Figure POSING_SHARE("show.posing_share", AtMost(0.2), [] {
    auto& show = OpenShow();
    const RelayedMotion motion;
    const auto frames = show.LogicTimes(CommentCacheData::COMMENT_LIST_MAX);
    double posing = 0, frame = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        posing += motion.Times()[motion.Times().size() - frames.size() + i];
        frame += frames[i] / 1000;
    }
    return posing / frame;
});

const Figure MEMORY("show.peak_rss_mb", AtMost(500), [] {
    OpenShow().Play(FRAMES, CommentCacheData::COMMENT_LIST_MAX);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("the peak resident memory is not known");
});

const Figure FRAME_RATE("show.software_fps", AtLeast(25), [] {
    auto& show = OpenShow();
    constexpr int RUN = FRAMES / 5;
    const auto play = [&] { show.Play(RUN, CommentCacheData::COMMENT_LIST_MAX); };
    return RUN / std::min({Time(play), Time(play), Time(play)});
});

}  // namespace
}  // namespace selvik::bench
