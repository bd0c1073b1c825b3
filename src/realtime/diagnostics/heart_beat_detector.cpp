/*
 * Global messages from the heartbeat objects keep the id list up to date, and a callback placed in
 * each object raises one shared counter. Every five seconds Evaluate compares that counter with
 * the number of listed objects and switches the notice on or off.
 */
#include "realtime/diagnostics/heart_beat_detector.h"

#include <algorithm>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/scene/scene_object.h"
#include "platform/tasks/waits.h"
#include "realtime/diagnostics/heart_beat.h"

namespace selvik {

HeartBeatDetector& HeartBeatDetector::Create() {
    return SceneObject::Create("HeartBeatDetector").AddComponent<HeartBeatDetector>();
}

void HeartBeatDetector::OnStart() {
    auto& notification = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(NOTIFICATION_PATH));
    // Hidden until an evaluation finds the link poor.
    notification.SetActive(false);
    networkQualityNotificationObject = notification;
    HeartBeat::OnCreated::ReceiveGlobal([this](const HeartBeat::OnCreated& message) {
        // An id listed twice would raise the divisor in Evaluate without bringing more calls.
        if (std::ranges::find(heartBeatObjectList, message.Id()) != heartBeatObjectList.end()) return;
        heartBeatObjectList.push_back(message.Id());
        if (auto* heartBeat = message.HeartBeatObject())
            heartBeat->RegistryCallback([detector = Ref<HeartBeatDetector>(this)](std::uint32_t) {
                // The callback is stored in the heartbeat object, which may outlive the detector.
                if (detector) ++detector->counter;
            });
        // Its calls have not been coming for the whole window yet.
        isDisableCheck = true;
    }).AddTo(*this);
    HeartBeat::OnDestroyed::ReceiveGlobal([this](const HeartBeat::OnDestroyed& message) {
        std::erase(heartBeatObjectList, message.Id());
    }).AddTo(*this);
    StartRoutine(EvaluateLoop());
}

Routine HeartBeatDetector::EvaluateLoop() {
    while (true) {
        co_await Seconds(CALCULATE_INTERVAL);
        Evaluate();
    }
}

void HeartBeatDetector::Evaluate() {
    auto* notification = networkQualityNotificationObject.Get();
    // With no objects there is nothing to expect, and the ratio below would divide by zero.
    if (heartBeatObjectList.empty()) {
        if (notification) notification->SetActive(false);
        return;
    }
    if (isDisableCheck) {
        // The calls so far count with those of the next window.
        isDisableCheck = false;
        return;
    }
    // The threshold is 5 * 2 * 0.8 = 8 calls for each object. With two objects, 15 calls give 7.5
    // and show the notice; 16 give exactly 8 and hide it.
    const float ratio = static_cast<float>(counter) / static_cast<float>(heartBeatObjectList.size());
    if (notification) notification->SetActive(THRESHOLD > ratio);
    counter = 0;
}

}  // namespace selvik
