#include "devserver/show_host.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <opus/opus.h>

#include "platform/base/files.h"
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
constexpr const char* PROPS_KEY = "ap";
constexpr const char* PROP_RECEIVER = "Prefabs/AvatarPropReceiver";

/// The cells of a table's records, after its two header lines.
std::vector<std::vector<std::string>> ReadTable(const fs::path& file) {
    const auto text = ReadFile(file);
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

}  // namespace

Show ReadShow(const fs::path& title) {
    Show show;
    std::map<std::string, std::string> avatarNames;
    for (const auto& row : ReadTable(title / "Data/TSV/avatar.tsv")) avatarNames[Cell(row, 0)] = Cell(row, 1);
    for (const auto& row : ReadTable(title / "Data/TSV/avatar_costume.tsv")) {
        const std::string fileName = Cell(row, 3);
        const Rig rig = ReadRig(title, fileName, avatarNames[Cell(row, 1)], Cell(row, 4) == "1");
        auto& performer = show.performers.emplace_back();
        performer.avatarId = Number(Cell(row, 1));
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
    return show;
}

ShowHost::ShowHost(Stage& stage, std::shared_ptr<const Show> show, std::uint64_t now)
    : stage(stage),
      show(std::move(show)),
      start(now),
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
}

ShowHost::~ShowHost() = default;

double ShowHost::ShowTime(std::uint64_t now) const {
    return std::fmod(static_cast<double>(now - start) / 1000, show->length);
}

std::uint64_t ShowHost::NextDue() const {
    return std::min({heartbeat.Due(start), motion.Due(start), sound.Due(start), expression.Due(start), gaze.Due(start),
                     props.Due(start)});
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
