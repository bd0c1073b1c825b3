/*
 * Gates visibility behind a start-up flag: calls that arrive while it is set are only remembered,
 * and the routine begun in OnStart clears it and applies the latest one.
 */
#include "realtime/receivers/avatar_status_receiver.h"

#include "platform/tasks/waits.h"

namespace selvik {

void AvatarStatusReceiver::OnCreate() {
    presenter = Owner().GetComponent<AvatarStatusPresenter>();
    isStarting = true;
    lastVisible = true;
    // Goes straight to Apply, since SetVisible would ignore a performer of this client and would
    // overwrite lastVisible.
    Apply(false);
}

void AvatarStatusReceiver::OnStart() { StartRoutine(WaitForStart()); }

Routine AvatarStatusReceiver::WaitForStart() {
    co_await Frames(STARTING_FRAMES);
    isStarting = false;
    Apply(lastVisible);
}

void AvatarStatusReceiver::SetVisible(bool isVisible) {
    if (IsMine()) return;
    lastVisible = isVisible;
    if (!isStarting) Apply(isVisible);
}

void AvatarStatusReceiver::Apply(bool isVisible) {
    // A presenter that a later set-up step adds is still found.
    if (!presenter) presenter = Owner().GetComponent<AvatarStatusPresenter>();
    if (!presenter || !presenter->EnableRPC()) return;
    presenter->SetRendrersVisible<Renderer>(isVisible);
    presenter->OnVisibleChanged.Emit(isVisible);
}

}  // namespace selvik
