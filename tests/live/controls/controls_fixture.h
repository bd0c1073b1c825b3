/*
 * Prepares a venue visit in which the in-game controls can be built, and gives tests short ways to
 * build and inspect them. The constructor puts in place what the set-up reads: camera parameters,
 * the visit's option, the caches and a venue camera. SetUpAt then runs the set-up task to its end,
 * after which Root and Eye reach the result. Some of this state is static and outlives a test, so
 * the constructor and destructor reset it.
 */
#pragma once

#include <gtest/gtest.h>

#include "app/registry.h"
#include "core/app/application_manager.h"
#include "core/content/core_share_asset_loader.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/hearts/heart_count_cache.h"
#include "platform/render/view/camera.h"
#include "platform/scene/search.h"
#include "presentation/viewer/camera_params.h"
#include "support/content.h"
#include "support/frames.h"

namespace selvik {

/// A visit to a venue with three seats and its own clipping planes, whose scene camera the controls replace.
struct ControlsTest : testing::Test {
    // The members declared at the end of the struct have their initialisers run before this body,
    // so params, option and venueCamera already exist here.
    ControlsTest() {
        RegisterLayers();
        UseContentKeys();
        StepFrames();
        ApplicationManager::Instance();
        // Positions and rotations are matched by index: the seat at (2, 1, -4) goes with 30, the
        // pair that the view mode test passes to SetUpAt.
        params->userSeatPositions = {{0, 1, -4}, {2, 1, -4}, {4, 1.5f, -6}};
        params->userSeatRotations = {0, 30, -45};
        params->userClippingPlanes = {.Near = 0.2f, .Far = 300};
        // Both arguments are ignored, so whatever is asked for yields this fixture's params. The
        // lambda captures this, which is why the destructor has to take it away again.
        CoreShareAssetLoader::LoadCameraParamsDelegate<CameraParams> = [this](const std::string&, const std::string&) {
            return params;
        };
        auto scene = std::make_shared<Scene>();
        scene->fileName = "Hall";
        option->CurrentScene = scene;
        option->IsShowInteractionUi = true;
        // The option stays shared with the fixture: tests change its VRType or IsShowInteractionUi
        // later, and the next build of the controls follows.
        InGameOptionObject::Create<InGameOptionObject>(option);
        // The scene's stores that the interface reads, as the audience's start-up makes them.
        CommentCache::Create<CommentCache>();
        HeartCountCache::Create<HeartCountCache>();
        venueCamera.SetTag(Camera::MAIN_TAG);
        venueCamera.AddComponent<Camera>();
        // A static that could still hold the gauge of an earlier test.
        InGameUserControlSetupper::timeUI = nullptr;
    }
    ~ControlsTest() override {
        CoreShareAssetLoader::LoadCameraParamsDelegate<CameraParams> = nullptr;
        MobileCameraRig::Instance = nullptr;
    }

    /// Runs it on the application object, as the scenes do, to its end.
    void Run(Task<> task) {
        // ASSERT_TRUE leaves only this function. If the task doesn't finish in time the failure is
        // recorded, but the caller carries on.
        const auto run = ApplicationManager::Instance().StartRoutine(std::move(task));
        ASSERT_TRUE(StepUntil([&] { return run.IsDone(); }, 3));
    }
    void SetUpAt(Vec3 seat, float yaw, VRType vrType, bool usePenlight = true, bool usePositionChange = true,
                 int mask = -1, bool useTimer = false) {
        // The mode is given twice, in the option and in the argument. The later rebuilds,
        // CreateVRCamera and Create2DCamera, take no arguments, so tests set the option alone
        // before those.
        option->VRType = vrType;
        Run(InGameUserControlSetupper::SetUp({.position = seat,
                                              .rotation = AngleAxis(yaw, UP),
                                              .vrType = vrType,
                                              .usePenlight = usePenlight,
                                              .usePositionChange = usePositionChange,
                                              .cullingMask = mask,
                                              .useTimer = useTimer}));
        StepFrames();
    }

    // Destroyed objects can still be found until frames are stepped, so a root on its way out is
    // passed over. This lets a test delete and rebuild without a step between and still get the
    // new root. Null when there is none.
    static AudienceRoot* Root() {
        for (auto* root : FindComponents<AudienceRoot>())
            if (!root->Owner().IsBeingDestroyed()) return root;
        return nullptr;
    }
    // Needs a rig: Instance is dereferenced unchecked, so call it only after a set-up.
    static Camera& Eye() { return MobileCameraRig::Instance->CameraComponent(); }

    std::shared_ptr<CameraParams> params = std::make_shared<CameraParams>();
    std::shared_ptr<InGameOption> option = std::make_shared<InGameOption>();
    SceneObject& venueCamera = SceneObject::Create("VenueCamera");
};

/// Near enough for poses that went through Euler angles.
inline testing::AssertionResult SameRotation(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot
    // product is the cosine of half the angle between them, so the limit of 1 - 0.0001 lets
    // through about 1.6 degrees.
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 1 - 1e-4f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << Angle(a, b) << " degrees";
}

}  // namespace selvik
