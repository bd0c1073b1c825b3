#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/assets/fields.h"

namespace selvik {

/// Where a venue is seen from, and what its performers may look at. All angles are degrees.
struct CameraParams {
    struct CameraPoint {
        std::string displayName;
        Vec3 position{0};
        Vec3 rotation{0};
        float viewSize = 0;
        bool isOrthographic = false;

        SELVIK_DATA(CameraPoint, displayName, position, rotation, viewSize, isOrthographic)
    };
    struct LoopCameraParam {
        std::string displayName;
        Vec3 p0{0};
        Vec3 p1{0};
        Vec3 p2{0};
        Vec3 gazePoint{0};
        float fieldOfView = 45;

        SELVIK_DATA(LoopCameraParam, displayName, p0, p1, p2, gazePoint, fieldOfView)
    };
    struct TargetCameraParam {
        Vec3 cameraPosition{0};
        Vec3 cameraRotation{0};
        float cameraSpeed = 2;
        std::string targetBoneName = "Head";

        SELVIK_DATA(TargetCameraParam, cameraPosition, cameraRotation, cameraSpeed, targetBoneName)
    };
    struct AnimationClipCamera {
        std::string displayName = "アニメーションカメラ";
        std::shared_ptr<AnimationClip> animationClip;

        SELVIK_DATA(AnimationClipCamera, displayName, animationClip)
    };
    struct FixedEyeTarget {
        std::string displayName;
        Vec3 position{0};

        SELVIK_DATA(FixedEyeTarget, displayName, position)
    };
    struct ClippingPlanes {
        float Near = 0.07f;
        float Far = 1000;

        SELVIK_DATA(ClippingPlanes, Near, Far)
    };

    std::string sceneName;
    // The operators' cameras, which a venue's file lists and the app does not use.
    std::vector<CameraPoint> cameraPoints;
    std::vector<LoopCameraParam> loopCameraParams;
    std::vector<TargetCameraParam> targetCameraParams;
    std::vector<AnimationClipCamera> animationClipCameras;

    std::vector<FixedEyeTarget> fixedEyeTargets;
    /// The first is the default seat.
    std::vector<Vec3> userSeatPositions{Vec3(0)};
    /// About the up axis, like `boardRotation`.
    std::vector<float> userSeatRotations{0};
    ClippingPlanes userClippingPlanes;
    bool isEnableMobAudience = false;
    /// Of the waiting room's information board.
    Vec3 boardPosition{0, 1.25f, 1};
    float boardRotation = 180;

    SELVIK_DATA(CameraParams, sceneName, cameraPoints, loopCameraParams, targetCameraParams, animationClipCameras,
                fixedEyeTargets, userSeatPositions, userSeatRotations, userClippingPlanes, isEnableMobAudience,
                boardPosition, boardRotation)
};

}  // namespace selvik
