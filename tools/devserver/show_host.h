#pragma once

#include <filesystem>
#include <memory>

#include "devserver/motion.h"
#include "platform/room/wire.h"

struct OpusEncoder;

namespace selvik::devserver {

/// What a title puts on stage, read once from its folder.
struct Show {
    struct Performer {
        /// The costume's template in the title.
        std::string modelPath;
        /// Of the avatar table.
        std::int32_t avatarId = 0;
        BoneLists bones;
        /// Of each rotation, its humanoid bone, or none for one that stays at rest.
        std::vector<std::optional<HumanBone>> humanBones;
    };
    /// Something that a performer holds or wears, shown for part of each loop.
    struct Prop {
        /// Of the prop table.
        std::int32_t id = 0, avatarId = 0;
        /// Seconds into the loop.
        double from = 0, to = 0;
    };
    struct Note {
        double start = 0, length = 0;
        /// 0 to 4: A, I, U, E, O.
        int vowel = 0;
    };

    std::vector<Performer> performers;
    /// Of the performers on stage.
    std::vector<Prop> props;
    /// One loop of the song and the dance, in seconds.
    double length = 0;
    /// 48 kHz mono, `length` long.
    std::vector<float> song;
    /// The sung ones, which open the performers' mouths.
    std::vector<Note> melody;
};

/// The costumes of `title`'s tables, in order, their avatars' props, and a song to the beat of the sample dance. Throws
/// `std::runtime_error` for content that cannot be read.
Show ReadShow(const std::filesystem::path& title);

/// The room as its host sees it.
class Stage {
public:
    virtual ~Stage() = default;
    /// Gives `object` its id, owned by the host, and shows it to the room.
    virtual std::uint32_t Spawn(wire::Instantiate object) = 0;
    /// A `Call`, `Sound` or `ActionCommand` of the host, or a `PlayerParametersChanged` of its own parameters, to the
    /// room.
    virtual void Send(wire::Message message) = 0;
};

/// The scripted member of a room with an audience: it puts the performers on stage, makes them dance and sing, and
/// keeps the heartbeats going, and shows their props in time with the dance. It plays the show in a loop from the
/// moment it is made.
class ShowHost {
public:
    static constexpr std::uint32_t PLAYER_ID = 1;
    /// An operator's role.
    static constexpr std::int32_t ROLE = 16;
    static constexpr std::uint64_t HEARTBEAT_MS = 500;
    static constexpr double MOTION_HZ = 30;
    static constexpr std::uint64_t SOUND_FRAME_MS = 20;
    /// A beat of the dance: props come and go on one.
    static constexpr std::uint64_t PROP_CHECK_MS = 500;

    /// `now` is milliseconds on the room's shared clock.
    ShowHost(Stage& stage, std::shared_ptr<const Show> show, std::uint64_t now);
    ~ShowHost();
    ShowHost(const ShowHost&) = delete;
    ShowHost& operator=(const ShowHost&) = delete;

    /// Sends what has fallen due by `now`. Whatever fell due long ago is skipped rather than sent in a burst.
    void Tick(std::uint64_t now);
    /// When `Tick` next has something to send.
    std::uint64_t NextDue() const;
    /// While paused, the heartbeats that fall due are skipped, so that a client sees a weak network.
    void SetHeartbeatsPaused(bool paused) { heartbeatsPaused = paused; }

private:
    /// A repeating piece of the show.
    struct Timer {
        std::uint64_t count = 0;
        /// Milliseconds between two.
        double period = 0;
        std::uint64_t Due(std::uint64_t start) const {
            return start + static_cast<std::uint64_t>(static_cast<double>(count) * period);
        }
    };

    void SendHeartbeats(std::uint64_t now);
    void SendMotion(std::uint64_t now);
    void SendSound(std::uint64_t now);
    void SendExpression(std::uint64_t now);
    void SendGaze(std::uint64_t now);
    void SendProps(std::uint64_t now);
    /// The ids of the props shown then.
    std::vector<std::int32_t> PropsAt(std::uint64_t now) const;
    /// Seconds into the loop.
    double ShowTime(std::uint64_t now) const;

    Stage& stage;
    std::shared_ptr<const Show> show;
    std::uint64_t start;
    std::int32_t syncCounter;
    std::vector<std::uint32_t> heartbeats, performers;
    std::uint32_t music = 0;
    /// Of the props that the host's "ap" parameter lists.
    std::vector<std::int32_t> shownProps;
    std::uint32_t soundSequence = 0;
    bool heartbeatsPaused = false;
    Timer heartbeat{0, HEARTBEAT_MS}, motion{0, 1000 / MOTION_HZ}, sound{0, SOUND_FRAME_MS}, expression{1, 4000},
        gaze{1, 3000}, props{1, PROP_CHECK_MS};
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder;
};

}  // namespace selvik::devserver
