#include "sample_content/show/opening_song.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "sample_content/performers/motions.h"

namespace sample_content {
namespace {

/// Writes the records of one graph, little-endian, with texts led by their length 7 bits to a byte.
class GraphWriter {
public:
    void U8(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void F32(float value) { I32(std::bit_cast<std::int32_t>(value)); }
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7f);
            length >>= 7;
            U8(length ? low | 0x80 : low);
        } while (length);
        bytes.append(text);
    }

    std::string bytes;
};

enum : std::uint8_t {
    HEADER = 0,
    CLASS_WITH_ID = 1,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_ARRAY = 7,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
};
enum : std::uint8_t { PRIMITIVE = 0, CLASS = 4 };
enum : std::uint8_t { INT32 = 8, SINGLE = 11 };

constexpr std::string_view LIBRARY = "Selvik.LiveShare, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view LIST_CLASS = "Selvik.LiveShare.AdxLipSyncDataList";
constexpr std::string_view DATA_CLASS = "Selvik.LiveShare.AdxLipSyncData";
constexpr std::array<std::string_view, 11> DATA_MEMBERS = {"frame", "msec", "width", "height", "tongue", "A",
                                                           "I",     "U",    "E",     "O",      "Vol"};

// The objects' ids: the list, its library, its array, then the frames.
constexpr std::int32_t LIST_ID = 1, LIBRARY_ID = 2, ARRAY_ID = 3, FIRST_FRAME_ID = 4;

/// The vowels of the lyric line 始まりの歌、今ここで, a beat (0.5 s) to a syllable from 8 s, as the lead sings it.
std::vector<LipFrame> OpeningLine() {
    constexpr std::string_view SYLLABLES = "AIAIOUAIAOOE";  // ha-ji-ma-ri-no-u-ta, i-ma-ko-ko-de
    std::vector<LipFrame> frames;
    constexpr int STEP = 100, START = 8000, SYLLABLE = 500;
    for (int msec = 0; msec <= 32000; msec += STEP) {
        LipFrame frame{.msec = msec};
        const int into = msec - START;
        if (into >= 0 && into < SYLLABLE * static_cast<int>(SYLLABLES.size())) {
            // Opens over the first half of the syllable and closes over the second.
            const float open = 1 - std::abs(float(into % SYLLABLE) / SYLLABLE * 2 - 1) * 0.7f;
            switch (SYLLABLES[static_cast<std::size_t>(into / SYLLABLE)]) {
                case 'A':
                    frame.A = open;
                    break;
                case 'I':
                    frame.I = open;
                    break;
                case 'U':
                    frame.U = open;
                    break;
                case 'E':
                    frame.E = open;
                    break;
                default:
                    frame.O = open;
                    break;
            }
        }
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

std::string EncodeLipSyncList(const std::vector<LipFrame>& frames) {
    GraphWriter out;
    out.U8(HEADER);
    out.I32(LIST_ID);
    out.I32(-1);
    out.I32(1);
    out.I32(0);
    out.U8(BINARY_LIBRARY);
    out.I32(LIBRARY_ID);
    out.Text(LIBRARY);

    out.U8(CLASS_WITH_MEMBERS_AND_TYPES);
    out.I32(LIST_ID);
    out.Text(LIST_CLASS);
    out.I32(1);
    out.Text("List");
    out.U8(CLASS);
    out.Text(std::string(DATA_CLASS) + "[]");
    out.I32(LIBRARY_ID);
    out.I32(LIBRARY_ID);

    out.U8(BINARY_ARRAY);
    out.I32(ARRAY_ID);
    out.U8(0);
    out.I32(1);
    out.I32(static_cast<std::int32_t>(frames.size()));
    out.U8(CLASS);
    out.Text(DATA_CLASS);
    out.I32(LIBRARY_ID);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto id = FIRST_FRAME_ID + static_cast<std::int32_t>(i);
        if (i == 0) {
            // The first frame describes the class, and the others refer to it.
            out.U8(CLASS_WITH_MEMBERS_AND_TYPES);
            out.I32(id);
            out.Text(DATA_CLASS);
            out.I32(static_cast<std::int32_t>(DATA_MEMBERS.size()));
            for (const auto member : DATA_MEMBERS) out.Text(member);
            for (std::size_t member = 0; member < DATA_MEMBERS.size(); ++member) out.U8(PRIMITIVE);
            for (std::size_t member = 0; member < DATA_MEMBERS.size(); ++member) out.U8(member < 2 ? INT32 : SINGLE);
            out.I32(LIBRARY_ID);
        } else {
            out.U8(CLASS_WITH_ID);
            out.I32(id);
            out.I32(FIRST_FRAME_ID);
        }
        const auto& frame = frames[i];
        // Frames at 60 a second; the mouth's size follows its widest vowel.
        const float open = std::max({frame.A, frame.I, frame.U, frame.E, frame.O});
        out.I32(frame.msec * 60 / 1000);
        out.I32(frame.msec);
        for (const float value : {open, open, 0.f, frame.A, frame.I, frame.U, frame.E, frame.O, open}) out.F32(value);
    }
    out.U8(MESSAGE_END);
    return std::move(out.bytes);
}

void WriteOpeningSong(const Output& output) {
    const auto lips = EncodeLipSyncList(OpeningLine());
    for (const auto* title : {"Corvi", "Lumen"}) {
        // The titles link the show's timelines, so these join the authored files of the same bundle.
        const auto bundle = output.Title(title) / "Prefabs/Timeline/Opening.bundle";
        SaveMotions(bundle);
        // In a folder of its own, apart from the YAML files at the bundle's top.
        Save(bundle / "Lips/Opening.bytes", lips);
    }
}

}  // namespace sample_content
