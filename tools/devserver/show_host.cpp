#include "devserver/show_host.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>

#include <fmt/format.h>
#include <opus/opus.h>

#include "devserver/room_constants.h"
#include "platform/assets/data_node.h"
#include "platform/base/files.h"
#include "platform/room/sync_time_manager.h"
#include "platform/text/pieces.h"
#include "sample_content/performers/motions.h"
#include "sample_content/sound/synthesiser.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;

constexpr int SAMPLE_RATE = 48000;
constexpr int FRAME_SAMPLES = SAMPLE_RATE * ShowHost::SOUND_FRAME_MS / 1000;
constexpr std::size_t MAX_OPUS_BYTES = 1500;
/// The sample dance: 16 beats at 120 a minute.
constexpr double BEAT = 0.5;
constexpr int BEATS = 16;
/// What falls due later than this after its time is skipped.
constexpr std::uint64_t MAX_LATENESS_MS = 250;
/// Of the performers' faces: Default, Joy, Wink, Surprise, Sorrow, Angry, Excited, Shy, Love.
constexpr int EXPRESSIONS = 9;
constexpr std::int32_t EXPRESSION_ACTION = 1;
constexpr double PERFORMER_SPACING = 1.2;
constexpr const char* PROP_RECEIVER = "Prefabs/AvatarPropReceiver";
constexpr const char* JOINT_RECEIVER = "Prefabs/AvatarReceivers/avatarjoints";
constexpr const char* TEXTURE_RECEIVER = "Prefabs/AvatarReceivers/avatartextures";
/// Of the room's action commands.
constexpr std::int32_t TIME_LINE_ACTION = 2, STAGE_LIGHT_ACTION = 3;
/// The audience plays the show this far behind the shared clock, and the host's actions with it; what takes effect as
/// it arrives (room events, calls, the room's levers) goes out this much after its moment, so that a fan sees it with
/// the song's own moment and not before the song has come.
constexpr auto PLAY_DELAY_MS = static_cast<std::uint64_t>(SyncTimeManager::PLAY_DELAY * 1000);
/// Seconds after its command by which a light change is complete.
constexpr float LIGHT_FADE = 1.5f;
/// The venue's dark light preset, between two loops.
constexpr std::int32_t DARK_PRESET = 3;
/// The name that the screen controller takes for every screen.
constexpr const char* EVERY_SCREEN = "全て";
/// The display id of the venue's video surface.
constexpr std::int32_t MAIN_DISPLAY = 1;
/// The venue sound that loops between the shows.
constexpr const char* LOBBY_MUSIC = "lobby_loop";

using namespace room;

/// What the host does during a song.
struct Cue {
    enum What {
        Light,
        Screen,
        DefaultScreen,
        Slot,
        SlotStart,
        Movie,
        MovieStop,
        Volume,
        SceneProps,
        PhysicProps,
        /// A call to the performer of index `number`, as her performer client makes it: `names[0]` with `arguments`.
        Performer,
        /// The room event of code `number`, with `arguments[0]` as its content.
        Event,
        /// A call to the venue's voice meter, as the operator client makes it: the loudest voice, `number`.
        VoiceMeter,
        /// The host's own player parameter `names[0]`, as the performer clients set theirs, to `arguments[0]`.
        PlayerParameter,
        /// A call to the lead's voice object, as her performer client makes it, that sets it on the head of the
        /// performer of index `number`.
        VoiceTarget
    };
    /// The song's timeline settings' name; empty for the end of the set list.
    std::string_view song;
    /// Seconds after the song's start.
    double at;
    What what;
    /// The light preset, or the volume in hundredths.
    int number = 0;
    /// The screen and its picture or pictures (of the cloud store), or the file names of the props to show.
    std::vector<std::string_view> names = {};
    std::vector<RoomValue> arguments = {};
    RpcMarker marker = RpcMarker::Operatable;
};

/// The song whose time the physics ball bounces through.
constexpr std::string_view FINALE = "Finale";
constexpr double BALL_SWING = 2.4, BALL_RADIUS = 0.35, BALL_HEIGHT = 1.1;
constexpr float BALL_Z = -1, BALL_HIT_VOLUME = 0.4f;
/// It lands on every fifth, at ten a second.
constexpr std::uint64_t BALL_TICKS_A_BEAT = 5;

