/*
 * Checks what a lip-sync track hands to an avatar's body at a given moment. Helpers build a small
 * song file byte by byte, and the fixture serves it beside a broken one to a director. HeardAt
 * jumps the director to a time and returns what HeardLips, a component on the avatar, received in
 * that evaluation.
 */
#include <bit>

#include "costume_tables.h"
#include "platform/timeline/director.h"
#include "presentation/avatar/face/lip_info.h"
#include "support//log_capture.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

// A lip-sync list in the authoring tool's binary object format, written out record by record.
std::string I32(std::int32_t value) {
    // Least significant byte first, whatever the host's byte order: 33 becomes 21 00 00 00 in hex.
    const auto bits = static_cast<std::uint32_t>(value);
    return {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
}
std::string Str(std::string_view text) { return char(text.size()) + std::string(text); }

const std::string DATA = "Selvik.LiveShare.AdxLipSyncData";

std::string Values(std::int32_t msec, std::array<float, 5> vowels) {
    std::string values = I32(0) + I32(msec);
    // These nine floats follow the two integers in the order of the member names in LipList:
    // width, height and tongue at zero, the five vowels, then Vol at zero.
    for (const float value : {0.0f, 0.0f, 0.0f, vowels[0], vowels[1], vowels[2], vowels[3], vowels[4], 0.0f})
        values += I32(std::bit_cast<std::int32_t>(value));
    return values;
}

/// The first frame carries the class; the others refer to it.
std::string LipList(const std::vector<std::pair<std::int32_t, std::array<float, 5>>>& frames) {
    std::string elements = "\x05" + I32(-10) + Str(DATA) + I32(11);
    for (const char* member : {"frame", "msec", "width", "height", "tongue", "A", "I", "U", "E", "O", "Vol"})
        elements += Str(member);
    // The counts go together: eleven names, eleven zero bytes, two plus nine bytes, and the eleven
    // numbers from Values. frames must not be empty, since frames[0] is read here.
    elements += std::string(11, '\0') + "\x08\x08" + std::string(9, '\x0b') + I32(2) +
                Values(frames[0].first, frames[0].second);
    // Later frames take the ids -11, -12 and so on, and point back to -10, the id of the first.
    for (std::size_t i = 1; i < frames.size(); ++i)
        elements += "\x01" + I32(-10 - static_cast<int>(i)) + I32(-10) + Values(frames[i].first, frames[i].second);
    // A zero byte has to be made by count or as a char, because the literal "\0" would convert to
    // an empty string.
    return std::string(1, '\0') + I32(1) + I32(-1) + I32(1) + I32(0) + "\x0c" + I32(2) + Str("Content") + "\x05" +
           I32(1) + Str("Selvik.LiveShare.AdxLipSyncDataList") + I32(1) + Str("List") + "\x04" + Str(DATA + "[]") +
           I32(2) + I32(2) + "\x09" + I32(3) + "\x07" + I32(3) + '\0' + I32(1) + I32(static_cast<int>(frames.size())) +
           "\x04" + Str(DATA) + I32(2) + elements + "\x0b";
}

/// What the avatar's body was handed.
class HeardLips : public Component, public ILipSyncBlender {
public:
    void SetLipInfo(LipInfo lipInfo) override { heard.push_back(lipInfo); }

    std::vector<LipInfo> heard;
};

struct LipSyncTracks : testing::Test {
    static SceneObject& Body() {
        auto& body = SceneObject::Create("AkariStage(Clone)");
        body.SetTag("Avatar");
        return body;
    }

    std::vector<LipInfo> HeardAt(double time) {
        // Clearing first lets an empty result mean that nothing was sent, which differs from
        // sending a mouth at rest.
        lips.heard.clear();
        director.SetTime(time);
        director.Evaluate();
        return lips.heard;
    }

    bool begun = InstallCostumeTables();
    HeardLips& lips = Body().AddComponent<HeardLips>();
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: LipSyncTrack
    avatarCostumeId: 1
    clips:
      - {start: 0, duration: 1, lipData: Song}
      - {start: 2, duration: 1, clipIn: 0.05, lipData: Song}
      - {start: 4, duration: 1, lipData: Broken}
      - {start: 6, duration: 1})"},
        // A mouth at rest, a half-open one, then one whose data overshoot on every side.
        {"Song.bytes",
         LipList({{0, {0, 0, 0, 0, 0}}, {33, {0.5f, 0.25f, 0, 0, 1}}, {66, {1.5f, -0.2f, 2.57f, 0.996f, 0.333f}}})},
        {"Broken.bytes", "not a list"},
        {"Stage.yaml", "Director: {timeline: Show}"},
    }};
    Director& director = *files.Spawn("Stage").GetComponent<Director>();
};

TEST_F(LipSyncTracks, SendTheFirstFrameAfterTheClipsTimeInPercent) {
    LogCapture log;
    // At time 0 the frame at 0 ms is not after the clip's time, so the one at 33 ms is sent and
    // 0.5 becomes 50. At 0.05 it is the 66 ms frame: 1.5 is capped at 100, -0.2 raised to 0, and
    // 0.996 cut to 99, not rounded to 100.
    const LipInfo halfOpen{50, 25, 0, 0, 100};
    const LipInfo overshoot{100, 0, 100, 99, 33};
    const struct {
        double time;
        std::vector<LipInfo> heard;
    } cases[] = {
        {0, {halfOpen}},  {0.02, {halfOpen}}, {0.05, {overshoot}}, {0.07, {}},  // past the last frame
        {2, {overshoot}},                                                       // the clip starts 0.05 s into the song
        {4.5, {}},                                                              // data that is no list
        {6.5, {}},                                                              // no data
    };
    for (const auto& each : cases) EXPECT_EQ(HeardAt(each.time), each.heard) << each.time;
    EXPECT_EQ(std::ranges::count_if(
                  log.Lines(), [](const std::string& line) { return line.find("LipSyncTrack") != std::string::npos; }),
              1)
        << "the bad data is read, and reported, once";
}

}  // namespace
}  // namespace selvik
