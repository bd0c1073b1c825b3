#pragma once

#include "core/master/record.h"

// The master data of venues, and of what stands in them.

namespace selvik {

struct AvatarPoint;
struct Greeting;
struct Live;
struct SceneProp;
struct Seat;
struct SeatGroup;
struct Talk;
struct WelcomeLive;
namespace LiveShare {
struct PhysicProp;
}

/// A venue.
struct Scene : Record<Scene> {
    void Read(TableRow& row) { row.Read(label, fileName); }

    const RecordList<AvatarPoint>& AvatarPoints() const;
    const RecordList<Greeting>& Greetings() const;
    const RecordList<Live>& Lives() const;
    const RecordList<LiveShare::PhysicProp>& PhysicProps() const;
    const RecordList<SceneProp>& SceneProps() const;
    const RecordList<SeatGroup>& SeatGroups() const;
    const RecordList<Talk>& Talks() const;
    const RecordList<WelcomeLive>& WelcomeLives() const;

    std::string label;
    /// The name of its scene bundle, and of the scene in it.
    std::string fileName;

private:
    ChildRecords<AvatarPoint> avatarPoints;
    ChildRecords<Greeting> greetings;
    ChildRecords<Live> lives;
    ChildRecords<LiveShare::PhysicProp> physicProps;
    ChildRecords<SceneProp> sceneProps;
    ChildRecords<SeatGroup> seatGroups;
    ChildRecords<Talk> talks;
    ChildRecords<WelcomeLive> welcomeLives;
};

/// The base of a record that belongs to a venue.
template <class T>
struct VenueRecord : Record<T> {
    RecordPtr<selvik::Scene> Scene() const { return scene.Get(sceneId); }

    int sceneId = 0;

private:
    ParentRecord<selvik::Scene> scene;
};

/// In world units. The rotation is as the table has it, not normalised.
struct Placement {
    Vec3 Position;
    Quat Rotation;
};

/// Where an avatar can stand.
struct AvatarPoint : VenueRecord<AvatarPoint>, Placement {
    void Read(TableRow& row) { row.Read(sceneId, label, Position, Rotation); }

    std::string label;
};

struct SceneProp : VenueRecord<SceneProp>, Placement {
    void Read(TableRow& row) { row.Read(sceneId, label, fileName, Position, Rotation, Scale); }
    std::string ModelPath() const;

    std::string label;
    std::string fileName;
    Vec3 Scale;
};

/// In a namespace, because the component that moves such a prop has the same name.
struct LiveShare::PhysicProp : VenueRecord<PhysicProp>, Placement {
    void Read(TableRow& row) { row.Read(sceneId, label, fileName, Position, Rotation, Velocity); }
    /// In lower case, folder and all.
    std::string ModelPath() const;

    std::string label;
    std::string fileName;
    /// At the start.
    Vec3 Velocity;
};

struct SeatGroup : VenueRecord<SeatGroup> {
    void Read(TableRow& row) { row.Read(sceneId, label, clusterCount); }
    const RecordList<Seat>& Seats() const;

    std::string label;
    std::uint8_t clusterCount = 0;

private:
    ChildRecords<Seat> seats;
};

struct Seat : Record<Seat>, Placement {
    void Read(TableRow& row) { row.Read(seatGroupId, label, kind, cluster, Position, Rotation); }
    RecordPtr<selvik::SeatGroup> SeatGroup() const { return seatGroup.Get(seatGroupId); }

    int seatGroupId = 0;
    std::string label;
    std::uint8_t kind = 0;
    std::uint8_t cluster = 0;

private:
    ParentRecord<selvik::SeatGroup> seatGroup;
};

}  // namespace selvik
