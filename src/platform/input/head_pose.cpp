#include "platform/input/head_pose.h"

#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/input/internal/events.h"
#include "platform/render/internal/screen_state.h"

namespace selvik {
namespace {

constexpr float DEGREES_PER_SCREEN_HEIGHT = 100;
constexpr float STEEPEST_PITCH = 85;
/// The share of the gyroscope's drift from the vertical that gravity takes back in a second.
constexpr float LEVELLING_RATE = 1;

struct Head {
    Quat rotation;
    /// Pitch and yaw, while the mouse turns it.
    Vec2 angles{0};
    /// In units of g.
    Vec3 acceleration = UP;
    SDL_Sensor* gyroscope = nullptr;
    SDL_Sensor* accelerometer = nullptr;
};

/// Sensors report along the axes of the upright phone; this gives x to the right of the picture and y to its top.
Vec3 ReadAlongScreen(SDL_Sensor* sensor) {
    Vec3 value(0);
    if (sensor) SDL_SensorGetData(sensor, &value.x, 3);
    switch (Screen::Orientation()) {
        case ScreenOrientation::PortraitUpsideDown:
            return {-value.x, -value.y, value.z};
        case ScreenOrientation::LandscapeLeft:
            return {-value.y, value.x, value.z};
        case ScreenOrientation::LandscapeRight:
            return {value.y, -value.x, value.z};
        default:
            return value;
    }
}

}  // namespace

void HeadPose::EnableSensors() {
    if (!ScreenState::Get().window || SDL_WasInit(SDL_INIT_SENSOR) || SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    auto& head = Immortal<Head>();
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) head.gyroscope = SDL_SensorOpen(i);
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) head.accelerometer = SDL_SensorOpen(i);
    }
}

void HeadPose::PutOnHeadset() {
    auto& head = Immortal<Head>();
    if (head.gyroscope) return;
    head.angles = Vec2(0);
    head.rotation = Quat();
}

Quat HeadPose::Rotation() { return Immortal<Head>().rotation; }

Quat HeadPose::GyroAttitude() {
    const Quat fromFlat = AngleAxis(-90, RIGHT) * Rotation();
    return QuatXyzw(-fromFlat.x, -fromFlat.y, fromFlat.z, fromFlat.w);
}

Vec3 HeadPose::Acceleration() { return Immortal<Head>().acceleration; }

void InputEvents::FeelAcceleration(Vec3 inG) {
    if (!Immortal<Head>().accelerometer) Immortal<Head>().acceleration = inG;
}

void InputEvents::ReadMotionSensors() {
    auto& head = Immortal<Head>();
    if (head.accelerometer) head.acceleration = ReadAlongScreen(head.accelerometer) / SDL_STANDARD_GRAVITY;
    if (!head.gyroscope) return;
    // The sensors' z points at the user and ours away, which mirrors a direction in z and a turn in x and y.
    const Vec3 turn = ReadAlongScreen(head.gyroscope) * Vec3(-1, -1, 1) * Clock::Delta();
    const Vec3 up = ReadAlongScreen(head.accelerometer) * Vec3(1, 1, -1);
    const Quat turned = head.rotation * AngleAxis(glm::degrees(glm::length(turn)), turn);
    head.rotation =
        Normalized(Slerp(Quat(), FromToRotation(turned * up, UP), LEVELLING_RATE * Clock::Delta()) * turned);
}

void InputEvents::TurnHead(Vec2 drag) {
    auto& head = Immortal<Head>();
    if (head.gyroscope) return;
    head.angles += Vec2(-drag.y, drag.x) * DEGREES_PER_SCREEN_HEIGHT / Screen::Size().y;
    head.angles.x = std::clamp(head.angles.x, -STEEPEST_PITCH, STEEPEST_PITCH);
    head.rotation = FromEuler({head.angles, 0});
}

}  // namespace selvik
