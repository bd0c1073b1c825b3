/*
 * Turns a door to its target rotation with a tween, and answers global volume requests with the
 * volume found on the broker's own object at creation.
 */
#include "presentation/scenery/scenery.h"

#include "platform/tween/tweens.h"

namespace selvik {

void DoorOpener::Open() { Tweens::LocalRotation(Owner(), FromEuler(targetRotation), duration).WithEase(Ease::InSine); }

void VolumeBroker::OnCreate() {
    const Ref volume = Owner().GetComponent<PostProcessVolume>();
    GlobalVolumeRequestMessage::ReceiveGlobal([volume](const GlobalVolumeRequestMessage& request) {
        if (request.param1) request.param1(volume.Get());
    }).AddTo(this);
}

}  // namespace selvik
