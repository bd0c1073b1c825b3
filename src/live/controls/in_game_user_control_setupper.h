#pragma once

#include "core/broker/broker_message.h"
#include "core/visit/vr_type.h"
#include "platform/base/ref.h"
#include "platform/math/math.h"
#include "platform/tasks/task.h"

namespace selvik {
class Camera;
class ImageFader;
class MyPenlight;
class RemainingTimeUI;
class SceneObject;
}  // namespace selvik

/// Builds everything the user needs to watch a venue: the root at the seat, the camera rig for the view mode, the
/// penlight, the in-game interface, the fader and, when asked, the remaining-time gauge.
namespace selvik::InGameUserControlSetupper {

/// Under the user's root, unless the content places the headset panel itself.
inline constexpr Vec3 VR_UI_POSITION{-0.019613f, -0.385f, 0.41763f};
/// Just beyond the near clip plane, so nothing of the venue comes between the fader and the eye.
inline constexpr float FADER_DISTANCE_BEYOND_NEAR = 0.02f;
inline constexpr int TARGET_FRAME_RATE = 60;

/// What a set-up builds, and where.
struct ControlSettings {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    VRType vrType = VRType::Swipe;
    bool usePenlight = false;
    /// The seat-change button.
    bool usePositionChange = false;
    /// -1 is every layer.
    int cullingMask = -1;
    /// The remaining-time gauge of a greeting.
    bool useTimer = false;
};

/// The gauge of the current controls; empty once the controls that held it are gone.
inline Ref<RemainingTimeUI> timeUI;

/// When a set-up has built the controls and initialised their interface, a view-mode switch's too.
struct ControlsCreated : BrokerMessage<ControlsCreated> {};

/// Remembers the settings, so that a view-mode switch can build the controls again where the user was.
Task<> SetUp(ControlSettings settings);
/// Remembers where the user's root stands and the camera's mask, and destroys the root with all under it.
void DeleteUserControl();
/// `SetUp` again as last time, from where the root stood, in the headset view or in the swipe view.
Task<> CreateVRCamera();
Task<> Create2DCamera();

// The building steps of `SetUp`.
MyPenlight& CreatePenlight(SceneObject& audienceRoot);
void CreateUI(SceneObject& audienceRoot, Camera& camera, VRType vrType, MyPenlight* penlight, bool usePositionChange);
ImageFader& CreateFader(Camera& camera);
RemainingTimeUI& CreateRemainingTimeIcon(VRType vrType, SceneObject& audienceRoot);

/// The fader of the current controls, looked up on every call: a view-mode switch replaces it, so a flow that waits
/// must not keep one across its wait.
ImageFader* CurrentFader();

}  // namespace selvik::InGameUserControlSetupper
