/*
 * Answers the microphone request on the desktop from a setting and a flag for the first grant, and
 * reports each step on one log stream shared by the process.
 */
#include "shell/voice_check/mic_permission.h"

#include "platform/base/immortal.h"
#include "platform/device/settings.h"
#include "platform/streams/subject.h"

namespace selvik {
namespace {

Subject<std::string>& LogSubject() { return Immortal<Subject<std::string>>(); }

}  // namespace

MicPermission& MicPermission::Instance() {
    // Phones have their own; everything else behaves as the desktop does.
    static EditorMicPermission instance;
    return instance;
}

Observable<MicPermission::Result> MicPermission::RequestAsObservable() {
    // Turns a failure of the stream into an ordinary value, so a subscriber has one path for every
    // outcome.
    return Instance().Request().Catch([](const std::exception_ptr&) {
        Log("マイク権限の確認に失敗しました");
        return Observable<Result>::Just(Result::Error);
    });
}

Observable<std::string> MicPermission::LogStream() { return LogSubject(); }

void MicPermission::Log(std::string line) { LogSubject().Emit(line); }

// Both must hold: turning the setting off withdraws a grant, and turning it on again restores it
// without a new request.
bool EditorMicPermission::IsPermitted() const { return hasPermission && Settings::Current().allowMicrophone; }

Observable<MicPermission::Result> EditorMicPermission::Request() {
    // Asked before the flag, or an earlier grant would hide the setting. On, on, off, on gives
    // `Permitted`, `AlreadyPermitted`, `Rejected`, `AlreadyPermitted`.
    if (!Settings::Current().allowMicrophone) {
        Log("設定 allowMicrophone がオフのため、マイクは許可されません");
        return Observable<Result>::Just(Result::Rejected);
    }
    if (hasPermission) {
        Log("マイクはすでに許可されています");
        return Observable<Result>::Just(Result::AlreadyPermitted);
    }
    hasPermission = true;
    Log("マイクを許可しました");
    return Observable<Result>::Just(Result::Permitted);
}

}  // namespace selvik
