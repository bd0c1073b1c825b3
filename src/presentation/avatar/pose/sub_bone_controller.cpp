/*
 * Builds the rules for an avatar's secondary bones from a shared table and the avatar's rest data,
 * then applies them in each late update. Building waits for the first use. When a bone is missing,
 * the scene's revision is remembered, and another attempt is made only after it changes.
 */
#include "presentation/avatar/pose/sub_bone_controller.h"

#include <algorithm>

#include "core/log/live_debug.h"

namespace selvik {

namespace SubBonesCreator {

// The prefix goes after the marker: with "A_", "[Extension]Skirt" becomes "[Extension]A_Skirt",
// and "Skirt" becomes "A_Skirt". The marker is taken to stand at the start of the name.
std::string AddPrefix(const std::string& name, const std::string& prefix) {
    constexpr std::string_view EXTENSION = "[Extension]";
    return std::string(name).insert(name.find(EXTENSION) == name.npos ? 0 : EXTENSION.size(), prefix);
}

std::vector<SubBone> Create(std::span<SceneObject* const> bones, const BonePairDefinitionMaster& master,
                            std::span<const SubBoneMetaData> data, const std::string& prefix) {
    const auto findAll = [&](const std::vector<std::string>& names) {
        BoneList found;
        for (const auto& name : names) {
            const auto rigName = AddPrefix(name, prefix);
            // Where names repeat, the first bone in the order of `bones` is used.
            const auto bone = std::ranges::find(bones, rigName, &SceneObject::Name);
            if (bone == bones.end()) throw std::invalid_argument("there is no bone \"" + rigName + "\"");
            found.emplace_back(*bone);
        }
        return found;
    };
    std::vector<SubBone> rules;
    // The index serves both lists, so a rule of category `None` makes no bone but still takes up
    // its entry in `data`.
    for (std::size_t i = 0; i < std::min(master.definitions.size(), data.size()); ++i)
        if (const auto& rule = master.definitions[i]; rule.category != SubBoneCategory::None)
            rules.emplace_back(findAll(rule.inputs), findAll(rule.outputs), rule, data[i]);
    return rules;
}

}  // namespace SubBonesCreator

std::span<const SubBone> SubBoneController::SubBones() {
    // An empty `failedRevision` differs from every revision, so the first call gets through.
    if (!subBones && failedRevision != SceneObject::Revision()) Build();
    if (!subBones) return {};
    return *subBones;
}

void SubBoneController::Build() {
    if (data.empty() || !master)
        return LiveDebug::LogError(Owner().Name() + "のSelvik.LiveShare.SubBoneControllerが設定されていません");

    std::vector<SceneObject*> bones;
    Owner().Walk(Inactive::Include, [&](SceneObject& object) { bones.push_back(&object); });
    const auto* motion = Owner().GetComponent<MotionSettings>();
    try {
        // Leaves out the first object of the walk, the avatar's root, so that no rule can match it
        // by name.
        subBones = SubBonesCreator::Create(std::span(bones).subspan(1), *master, data, motion ? motion->prefix : "");
        if (data.size() < master->definitions.size())
            LiveDebug::LogError(Owner().Name() + " lacks the rest pose for its last secondary bones");
    } catch (const std::invalid_argument& error) {
        // Only the first failure is logged; later ones just move the revision on.
        if (!failedRevision) LiveDebug::LogError(Owner().Name() + ": " + error.what());
        failedRevision = SceneObject::Revision();
    }
}

void SubBoneController::OnLateUpdate() {
    for (const auto& rule : SubBones()) rule.Rotate();
}

}  // namespace selvik
