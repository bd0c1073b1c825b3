#pragma once

#include <filesystem>
#include <memory>

#include "devserver/motion.h"
#include "devserver/room_constants.h"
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
        /// The costume's file name, which her object in the room goes by.
        std::string fileName;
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
    /// One entry of the set list, which the venue plays as a timeline.
    struct Song {
        std::int32_t id = 0;
        /// Its timeline settings' name, which chooses the host's cues for it.
        std::string name;
        /// Seconds, as long as its timeline; 0 for one that the client cannot find either.
        double length = 0;
    };
    /// Of the venue's stage props and physics props, by their file names.
    struct VenueProp {
        std::int32_t id = 0;
        std::string fileName;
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
    /// In the order in which they play: the chain of the first live that has a set list, from its first entry, each
    /// entry once.
    std::vector<Song> setList;
    std::vector<VenueProp> sceneProps, physicProps;
};

/// The costumes of `title`'s tables, in order, their avatars' props, a song to the beat of the sample dance, and the
/// set list with its venue's props. Throws `std::runtime_error` for content that cannot be read.
Show ReadShow(const std::filesystem::path& title);

/// Seconds: the `duration` of the timeline that the set-list entry's settings lead to, else the end of its last clip;
/// 0 when the settings, the template, its director or the timeline cannot be read.
double SongLength(const std::filesystem::path& title, const std::string& playableDataName);

/// The room as its host sees it.
class HostRoom {
public:
    virtual ~HostRoom() = default;
    /// Gives `object` its id, owned by the host, and shows it to the room.
    virtual std::uint32_t Spawn(wire::Instantiate object) = 0;
    /// A `Call`, `Sound` or `ActionCommand` of the host, or a `PlayerParametersChanged` of its own parameters, to the
    /// room.
    virtual void Send(wire::Message message) = 0;
};

/// The scripted member of a room with an audience: it puts the performers on stage, makes them dance and sing, and
/// keeps the heartbeats going, and shows their props in time with the dance. It plays the show in a loop from the
/// moment it is made: once the performers stand, it starts the set list with the timeline command, changes the
/// lights for each song with the stage-light command, and works the screens, the videos and the venue's props with
/// room events and calls as the songs go. After the last song and a moment of dark it starts again.
class ShowHost {
public:
    static constexpr std::uint32_t PLAYER_ID = 1;
    /// An operator's role.
    static constexpr std::int32_t ROLE = room::ROOM_MANAGER_ROLE;
    static constexpr std::uint64_t HEARTBEAT_MS = 500;
    static constexpr double MOTION_HZ = 30;
    static constexpr std::uint64_t SOUND_FRAME_MS = 20;
    /// A beat of the dance: props come and go on one.
    static constexpr std::uint64_t PROP_CHECK_MS = 500;
    /// From the host's arrival to the first song, so that every client has made the performers by then.
    static constexpr std::uint64_t SHOW_LEAD_MS = 2'000;
    /// Of dark between the last song and the first.
    static constexpr std::uint64_t SHOW_GAP_MS = 4'000;
    /// How often the venue's prop lists go out again, for those who came in since.
    static constexpr std::uint64_t VENUE_PROPS_MS = 5'000;
    static constexpr double BALL_HZ = 10;
    /// The fixed identities of the venue's receivers: the room's events, its stage props, its physics props.
    static constexpr std::uint32_t EVENT_RECEIVER = 1000, SCENE_PROPS = 1001, PHYSIC_PROPS = 1002;
    /// The fixed identity of the connectivity test's turning object, which counts the test packets that reach it.
    static constexpr std::uint32_t STREAMING_ROTATER = 1004;
    /// The fixed identity by which the operator client reaches the venue's voice meter.
    static constexpr std::uint32_t VOICE_METER = 305028762;
    static constexpr double TEST_PACKET_HZ = 10;
    static constexpr std::size_t TEST_PACKET_BYTES = 256;

    /// `now` is milliseconds on the room's shared clock. `movieUrl` is what the venue's video surface plays; without
    /// one the host shows no video.
    ShowHost(HostRoom& stage, std::shared_ptr<const Show> show, std::uint64_t now, std::string movieUrl = {});
    ~ShowHost();
    ShowHost(const ShowHost&) = delete;
    ShowHost& operator=(const ShowHost&) = delete;

