#pragma once

#include "core/master/venue_records.h"
#include "platform/animation/human_bone.h"

// The master data of performers.

namespace selvik {

struct AvatarCostume;
struct AvatarProp;

struct Avatar : Record<Avatar> {
    void Read(TableRow& row) { row.Read(name, label, skeletonName); }
    const RecordList<AvatarCostume>& AvatarCostumes() const;
    const RecordList<AvatarProp>& AvatarProps() const;

    /// Also names its face template and its joint parameters.
    std::string name;
    std::string label;
    std::string skeletonName;

private:
    ChildRecords<AvatarCostume> avatarCostumes;
    ChildRecords<AvatarProp> avatarProps;
};

/// The base of something that a performer wears or holds.
template <class T>
struct WornRecord : Record<T> {
    RecordPtr<selvik::Avatar> Avatar() const { return avatar.Get(avatarId); }

    int avatarId = 0;
    std::string label;
    std::string fileName;

private:
    ParentRecord<selvik::Avatar> avatar;
};

struct AvatarCostume : WornRecord<AvatarCostume> {
    void Read(TableRow& row) { row.Read(avatarId, label, fileName, separateHead); }
    std::string ModelPath() const;

    /// It comes without a head, and gets the avatar's face template.
    bool separateHead = false;
};

/// Its placement is relative to its bone.
struct AvatarProp : WornRecord<AvatarProp>, Placement {
    void Read(TableRow& row) { row.Read(avatarId, label, fileName, bone, Position, Rotation, Scale); }
    std::string GetModelPath() const;
    HumanBone BoneEnum() const { return ParseHumanBone(bone).value_or(HumanBone::Head); }

    std::string bone;
    Vec3 Scale;
};

}  // namespace selvik
