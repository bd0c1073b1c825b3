/*
 * Applies the poses that the receiver reports to this object's transform, but only while the mode
 * is on. The subscription also runs while it is off, so turning it on shows nothing until the next
 * pose arrives.
 */
#include "realtime/camera/experiencer_camera_mover.h"

#include "platform/scene/scene_object.h"
#include "realtime/receivers/experiencer_transform_data_receiver.h"

namespace selvik {

void ExperiencerCameraMover::Initialize() {
    isExperiencerCameraMode = false;
    // Dropped first, so that a repeated call neither applies each pose twice nor keeps following a
    // receiver that is no longer there.
    receiving.Dispose();
    auto* receiver = Owner().GetComponent<ExperiencerTransformDataReceiver>();
    if (!receiver) return;
    receiving = receiver->OnDataReceive
                    .Subscribe([this](const ExperiencerTransformDataReceiver::ExperiencerTransformData& data) {
                        move(data.position, data.rotation);
                    })
                    .AddTo(*this);
}

void ExperiencerCameraMover::move(Vec3 position, Quat rotation) {
    if (!isExperiencerCameraMode) return;
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

}  // namespace selvik