/// Each song's in the order of their times. The pictures come from the cloud store, the props from the venue's
/// tables. A title without a song has none of its cues. A boxed array is spelt out as one `RoomValue`, so that the
/// list of one entry does not become the entry itself.
const Cue CUES[] = {
    {"Opening", 0, Cue::Light, 0},
    {"Opening", 0, Cue::Screen, 0, {EVERY_SCREEN, "cover-live.png"}},
    {"Opening", 0, Cue::Volume, 60},
    // The lead's voice comes from her head as each loop begins.
    {"Opening", 0.5, Cue::VoiceTarget, 0},
    {"Opening", 4, Cue::Movie},
    {"Opening",
     20,
     Cue::Slot,
     0,
     {"LeftScreen", "icon-1.png", "icon-2.png", "icon-3.png", "icon-4.png", "icon-5.png", "icon-6.png"}},
    {"Opening", 22, Cue::SlotStart},
    {"Opening", 28, Cue::Screen, 0, {"LeftScreen", "icon-3.png"}},
    // The lead holds her eyes open through the last long note, and blinks again after it.
    {"Opening", 24, Cue::Performer, 0, {"changeAutoEyeBlink"}, {false}, RpcMarker::Plain},
    {"Opening", 30, Cue::Performer, 0, {"changeAutoEyeBlink"}, {true}, RpcMarker::Plain},
    {"Ballad", 0, Cue::Light, 1},
    {"Ballad", 0, Cue::MovieStop},
    {"Ballad", 0, Cue::Screen, 0, {EVERY_SCREEN, "cover-note.png"}},
    {"Ballad", 0, Cue::SceneProps, 0, {"MicStand"}},
    {"Ballad", 22, Cue::SceneProps},
    // Through the second verse the performers look up to the back of the hall, the audience's side of it.
    {"Ballad", 8, Cue::Event, SET_EYE_TARGET_IS_EXPERIENCER, {}, {false}},
    {"Ballad", 8, Cue::Event, EYE_TARGET_POSITION, {}, {RoomValue(std::vector<RoomValue>{false, Vec3(0, 2.5f, -8)})}},
    // The partner's mouth, sent once on its own, rounds to an "o" for the breath before the last line.
    {"Ballad", 20, Cue::Performer, 1, {"RecvBlendLip"}, {std::vector<std::uint8_t>{0, 0, 0, 0, 100}}},
    // The skirts take the evening's shade for the chorus's second line, and their own colours again for the finale.
    {"Ballad", 14, Cue::Performer, 0, {"ChangeShaderColor"}, {std::int32_t{1}}},
    {"Ballad", 14, Cue::Performer, 1, {"ChangeShaderColor"}, {std::int32_t{1}}},
    {"Finale", 0, Cue::Performer, 0, {"ChangeShaderColor"}, {std::int32_t{0}}},
    {"Finale", 0, Cue::Performer, 1, {"ChangeShaderColor"}, {std::int32_t{0}}},
    // A peace sign through the chorus's second line: the lead's preset 2, her left hand. Every joint object of the
    // host's reads it, so the partner signs her own preset 2 with the lead.
    {"Ballad", 14, Cue::PlayerParameter, 0, {"aj"}, {std::vector<std::int32_t>{1, 1, 2}}},
    {"Ballad", 20, Cue::PlayerParameter, 0, {"aj"}, {std::vector<std::int32_t>{1, 1, -1}}},
    // The last song's timeline has the big screen's player and the side screens to itself.
    {"Finale", 0, Cue::Light, 2},
    {"Finale", 0, Cue::SceneProps, 0, {"Balloons"}},
    {"Finale", 0, Cue::PhysicProps, 0, {"Ball"}},
    // The experiencer's place, which the stage crew's camera takes while the view is theirs.
    {"Finale",
     8,
     Cue::Event,
     EXPERIENCER_TRANSFORM,
     {},
     {RoomValue(std::vector<RoomValue>{Vec3(0, 1.6f, -4), Quat(1, 0, 0, 0)})}},
    // The hall cheers the last chorus, and the meter beside the stage swells with the loudest voice.
    {"Finale", 24, Cue::VoiceMeter, 45},
    {"Finale", 25, Cue::VoiceMeter, 70},
    {"Finale", 26, Cue::VoiceMeter, 90},
    {"Finale", 28, Cue::VoiceMeter, 60},
    // The lead dances the finale in her partner's colours, and has her own back in the dark after it.
    {"Finale", 0, Cue::PlayerParameter, 0, {"at"}, {std::vector<std::int32_t>{1, 1}}},
    {"", 0, Cue::Light, DARK_PRESET},
    {"", 0, Cue::MovieStop},
    {"", 0, Cue::DefaultScreen, 0, {EVERY_SCREEN, "cover-ended.png"}},
    {"", 0, Cue::SceneProps},
    {"", 0, Cue::PhysicProps},
    {"", 0, Cue::VoiceMeter, 0},
    // As the last song hands them back to the room, each performer's client shows her again, so that none is left
    // hidden through the dark.
    {"", 0, Cue::Performer, 0, {"SetVisible"}, {true}},
    {"", 0, Cue::Performer, 1, {"SetVisible"}, {true}},
    {"", 0, Cue::PlayerParameter, 0, {"at"}, {std::vector<std::int32_t>{1, 0}}},
    // In the dark the lead steps forward to bow, and back.
    {"", 0.3, Cue::Performer, 0, {"ReceivePosition"}, {Vec3(0, 0, 0.3f)}},
    {"", 1.5, Cue::Performer, 0, {"ReceivePosition"}, {Vec3(0, 0, -0.3f)}},
};

/// The cells of a table's records, after its two header lines. A table that may be missing has no records then.
std::vector<std::vector<std::string>> ReadTable(const fs::path& file, bool required = true) {
    const auto text = ReadFile(file);
    if (!text && !required) return {};
    if (!text) throw std::runtime_error(fmt::format("{} cannot be read", file.string()));
    std::vector<std::vector<std::string>> rows;
    int line = 0;
    for (const auto row : std::views::split(std::string_view(*text), '\n')) {
        std::string_view cells(row.begin(), row.end());
        if (cells.ends_with('\r')) cells.remove_suffix(1);
        if (line++ < 2 || cells.empty()) continue;
        auto& record = rows.emplace_back();
        for (const auto cell : std::views::split(cells, '\t')) record.emplace_back(cell.begin(), cell.end());
    }
    return rows;
}

