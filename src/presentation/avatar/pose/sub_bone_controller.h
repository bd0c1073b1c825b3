#pragma once

#include "presentation/avatar/late_order.h"
#include "presentation/avatar/pose/sub_bones.h"

namespace selvik {

namespace SubBonesCreator {

/// The name that a rule's bone has in a rig.
std::string AddPrefix(const std::string& name, const std::string& prefix);
/// In the table's order. A rule without its entry in `data` is left out. Throws `std::invalid_argument` when a name
/// matches none of `bones`.
std::vector<SubBone> Create(std::span<SceneObject* const> bones, const BonePairDefinitionMaster& master,
                            std::span<const SubBoneMetaData> data, const std::string& prefix);

}  // namespace SubBonesCreator

/// On an avatar's root: drives its secondary bones, wherever its motion comes from.
class SubBoneController : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::SUB_BONES;

    /// Built at the first use. Empty for as long as they cannot be.
    std::span<const SubBone> SubBones();

    std::shared_ptr<const BonePairDefinitionMaster> master;
    /// One for each rule.
    std::vector<SubBoneMetaData> data;

private:
    void OnLateUpdate() override;
    void Build();

    std::optional<std::vector<SubBone>> subBones;
    /// The state of the hierarchy in which a bone was missing.
    std::optional<std::uint64_t> failedRevision;

    SELVIK_FIELDS(SubBoneController, Component, master, data)
};

}  // namespace selvik