    /// Sends what has fallen due by `now`. Whatever fell due long ago is skipped rather than sent in a burst.
    void Tick(std::uint64_t now);
    /// When `Tick` next has something to send.
    std::uint64_t NextDue() const;
    /// While paused, the heartbeats that fall due are skipped, so that a client sees a weak network.
    void SetHeartbeatsPaused(bool paused) { heartbeatsPaused = paused; }
    /// Goes on from `showMs` into the loop at `now`, as a host that fell that far behind would: the commands in force
    /// go out at once, and the cues after that moment in their turn. A moment further into its song than the clock
    /// has run starts that song at the clock's 0.
    void MoveTo(std::uint64_t now, std::uint64_t showMs);
    /// Of dark between the last song and the first, from the next end of the set list on.
    void SetGap(std::uint64_t gapMs);
    /// From its start on, the host also streams the connectivity test's packets, as the test room's sender does.
    void SendTestPackets() { testPackets = true; }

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
    void SendCues(std::uint64_t now);
    void SendVenueProps(std::uint64_t now);
    void SendBall(std::uint64_t now);
    void SendTestPacket(std::uint64_t now);
    /// The ids of the props shown then.
    std::vector<std::int32_t> PropsAt(std::uint64_t now) const;
    /// Seconds into the loop.
    double ShowTime(std::uint64_t now) const;
    /// Lays out one loop of the show's cues, which begins `SHOW_LEAD_MS` after `now`.
    void WriteCues(std::uint64_t now);
    /// When the cue `next` of the loop `loop` falls due; before the clock's 0 for one that a move has passed over.
    std::int64_t CueDue() const;
    /// Counts the loops from the current one, so that the loop's length may change.
    void Rebase();
    /// `message` as it goes out at `now`.
    void SendCue(wire::Message message, std::uint64_t now);
    /// Keeps what the venue's prop lists hold.
    void Track(const wire::Message& message);
    /// Seconds into the finale, while it plays; none otherwise.
    std::optional<double> FinaleTime(std::uint64_t now) const;

    HostRoom& stage;
    std::shared_ptr<const Show> show;
    std::uint64_t start;
    std::string movieUrl;
    std::int32_t syncCounter;
    std::vector<std::uint32_t> heartbeats, performers;
    std::uint32_t music = 0;
    /// The lead's voice in the hall.
    std::uint32_t voice = 0;
    /// Of the props that the host's "ap" parameter lists.
    std::vector<std::int32_t> shownProps;
    std::uint32_t soundSequence = 0;
    bool heartbeatsPaused = false, testPackets = false;
    Timer heartbeat{0, HEARTBEAT_MS}, motion{0, 1000 / MOTION_HZ}, sound{0, SOUND_FRAME_MS}, expression{1, 4000},
        gaze{1, 3000}, props{1, PROP_CHECK_MS}, venueProps{1, VENUE_PROPS_MS}, ball{0, 1000 / BALL_HZ},
        testPacket{0, 1000 / TEST_PACKET_HZ};
    /// One loop of the show: milliseconds from its start, and what goes out then, in order. Empty without songs.
    std::vector<std::pair<std::uint64_t, wire::Message>> cues;
    /// Of the songs that take time: milliseconds from the loop's start, and the entry's id.
    std::vector<std::pair<std::uint64_t, std::int32_t>> entries;
    std::uint64_t loopMs = 0, songsMs = 0;
    /// When the first loop started, or would have, on the shared clock.
    std::int64_t showStart = 0;
    /// Of the loop after this one, once asked for.
    std::optional<std::uint64_t> nextGapMs;
    /// The next cue to send.
    std::uint64_t loop = 0;
    std::size_t next = 0;
    /// Of the finale in a loop, in milliseconds; equal while there is none.
    std::uint64_t finaleFrom = 0, finaleTo = 0;
    /// What the venue's prop lists hold now.
    std::vector<std::int32_t> shownSceneProps, shownPhysicProps;
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder;
};

}  // namespace selvik::devserver
