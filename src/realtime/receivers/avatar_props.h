#pragma once

#include "core/master/avatar_records.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

class AvatarPropRenderer;

/// Shows the props that a performer's client lists in its "ap" parameter. It is on a room object of that client,
/// which carries the avatar id as its first instantiation datum.
class AvatarPropReceiver : public ZrkBehaviour {
public:
private:
    void OnStart() override;
    void OnPlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& changedKeys) override;
    void Show(const RoomParameters& parameters);

    Ref<AvatarPropRenderer> propRenderer;

    SELVIK_FIELDS(AvatarPropReceiver, ZrkBehaviour, propRenderer)
};

/// Holds a performer's props on their bones. Each is made when it is first shown, and only hidden after that.
class AvatarPropRenderer : public Component {
public:
    /// Shows exactly the props with these ids, among those of the performer.
    void UpdateProps(std::span<const std::int32_t> ids);

private:
    /// False while the performer is not there.
    bool Bind();
    SceneObject* Create(const AvatarProp& prop) const;

    std::int32_t avatarId = 0;
    Ref<SceneObject> avatar;
    RecordList<AvatarProp> records;
    /// One for each record.
    std::vector<Ref<SceneObject>> props;
};

}  // namespace selvik
