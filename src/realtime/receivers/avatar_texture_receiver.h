#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/look/avatar_textures.h"

namespace selvik {

/// Applies the texture preset that a performer's client names in its "at" parameter: [avatar id, preset index]. It
/// binds to the performer of the first id that is found, and keeps it.
class AvatarTextureReceiver : public ZrkBehaviour {
public:
private:
    void OnInstantiate() override;
    void OnPlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& changedKeys) override;
    void Apply(const RoomParameters& parameters);

    bool initialized = false;
    Ref<AvatarTextureChanger> changer;
    Ref<AvatarTextureData> data;
};

}  // namespace selvik