std::string Cell(const std::vector<std::string>& row, std::size_t column) {
    return column < row.size() ? row[column] : "";
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Phrase {
    double pitch, beat, beats;
};

/// C, A minor, F and G, and a tune that falls back home.
constexpr Phrase MELODY[] = {{72, 0, 1},      {76, 1, 1},  {79, 2, 1.5}, {76, 3.5, 0.5}, {76, 4, 1},
                             {72, 5, 1},      {69, 6, 2},  {69, 8, 1},   {72, 9, 1},     {77, 10, 1.5},
                             {76, 11.5, 0.5}, {74, 12, 1}, {71, 13, 1},  {67, 14, 1},    {72, 15, 1}};
constexpr double BASS[] = {48, 45, 41, 43};
constexpr sample_content::Instrument DRUM{{{{1, 1, 0.06}, {1.6, 0.4, 0.03}}}, 0.001, 0.02};

void Compose(Show& show) {
    sample_content::Sound song{.rate = SAMPLE_RATE, .channels = 1};
    int vowel = 0;
    for (const auto& [pitch, beat, beats] : MELODY) {
        const double start = beat * BEAT, length = beats * BEAT * 0.85;
        sample_content::AddNote(song, sample_content::KEYS, {.pitch = pitch, .start = start, .length = length});
        show.melody.push_back({start, length, vowel++ % 5});
    }
    for (int bar = 0; bar < 4; ++bar)
        sample_content::AddNote(song, sample_content::MARIMBA,
                                {.pitch = BASS[bar], .start = bar * 4 * BEAT, .length = 3.6 * BEAT, .level = 0.8});
    for (int beat = 0; beat < BEATS; ++beat)
        sample_content::AddNote(song, DRUM, {.pitch = 40, .start = beat * BEAT, .length = 0.05, .level = 0.9});
    sample_content::Normalise(song, 0.6f);
    show.length = BEATS * BEAT;
    song.samples.resize(static_cast<std::size_t>(show.length * SAMPLE_RATE));
    show.song = std::move(song.samples);
}

std::array<std::uint8_t, 5> LipsAt(const Show& show, double seconds) {
    std::array<std::uint8_t, 5> lips{};
    for (const auto& note : show.melody)
        if (seconds >= note.start && seconds < note.start + note.length) {
            const double opened = 1 - 0.6 * (seconds - note.start) / note.length;
            lips[note.vowel] = static_cast<std::uint8_t>(std::clamp(std::lround(opened * 100), 0L, 100L));
        }
    return lips;
}

/// The dance leads with the right arm for its first half, and mirrors that in the second: a prop comes out in the hand
/// that leads. One held elsewhere stays.
std::pair<double, double> PropWindow(std::string_view bone) {
    constexpr double HALF = BEATS * BEAT / 2;
    if (bone == "RightHand") return {0, HALF};
    if (bone == "LeftHand") return {HALF, 2 * HALF};
    return {0, 2 * HALF};
}

std::int32_t Number(const std::string& cell) {
    std::int32_t value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return value;
}

std::optional<DataNode> ReadYaml(const fs::path& file) {
    const auto text = ReadFile(file);
    if (!text) return std::nullopt;
    try {
        return DataNode::Parse(*text, file.string());
    } catch (const AssetError&) {
        return std::nullopt;
    }
}

std::string TextOf(const DataNode& node, std::string_view key) {
    const auto* found = node.Find(key);
    return found && found->kind == DataNode::Kind::Text ? found->text : "";
}

double NumberOf(const DataNode& node, std::string_view key) {
    const auto text = TextOf(node, key);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// The end of the timeline's last clip.
double LastClipEnd(const DataNode& timeline) {
    double end = 0;
    const auto* tracks = timeline.Find("tracks");
    if (!tracks || tracks->kind != DataNode::Kind::List) return 0;
    for (const auto& track : tracks->items) {
        const auto* clips = track.Find("clips");
        if (!clips || clips->kind != DataNode::Kind::List) continue;
        for (const auto& clip : clips->items) end = std::max(end, NumberOf(clip, "start") + NumberOf(clip, "duration"));
    }
    return end;
}

/// The first live with a set list: its chain from the group's first entry, each entry once, so that a chain that
/// comes back on itself ends there; and the props of that live's venue.
void ReadSetList(const fs::path& title, Show& show) {
    std::string group, scene;
    for (const auto& row : ReadTable(title / "Data/TSV/live.tsv", false))
        if (Number(Cell(row, 3)) != 0) {
            group = Cell(row, 3);
            scene = Cell(row, 2);
            break;
        }
    if (group.empty()) return;
    struct Entry {
        std::string name;
        std::int32_t next = 0;
    };
    std::map<std::int32_t, Entry> entries;
    std::int32_t first = 0;
    for (const auto& row : ReadTable(title / "Data/TSV/set_list.tsv", false)) {
        if (Cell(row, 1) != group) continue;
        const auto id = Number(Cell(row, 0));
        if (entries.empty()) first = id;
        entries.try_emplace(id, Entry{Cell(row, 2), Number(Cell(row, 3))});
    }
    std::set<std::int32_t> played;
    for (auto id = first; id > 0 && entries.contains(id) && played.insert(id).second; id = entries[id].next)
        show.setList.push_back({.id = id, .name = entries[id].name, .length = SongLength(title, entries[id].name)});

    for (const auto& [file, props] :
         {std::pair{"scene_prop.tsv", &show.sceneProps}, {"physic_prop.tsv", &show.physicProps}})
        for (const auto& row : ReadTable(title / "Data/TSV" / file, false))
            if (Cell(row, 1) == scene) props->push_back({.id = Number(Cell(row, 0)), .fileName = Cell(row, 3)});
}

/// None for a video cue without a video.
std::optional<wire::Message> MessageOf(const Cue& cue, const Show& show, const std::string& movieUrl,
                                       const std::vector<std::uint32_t>& performers, std::uint32_t voice) {
    const auto event = [](std::uint8_t code, RoomValue content) {
        return wire::Call{.objectId = ShowHost::EVENT_RECEIVER,
                          .method = "NotifyEvent",
                          .marker = RpcMarker::Operatable,
                          .target = RPCTarget::AllInSession,
                          .arguments = {RoomValue(code), std::move(content)},
                          .sender = ShowHost::PLAYER_ID};
    };
    const auto ids = [&](const std::vector<Show::VenueProp>& of) {
        std::vector<std::int32_t> shown;
        for (const auto& prop : of)
            if (std::ranges::find(cue.names, std::string_view(prop.fileName)) != cue.names.end())
                shown.push_back(prop.id);
        return shown;
    };
    const auto props = [&](std::uint32_t receiver, const char* method, const std::vector<Show::VenueProp>& of) {
        return wire::Call{.objectId = receiver,
                          .method = method,
                          .marker = RpcMarker::Operatable,
                          .target = RPCTarget::AllInSession,
                          .arguments = {RoomValue(ids(of))},
                          .sender = ShowHost::PLAYER_ID};
    };
    const auto texts = [&](std::size_t from) {
        return std::vector<std::string>(cue.names.begin() + static_cast<std::ptrdiff_t>(from), cue.names.end());
    };
    // url, display id, full screen, hidden at the end, looping.
    const auto movie = [&](bool endBack, bool loop) {
        // Spelt out, so that the list of one entry does not become the entry itself.
        const RoomValue entry(std::vector<RoomValue>{movieUrl, MAIN_DISPLAY, false, endBack, loop});
        return std::vector<RoomValue>{entry};
    };
    switch (cue.what) {
        case Cue::Light:
            return wire::ActionCommand{.kind = STAGE_LIGHT_ACTION, .parameters = {cue.number, LIGHT_FADE}};
        case Cue::Screen: {
            // No sound effect goes with the picture.
            auto screen = texts(0);
            screen.emplace_back();
            return event(SHOW_TV_SCREEN, std::move(screen));
        }
        case Cue::DefaultScreen:
            return event(SHOW_DEFAULT_TV_SCREEN, texts(0));
        case Cue::Slot:
            return event(READY_SLOT_IMAGE_LIST, std::vector<RoomValue>{std::string(cue.names.at(0)), texts(1)});
        case Cue::SlotStart:
            return event(START_IMAGE_SLOT, RoomValue());
        case Cue::Movie:
            if (movieUrl.empty()) return std::nullopt;
            return event(PLAY_MOVIE, movie(false, true));
        case Cue::MovieStop:
            if (movieUrl.empty()) return std::nullopt;
            return event(STOP_MOVIE, movie(true, false));
        case Cue::Volume:
            return event(MOVIE_PLAY_VOLUME_CHANGE, static_cast<float>(cue.number) / 100);
        case Cue::SceneProps:
            return props(ShowHost::SCENE_PROPS, "ReceiveScenePropIds", show.sceneProps);
        case Cue::PhysicProps:
            return props(ShowHost::PHYSIC_PROPS, "ReceivePhysicPropIds", show.physicProps);
        case Cue::Event:
            return event(static_cast<std::uint8_t>(cue.number), cue.arguments.at(0));
        case Cue::VoiceMeter:
            return wire::Call{.objectId = ShowHost::VOICE_METER,
                              .method = "SyncAvatarVoiceDecibelBar",
                              .marker = RpcMarker::Operatable,
                              .target = RPCTarget::AllInSession,
                              .arguments = {static_cast<std::int32_t>(cue.number)},
                              .sender = ShowHost::PLAYER_ID};
        case Cue::PlayerParameter:
            return wire::PlayerParametersChanged{ShowHost::PLAYER_ID,
                                                 {{std::string(cue.names.at(0)), cue.arguments.at(0)}}};
        case Cue::Performer:
            // A title with fewer performers has no call for the one it lacks.
            if (cue.number >= static_cast<int>(performers.size())) return std::nullopt;
            return wire::Call{.objectId = performers[static_cast<std::size_t>(cue.number)],
                              .method = std::string(cue.names.at(0)),
                              .marker = cue.marker,
                              .target = RPCTarget::AllInSession,
                              .arguments = cue.arguments,
                              .sender = ShowHost::PLAYER_ID};
        case Cue::VoiceTarget:
            if (cue.number >= static_cast<int>(show.performers.size())) return std::nullopt;
            return wire::Call{.objectId = voice,
                              .method = "ReceiveTargetName",
                              .marker = RpcMarker::Operatable,
                              .target = RPCTarget::AllInSession,
                              .arguments = {RoomValue(show.performers[static_cast<std::size_t>(cue.number)].fileName)},
                              .sender = ShowHost::PLAYER_ID};
    }
    return std::nullopt;
}

}  // namespace

double SongLength(const fs::path& title, const std::string& playableDataName) {
    if (!IsSafeRelativePath(playableDataName)) return 0;
    const auto settings = ReadYaml(title / "ScriptableObjects/Timeline" / (playableDataName + ".yaml"));
    if (!settings) return 0;
    // The template's path begins with the title's folder.
    const std::string path = TextOf(*settings, "path"), folder = title.filename().string() + "/";
    if (!path.starts_with(folder) || !IsSafeRelativePath(path)) return 0;
    const fs::path bundle = title / (path.substr(folder.size()) + ".bundle");
    const auto original = ReadYaml(bundle / (std::string(FileNameOf(path)) + ".yaml"));
    const auto* director = original ? original->Find("Director") : nullptr;
    if (!director) return 0;
    const auto name = TextOf(*director, "timeline");
    if (!IsSafeRelativePath(name)) return 0;
    const auto timeline = ReadYaml(bundle / (name + ".yaml"));
    if (!timeline) return 0;
    return timeline->Find("duration") ? NumberOf(*timeline, "duration") : LastClipEnd(*timeline);
}

Show ReadShow(const fs::path& title) {
    Show show;
    std::map<std::string, std::string> avatarNames;
    for (const auto& row : ReadTable(title / "Data/TSV/avatar.tsv")) avatarNames[Cell(row, 0)] = Cell(row, 1);
    for (const auto& row : ReadTable(title / "Data/TSV/avatar_costume.tsv")) {
        const std::string fileName = Cell(row, 3);
        const Rig rig = ReadRig(title, fileName, avatarNames[Cell(row, 1)], Cell(row, 4) == "1");
        auto& performer = show.performers.emplace_back();
        performer.avatarId = Number(Cell(row, 1));
        performer.fileName = fileName;
        // As the client's master data names it.
        performer.modelPath = "Prefabs/AvatarCostumes/" + Lower(fileName);
        performer.bones = ListBones(rig);
        for (const auto& bone : performer.bones.rotations) performer.humanBones.push_back(ParseHumanBone(bone));
    }
    for (const auto& row : ReadTable(title / "Data/TSV/avatar_prop.tsv")) {
        const auto avatarId = Number(Cell(row, 1));
        if (std::ranges::none_of(show.performers,
                                 [&](const auto& performer) { return performer.avatarId == avatarId; }))
            continue;
        const auto [from, to] = PropWindow(Cell(row, 4));
        show.props.push_back({.id = Number(Cell(row, 0)), .avatarId = avatarId, .from = from, .to = to});
    }
    Compose(show);
    ReadSetList(title, show);
    return show;
}

ShowHost::ShowHost(HostRoom& stage, std::shared_ptr<const Show> show, std::uint64_t now, std::string movieUrl)
    : stage(stage),
      show(std::move(show)),
      start(now),
      movieUrl(std::move(movieUrl)),
      // A new host starts a new stream at every receiver.
      syncCounter(static_cast<std::int32_t>(now % 1'000'000'000) + 1),
      encoder(nullptr, opus_encoder_destroy) {
    int error = 0;
    encoder.reset(opus_encoder_create(SAMPLE_RATE, 1, OPUS_APPLICATION_AUDIO, &error));
    if (error != OPUS_OK) throw std::runtime_error(fmt::format("no Opus encoder: {}", opus_strerror(error)));

    // The performers come first, so that nothing streams to an avatar that is not there yet.
    const auto count = static_cast<double>(this->show->performers.size());
    for (std::size_t i = 0; i < this->show->performers.size(); ++i) {
        const double place = (static_cast<double>(i) - (count - 1) / 2) * PERFORMER_SPACING;
        performers.push_back(stage.Spawn({.type = InstantiateType::Assetbundle,
                                          .modelPath = this->show->performers[i].modelPath,
                                          .position = {static_cast<float>(place), 0, 0},
                                          .rotation = QuatXyzw(0, 1, 0, 0)}));
    }
    for (int i = 0; i < 2; ++i)
        heartbeats.push_back(
            stage.Spawn({.type = InstantiateType::Resources, .modelPath = "Prefabs/HeartBeat", .rotation = Quat()}));
    music = stage.Spawn(
        {.type = InstantiateType::Resources, .modelPath = "Prefabs/VoiceObject/MusicObject", .rotation = Quat()});
    if (!this->show->performers.empty())
        voice = stage.Spawn({.type = InstantiateType::Resources,
                             .modelPath = "Prefabs/VoiceObject/PerformerVoiceObject",
                             .rotation = Quat()});
    // One receiver for each performer with props, all reading the host's one list.
    std::set<std::int32_t> holders;
    for (const auto& prop : this->show->props)
        if (holders.insert(prop.avatarId).second)
            stage.Spawn({.type = InstantiateType::Resources,
                         .modelPath = PROP_RECEIVER,
                         .rotation = Quat(),
                         .data = {RoomValue(prop.avatarId)}});
    if (!holders.empty()) {
        shownProps = PropsAt(now);
        stage.Send(wire::PlayerParametersChanged{PLAYER_ID, {{PROPS_KEY, RoomValue(shownProps)}}});
    }
    // The lead's texture presets, as her client makes the object; it reads the host's one "at".
    if (!this->show->performers.empty())
        stage.Spawn({.type = InstantiateType::Assetbundle, .modelPath = TEXTURE_RECEIVER, .rotation = Quat()});
    // Each performer's held poses, as her client makes them.
    for (const auto& performer : this->show->performers)
        stage.Spawn({.type = InstantiateType::Assetbundle,
                     .modelPath = JOINT_RECEIVER,
                     .rotation = Quat(),
                     .data = {RoomValue(performer.avatarId)}});
    WriteCues(now);
}

void ShowHost::WriteCues(std::uint64_t now) {
    showStart = static_cast<std::int64_t>(now + SHOW_LEAD_MS);
    const auto add = [&](double seconds, const Cue& cue) {
        if (auto message = MessageOf(cue, *show, movieUrl, performers, voice)) {
            const bool played = std::holds_alternative<wire::ActionCommand>(*message);
            const auto due = static_cast<std::uint64_t>(seconds * 1000) + (played ? 0 : PLAY_DELAY_MS);
            // In the order of their times, and of the table among those of one time.
            const auto after = std::ranges::upper_bound(cues, due, {}, &std::pair<std::uint64_t, wire::Message>::first);
            cues.emplace(after, due, *message);
        }
    };
    double at = 0;
    for (const auto& song : show->setList) {
        for (const auto& cue : CUES)
            // A song that the venue cannot play takes no time, and nothing happens in it.
            if (cue.song == song.name && cue.at < song.length) add(at + cue.at, cue);
        if (song.length > 0) entries.emplace_back(static_cast<std::uint64_t>(at * 1000), song.id);
        if (song.name == FINALE) {
            finaleFrom = static_cast<std::uint64_t>(at * 1000);
            finaleTo = static_cast<std::uint64_t>((at + song.length) * 1000);
        }
        at += song.length;
    }
    if (at <= 0) {
        cues.clear();
        return;
    }
    for (const auto& cue : CUES)
        if (cue.song.empty()) add(at + cue.at, cue);
    // The operators' levers: through the songs the interaction is open and the board shows the show's own; in the
    // dark after the last song the board says that it has ended, the lobby music and the promotional videos play,
    // and the interaction closes until the next loop.
    const auto ended = static_cast<std::uint64_t>(at * 1000) + PLAY_DELAY_MS;
    cues.emplace(
        std::ranges::upper_bound(cues, ended, {}, &std::pair<std::uint64_t, wire::Message>::first), ended,
        wire::RoomParametersChanged{
            {{IN_LIVE_KEY, IN_LIVE_ENDED}, {PLAY_VIDEO_KEY, true}, {MUSIC_KEY, LOBBY_MUSIC}, {DISABLE_UI_KEY, true}}});
    cues.insert(
        cues.begin(),
        {0, wire::RoomParametersChanged{
                {{IN_LIVE_KEY, IN_LIVE_NONE}, {PLAY_VIDEO_KEY, false}, {MUSIC_KEY, ""}, {DISABLE_UI_KEY, false}}}});
    // The show from its first entry, ahead of the cues of its first moment.
    cues.insert(cues.begin(), {0, wire::ActionCommand{.kind = TIME_LINE_ACTION, .parameters = {show->setList[0].id}}});
    songsMs = static_cast<std::uint64_t>(at * 1000);
    loopMs = songsMs + SHOW_GAP_MS;
}

void ShowHost::Rebase() {
    showStart += static_cast<std::int64_t>(loop * loopMs);
    loop = 0;
}

void ShowHost::MoveTo(std::uint64_t now, std::uint64_t showMs) {
    if (cues.empty()) return;
    showStart = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(std::min(showMs, loopMs - 1));
    loop = 0;
    next = 0;
}

void ShowHost::SetGap(std::uint64_t gapMs) { nextGapMs = gapMs; }

ShowHost::~ShowHost() = default;

double ShowHost::ShowTime(std::uint64_t now) const {
    return std::fmod(static_cast<double>(now - start) / 1000, show->length);
}

std::uint64_t ShowHost::NextDue() const {
    auto due = std::min({heartbeat.Due(start), motion.Due(start), sound.Due(start), expression.Due(start),
                         gaze.Due(start), props.Due(start), venueProps.Due(start), ball.Due(start)});
    if (testPackets) due = std::min(due, testPacket.Due(start));
    return cues.empty() ? due : std::min(due, static_cast<std::uint64_t>(std::max<std::int64_t>(CueDue(), 0)));
}

std::int64_t ShowHost::CueDue() const {
    return showStart + static_cast<std::int64_t>(loop * loopMs + cues[next].first);
}

void ShowHost::Tick(std::uint64_t now) {
    const auto run = [&](Timer& timer, void (ShowHost::*send)(std::uint64_t)) {
        if (now > timer.Due(start) + MAX_LATENESS_MS)
            timer.count = static_cast<std::uint64_t>(static_cast<double>(now - start) / timer.period);
        for (; timer.Due(start) <= now; ++timer.count) (this->*send)(timer.Due(start));
    };
    run(heartbeat, &ShowHost::SendHeartbeats);
    run(motion, &ShowHost::SendMotion);
    run(sound, &ShowHost::SendSound);
    run(expression, &ShowHost::SendExpression);
    run(gaze, &ShowHost::SendGaze);
    run(props, &ShowHost::SendProps);
    SendCues(now);
    run(venueProps, &ShowHost::SendVenueProps);
    run(ball, &ShowHost::SendBall);
    if (testPackets) run(testPacket, &ShowHost::SendTestPacket);
}

void ShowHost::SendCues(std::uint64_t now) {
    if (cues.empty()) return;
    // Of what fell due long ago only the commands in force go out, with their own times, so that clients join the
    // show and its lights at the moment that it is; the room keeps them for those who come later.
    std::map<std::int32_t, wire::ActionCommand> missed;
    // The room's parameters are state too: the last value of each missed key holds.
    RoomParameters missedParameters;
    // And so are the host's own parameters, which stand for its performer clients'.
    RoomParameters missedPlayerParameters;
    const auto at = static_cast<std::int64_t>(now);
    for (auto due = CueDue(); due <= at; due = CueDue()) {
        const auto loopStart = showStart + static_cast<std::int64_t>(loop * loopMs);
        auto message = cues[next].second;
        if (++next == cues.size()) {
            next = 0;
            // A new gap begins with the loop after it, counted from this loop's start.
            if (nextGapMs) {
                Rebase();
                loopMs = songsMs + *std::exchange(nextGapMs, std::nullopt);
            }
            ++loop;
        }
        auto* action = std::get_if<wire::ActionCommand>(&message);
        if (at <= due + static_cast<std::int64_t>(MAX_LATENESS_MS)) {
            if (action) missed.erase(action->kind);
            SendCue(std::move(message), static_cast<std::uint64_t>(std::max<std::int64_t>(due, 0)));
        } else if (action) {
            action->commandTime = static_cast<std::uint64_t>(std::max<std::int64_t>(due, 0));
            // A show moved on further than the clock has run counts from the song under way, whose start is nearer.
            if (action->kind == TIME_LINE_ACTION && due < 0)
                for (const auto& [from, id] : entries)
                    if (loopStart + static_cast<std::int64_t>(from) <= at) {
                        action->parameters = {id};
                        action->commandTime = static_cast<std::uint64_t>(
                            std::max<std::int64_t>(loopStart + static_cast<std::int64_t>(from), 0));
                    }
            missed[action->kind] = *action;
        } else if (const auto* changed = std::get_if<wire::RoomParametersChanged>(&message)) {
            for (const auto& [key, value] : changed->changes) missedParameters[key] = value;
        } else if (const auto* own = std::get_if<wire::PlayerParametersChanged>(&message)) {
            for (const auto& [key, value] : own->changes) missedPlayerParameters[key] = value;
        } else {
            Track(message);
        }
    }
    for (auto& [kind, action] : missed) stage.Send(std::move(action));
    if (!missedParameters.empty()) stage.Send(wire::RoomParametersChanged{std::move(missedParameters)});
    if (!missedPlayerParameters.empty())
        stage.Send(wire::PlayerParametersChanged{PLAYER_ID, std::move(missedPlayerParameters)});
}

void ShowHost::Track(const wire::Message& message) {
    const auto* call = std::get_if<wire::Call>(&message);
    if (!call || call->arguments.empty()) return;
    const auto* ids = call->arguments[0].Get<std::vector<std::int32_t>>();
    if (!ids) return;
    if (call->objectId == SCENE_PROPS) shownSceneProps = *ids;
    if (call->objectId == PHYSIC_PROPS) shownPhysicProps = *ids;
}

void ShowHost::SendCue(wire::Message message, std::uint64_t now) {
    if (auto* action = std::get_if<wire::ActionCommand>(&message)) action->commandTime = now;
    if (auto* call = std::get_if<wire::Call>(&message)) call->time = now;
    Track(message);
    stage.Send(std::move(message));
}

void ShowHost::SendVenueProps(std::uint64_t now) {
    const auto resend = [&](std::uint32_t receiver, const char* method, const std::vector<std::int32_t>& ids) {
        if (ids.empty()) return;
        stage.Send(wire::Call{.objectId = receiver,
                              .method = method,
                              .marker = RpcMarker::Operatable,
                              .target = RPCTarget::AllInSession,
                              .arguments = {RoomValue(ids)},
                              .time = now,
                              .sender = PLAYER_ID});
    };
    resend(SCENE_PROPS, "ReceiveScenePropIds", shownSceneProps);
    resend(PHYSIC_PROPS, "ReceivePhysicPropIds", shownPhysicProps);
}

std::optional<double> ShowHost::FinaleTime(std::uint64_t now) const {
    if (cues.empty() || finaleTo <= finaleFrom || static_cast<std::int64_t>(now) < showStart) return std::nullopt;
    const auto inLoop = static_cast<std::uint64_t>(static_cast<std::int64_t>(now) - showStart) % loopMs;
    if (inLoop < finaleFrom || inLoop >= finaleTo) return std::nullopt;
    return static_cast<double>(inLoop - finaleFrom) / 1000;
}

void ShowHost::SendBall(std::uint64_t now) {
    const auto seconds = FinaleTime(now);
    if (!seconds || shownPhysicProps.empty()) return;
    const auto id = shownPhysicProps.front();
    // Across the front of the stage and back in two bars, bouncing on every beat, and rolling as it goes.
    const double x = BALL_SWING * std::sin(2 * std::numbers::pi * *seconds / (4 * BEATS * BEAT / 4));
    const double bounce = std::abs(std::sin(std::numbers::pi * *seconds / BEAT));
    const Vec3 position{static_cast<float>(x), static_cast<float>(BALL_RADIUS + BALL_HEIGHT * bounce), BALL_Z};
    const Vec3 angles{0, 0, static_cast<float>(-x / BALL_RADIUS * 180 / std::numbers::pi)};
    stage.Send(wire::Call{.objectId = PHYSIC_PROPS,
                          .method = "ReceiveTransform",
                          .marker = RpcMarker::Operatable,
                          .target = RPCTarget::AllInSession,
                          .arguments = {id, std::vector<Vec3>{position}, std::vector<Vec3>{angles}},
                          .reliable = false,
                          .time = now,
                          .sender = PLAYER_ID});
    if (ball.count % BALL_TICKS_A_BEAT == 0)
        stage.Send(wire::Call{.objectId = PHYSIC_PROPS,
                              .method = "ReceiveHitSoundPlay",
                              .marker = RpcMarker::Operatable,
                              .target = RPCTarget::AllInSession,
                              .arguments = {id, BALL_HIT_VOLUME},
                              .time = now,
                              .sender = PLAYER_ID});
}

void ShowHost::SendTestPacket(std::uint64_t now) {
    // Unreliable, as a stream is: the test counts what arrives, and what is lost is not sent again.
    stage.Send(wire::Call{.objectId = STREAMING_ROTATER,
                          .method = "receive",
                          .marker = RpcMarker::Operatable,
                          .target = RPCTarget::AllInSession,
                          .arguments = {std::vector<std::uint8_t>(TEST_PACKET_BYTES, 0x5A)},
                          .reliable = false,
                          .time = now,
                          .sender = PLAYER_ID});
}

void ShowHost::SendHeartbeats(std::uint64_t now) {
    if (heartbeatsPaused) return;
    for (const auto object : heartbeats)
        stage.Send(wire::Call{.objectId = object,
                              .method = "receiveHeartBeat",
                              .marker = RpcMarker::Operatable,
                              .target = RPCTarget::AllInSession,
                              .time = now,
                              .sender = PLAYER_ID});
}

void ShowHost::SendMotion(std::uint64_t now) {
    const double seconds = ShowTime(now);
    const auto body = sample_content::PoseAt(sample_content::Motion::Dance, seconds);
    for (std::size_t i = 0; i < performers.size(); ++i) {
        const auto& performer = show->performers[i];
        Pose pose{.lips = LipsAt(*show, seconds)};
        for (const auto& bone : performer.bones.positions)
            pose.positions.push_back(bone == "Hips" ? body.hips : Vec3(0));
        for (const auto bone : performer.humanBones)
            pose.rotations.push_back(bone ? body.rotations[static_cast<int>(*bone)] : Quat());
        pose.unpacked.assign(performer.bones.unpacked.size(), Quat());
        stage.Send(wire::Call{.objectId = performers[i],
                              .method = "SyncMotionData",
                              .marker = RpcMarker::Operatable,
                              .target = RPCTarget::AllInSession,
                              .arguments = {WriteMotionPacket(syncCounter, pose)},
                              .reliable = false,
                              .time = now,
                              .sender = PLAYER_ID});
    }
}

void ShowHost::SendSound(std::uint64_t now) {
    const std::size_t first = (sound.count * FRAME_SAMPLES) % show->song.size();
    std::array<float, FRAME_SAMPLES> samples{};
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = show->song[(first + i) % show->song.size()];
    std::vector<std::uint8_t> packet(MAX_OPUS_BYTES);
    const int bytes = opus_encode_float(encoder.get(), samples.data(), FRAME_SAMPLES, packet.data(),
                                        static_cast<opus_int32>(packet.size()));
    if (bytes < 0) throw std::runtime_error(fmt::format("Opus cannot encode: {}", opus_strerror(bytes)));
    packet.resize(static_cast<std::size_t>(bytes));
    stage.Send(wire::Sound{
        .objectId = music, .sequence = soundSequence++, .time = now, .packet = std::move(packet), .sender = PLAYER_ID});
}

void ShowHost::SendExpression(std::uint64_t now) {
    if (performers.empty()) return;
    const auto performer = performers[expression.count % performers.size()];
    stage.Send(wire::ActionCommand{.kind = EXPRESSION_ACTION,
                                   .parameters = {performer, static_cast<std::int32_t>(expression.count % EXPRESSIONS)},
                                   .commandTime = now});
}

void ShowHost::SendGaze(std::uint64_t now) {
    if (performers.empty()) return;
    const auto performer = performers[gaze.count % performers.size()];
    const bool gazing = gaze.count % 2 == 1;
    stage.Send(wire::Call{.objectId = performer,
                          .method = gazing ? "ReceiveGazing" : "ReceiveEyeTargetSelect",
                          .arguments = {gazing ? RoomValue(static_cast<std::uint8_t>(gaze.count / 2 % 2))
                                               : RoomValue(static_cast<std::int32_t>(gaze.count / 2 % 3))},
                          .time = now,
                          .sender = PLAYER_ID});
}

std::vector<std::int32_t> ShowHost::PropsAt(std::uint64_t now) const {
    // A hair past the beat, so that a prop due on it is not missed by rounding.
    const double seconds = ShowTime(now + 1);
    std::vector<std::int32_t> shown;
    for (const auto& prop : show->props)
        if (seconds >= prop.from && seconds < prop.to) shown.push_back(prop.id);
    return shown;
}

void ShowHost::SendProps(std::uint64_t now) {
    auto shown = PropsAt(now);
    // The receivers are told of changes only.
    if (shown == shownProps) return;
    shownProps = shown;
    stage.Send(wire::PlayerParametersChanged{PLAYER_ID, {{PROPS_KEY, RoomValue(std::move(shown))}}});
}

}  // namespace selvik::devserver
