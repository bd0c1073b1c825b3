/*
 * Shows the spinner while either the flag or the count of open waits asks for it; each change of
 * the two ends in `UpdateSpinner`, which alone decides.
 */
#include "core/loading/loading_director.h"

#include <cmath>

namespace selvik {
namespace {

/// Degrees a second.
constexpr float LOADING_ROTATE_SPEED = 400;

}  // namespace

void LoadingDirector::ShowLoading() {
    isLoadingShown = true;
    UpdateSpinner();
}

void LoadingDirector::HiddenLoading() {
    isLoadingShown = false;
    // The spinner stays if a wait is still open.
    UpdateSpinner();
    if (loadingBlack) loadingBlack->SetActive(false);
}

void LoadingDirector::BeginWait() {
    ++openWaits;
    UpdateSpinner();
}

void LoadingDirector::EndWait() {
    --openWaits;
    UpdateSpinner();
}

void LoadingDirector::UpdateSpinner() {
    if (loadingObject) loadingObject->SetActive(isLoadingShown || openWaits > 0);
}

void LoadingCircle::OnUpdate() {
    // Keeps the angle small, so that it loses no precision over time: -340 less 40 is -380, which
    // becomes -20.
    rotateZ = std::fmod(rotateZ - Clock::Delta() * LOADING_ROTATE_SPEED, 360.0f);
    loadingImage->transform.SetLocalRotation(FromEuler({0, 0, rotateZ}));
}

}  // namespace selvik
