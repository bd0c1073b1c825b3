/*
 * Converts humanoid bones to and from text, with a name table made from the same list as the enum,
 * so that a bone's number is its index.
 */
#include "platform/animation/human_bone.h"

#include "platform/text/numbers.h"

namespace selvik {
namespace {

#define SELVIK_BONE(name) #name,
constexpr std::string_view NAMES[] = {SELVIK_HUMAN_BONES(SELVIK_BONE)};
#undef SELVIK_BONE

}  // namespace

std::string_view NameOf(HumanBone bone) { return NAMES[static_cast<int>(bone)]; }

std::optional<HumanBone> ParseHumanBone(std::string_view text) {
    // A number takes precedence: "0" gives `Hips`. An unknown name yields the table's size, which
    // the range check rejects.
    const auto number = ParseNumber<std::ptrdiff_t>(text).value_or(std::ranges::find(NAMES, text) - NAMES);
    if (number < 0 || number >= HUMAN_BONE_COUNT) return {};
    return static_cast<HumanBone>(number);
}

void FieldCodec<HumanBone>::Read(HumanBone& value, const DataNode& node, const ReadContext&) {
    value = static_cast<HumanBone>(detail::ReadChoice(node, NAMES));
}

}  // namespace selvik
