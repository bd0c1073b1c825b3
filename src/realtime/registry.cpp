#include "realtime/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "realtime/motion/lip_sync_receiver.h"
#include "realtime/motion/sync_motion_receiver.h"

namespace selvik {

void RegisterRealtime() {
    ComponentRegistry::Add<SyncMotion, SyncMotionReceiver, LipSyncReceiver>();
    RemoteCalls::Add<&SyncMotionReceiver::SyncMotionData>("SyncMotionData", RpcMarker::Operatable);
    RemoteCalls::Add<&LipSyncReceiver::RecvBlendLip>("RecvBlendLip", RpcMarker::Operatable);
}

}  // namespace selvik
