#include "core/loading/loading_director.h"

#include <cmath>

namespace selvik {
namespace {

/// Degrees a second.
constexpr float LOADING_ROTATE_SPEED = 400;

}  // namespace

void LoadingDirector::HiddenLoading() {
    for (const auto& layer : {loadingObject, loadingBlack})
        if (layer) layer->SetActive(false);
}

void LoadingCircle::OnUpdate() {
    rotateZ = std::fmod(rotateZ - Clock::Delta() * LOADING_ROTATE_SPEED, 360.0f);
    loadingImage->transform.SetLocalRotation(FromEuler({0, 0, rotateZ}));
}

}  // namespace selvik
