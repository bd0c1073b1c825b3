#include "realtime/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "realtime/camera/draggable.h"
#include "realtime/camera/field_of_view_switcher.h"
#include "realtime/camera/mouse_input.h"
#include "realtime/camera/recenter.h"
#include "realtime/camera/single_eye_camera.h"
#include "realtime/camera/vr_front_ui.h"
#include "realtime/crowd/audience_manager.h"
#include "realtime/crowd/dummy_audience_animation.h"
#include "realtime/crowd/sync_penlight.h"

namespace selvik {

void RegisterRealtime() {
    ComponentRegistry::Add<AudienceManager>();
    ComponentRegistry::Add<Draggable>();
    ComponentRegistry::Add<DummyAudienceAnimation>();
    ComponentRegistry::Add<FieldOfViewSwitcher>();
    ComponentRegistry::Add<HMDTappedRecenter>();
    ComponentRegistry::Add<LongTappedRecenter>();
    ComponentRegistry::Add<MouseInput>();
    ComponentRegistry::Add<SingleEyeCamera>();
    ComponentRegistry::Add<SyncPenlight>();
    RemoteCalls::Add<&SyncPenlight::recvPenlightParam>("recvPenlightParam", RpcMarker::Operatable);
    ComponentRegistry::Add<VRFrontUI>();
}

}  // namespace selvik
