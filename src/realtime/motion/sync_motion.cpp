/*
 * Collects the bones whose motion is synchronized into ordered lists of positions, packed
 * rotations and full-precision rotations. The rotation list is gathered from the avatar's
 * settings, its spring bones, its VRM spring roots and its secondary bones, in that order, with
 * duplicates dropped. Position in a list is a bone's only identity, so a change to the order, the
 * sorting or the filters here changes which bone a packet's value lands on.
 */
#include "realtime/motion/sync_motion.h"

#include <algorithm>
#include <unordered_set>

#include "core/log/live_debug.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/text/unicode.h"
#include "presentation/avatar/pose/physics_bones.h"
#include "presentation/avatar/pose/sub_bone_controller.h"
#include "realtime/motion/lip_sync_receiver.h"

namespace selvik {
namespace {

/// Each bone once, in the order of first coming.
class UniqueBones {
public:
    void Add(const Ref<SceneObject>& bone) {
        // The set only answers whether a bone has come before; the order is that of the list.
        // Adding A, B, A leaves A, B.
        if (seen.insert(bone.Get()).second) list.push_back(bone);
    }
    void Add(const BoneList& bones) {
        for (const auto& bone : bones) Add(bone);
    }
    /// By name as people sort them; equal names keep their order.
    void AddSorted(const BoneList& bones) {
        std::vector<std::size_t> order(bones.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Indices are sorted rather than bones, so that the original place can break a tie:
        // `std::ranges::sort` is not stable by itself. The names are read without a null test, so
        // callers must pass lists without empty references.
        std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
            const int byName = Unicode::Collate(bones[a]->Name(), bones[b]->Name());
            return byName != 0 ? byName < 0 : a < b;
        });
        for (const auto i : order) Add(bones[i]);
    }
    // Callable only on an expiring object, since it gives its list away. The bones that stay keep
    // their order: A, B, C without B is A, C.
    BoneList Without(const BoneList& removed) && {
        std::erase_if(list, [&](const Ref<SceneObject>& bone) {
            return std::ranges::count(removed, bone.Get(), &Ref<SceneObject>::Get) > 0;
        });
        return std::move(list);
    }

private:
    BoneList list;
    std::unordered_set<const SceneObject*> seen;
};

BoneList SpringBones(SceneObject& avatar) {
    BoneList bones;
    // Disabled managers count: the avatar's initializer has switched them all off by now.
    for (auto* manager : avatar.GetComponentsInChildren<SpringBoneManager>(Inactive::Include))
        for (const auto& spring : manager->Bones())
            // A mark that is being removed is still found, which keeps this list the same as the sender's.
            if (spring && !spring->Owner().GetComponent<SpringBoneDisableMark>()) bones.emplace_back(&spring->Owner());
    return bones;
}

BoneList VrmSpringRoots(SceneObject& avatar) {
    BoneList roots;
    for (auto* group : avatar.GetComponentsInChildren<VrmSpringBone>(Inactive::Include))
        for (const auto& root : group->rootBones)
            if (root) roots.push_back(root);
    return roots;
}

}  // namespace

void SyncMotion::Initialize() {
    auto* settings = Owner().GetComponent<AvatarSettings>();
    // Without settings the earlier lists and their version stay as they were.
    if (!settings) {
        LiveDebug::LogError("notFound=>Selvik.LiveShare.AvatarSettings");
        return;
    }
    UniqueBones rotations;
    rotations.Add(settings->RotationTransforms());
    rotations.AddSorted(SpringBones(Owner()));
    rotations.AddSorted(VrmSpringRoots(Owner()));
    // Added last because the receiver counts the secondary bones from the end of the rotation
    // list.
    if (auto* controller = Owner().GetComponent<SubBoneController>())
        for (const auto& subBone : controller->SubBones()) rotations.Add(subBone.Outputs());
    // A bone sent at full precision must not be sent packed as well, or two sections of a packet
    // would pose it.
    m_syncRotations = std::move(rotations).Without(settings->UnpackTransforms());
    m_syncPositions = settings->PositionTransforms();
    m_syncUnpackRotations = settings->UnpackTransforms();
    // Tells the receiver that the bone places it has cached belong to older lists.
    ++listsVersion;
    lipSyncReceiver = Owner().GetComponent<LipSyncReceiver>();
}

LipSyncReceiver* SyncMotion::GetLipSyncReceiver() {
    // A failed search is not remembered, so a component added after `Initialize` is still found.
    if (!lipSyncReceiver) lipSyncReceiver = Owner().GetComponent<LipSyncReceiver>();
    return lipSyncReceiver.Get();
}

}  // namespace selvik
