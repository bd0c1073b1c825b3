/*
 * Finds a figure's bones by name and appends chains of them, parents first.
 */
#include "sample_content/modelling/figure.h"

namespace sample_content {

int Figure::BoneIndex(const std::string& bone) const {
    const auto found = std::ranges::find(bones, bone, &Bone::name);
    if (found == bones.end()) throw std::invalid_argument(title + " has no bone " + bone);
    return static_cast<int>(found - bones.begin());
}

// For "Hair" on "Head" with joints at heights 3, 2 and 1, the bones are Hair1, Hair2 and HairEnd,
// and the ramp is Head at 3, Hair1 at 2.5, Hair2 at 1.5. `joints` must not be empty.
WeightRamp Figure::AddChain(const std::string& name, const std::string& parent, const std::vector<Vec3>& joints) {
    WeightRamp ramp{{{joints[0].y, parent}}};
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const bool isEnd = i + 1 == joints.size();
        bones.push_back({name + (isEnd ? "End" : std::to_string(i + 1)), i ? bones.back().name : parent, joints[i]});
        if (!isEnd) ramp.bones[(joints[i].y + joints[i + 1].y) / 2] = bones.back().name;
    }
    return ramp;
}

}  // namespace sample_content
