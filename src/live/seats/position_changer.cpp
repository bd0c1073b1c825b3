/*
 * Moves the user's root through the venue's seats, one step for each selection of the button.
 * Initialize reads the seats for the active scene, finds the one the root stands on and installs
 * the action, which keeps its own lists and shares only currentIndex with the component.
 */
#include "live/seats/position_changer.h"

#include "core/content/asset_load_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scenes.h"
#include "presentation/viewer/camera_params.h"
#include "service/analytics/analytics.h"

namespace selvik {

void PositionChanger::Initialize(SceneObject& rootTransform) {
    const auto params = AssetLoadManager::LoadCameraParams<CameraParams>(Scenes::Active().Name());
    std::vector<Vec3> positions = params ? params->userSeatPositions : CameraParams().userSeatPositions;
    std::vector<float> angles = params ? params->userSeatRotations : CameraParams().userSeatRotations;
    // A venue may list fewer angles than seats; those seats face ahead.
    angles.resize(positions.size(), 0);

    // Stays 0 when no seat matches, so the first selection then leads to the second seat.
    currentIndex = 0;
    const Vec3 here = rootTransform.transform.Position();
    for (int index = 0; index < std::ssize(positions); ++index) {
        if (glm::distance(positions[index], here) < SAME_SEAT_DISTANCE) {
            currentIndex = index;
            break;
        }
    }

    if (!selectButton) selectButton = Owner().GetComponent<SelectElement>();
    if (!selectButton) return;
    const Ref root = rootTransform;
    selectButton->SelectedAction = [this, root, positions = std::move(positions), angles = std::move(angles)] {
        // The root may be gone by the time of a selection, and an empty list would make the modulo
        // below divide by zero.
        if (!root || positions.empty()) return;
        // Wraps around: with three seats, index 2 becomes 3 % 3 = 0.
        currentIndex = (currentIndex + 1) % static_cast<int>(positions.size());
        root->transform.SetPosition(positions[currentIndex]);
        root->transform.SetRotation(AngleAxis(angles[currentIndex], UP));
        Analytics::LogChangePosition(currentIndex);
    };
}

}  // namespace selvik
