/*
 * Finds the avatar id from the costume named like this object, then passes changes of that
 * avatar's stare parameter to the eye presenter.
 */
#include "realtime/receivers/stare_type_receiver.h"

#include <algorithm>

#include "core/master/avatar_records.h"
#include "realtime/protocol/network_constants.h"

namespace selvik {

void StareTypeReceiver::Initialize(EyePresenter& eyePresenter) {
    presenter = eyePresenter;
    // The result may be ignored, because each parameter change tries again until an id is kept.
    FindAvatarId();
}

bool StareTypeReceiver::FindAvatarId() {
    if (avatarId) return true;
    for (const auto& costume : AvatarCostume::Records()) {
        if (costume->fileName != Owner().Name()) continue;
        avatarId = costume->avatarId;
        return true;
    }
    return false;
}

void StareTypeReceiver::OnPlayerParameterChanged(const ZrkNetworkPlayer& player,
                                                 const std::vector<std::string>& changedKeys) {
    // The costumes may load after the performer came.
    if (!presenter || !FindAvatarId()) return;
    // The key itself carries the avatar id, so the sending player is not compared with the owner.
    const auto key = CommonConstants::StareTypeKey(*avatarId);
    if (std::ranges::find(changedKeys, key) == changedKeys.end()) return;
    const auto found = player.Parameters.find(key);
    const auto* value = found != player.Parameters.end() ? found->second.Get<std::int32_t>() : nullptr;
    if (!value) return;
    try {
        // The cast accepts any integer; an unknown kind is dropped when the presenter throws
        // out_of_range.
        presenter->ChangeStareType(static_cast<StareType>(*value));
    } catch (const std::out_of_range&) {
        // A kind that this client does not know.
    }
}

}  // namespace selvik
