#pragma once

#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Receives what the room relays of the audience's sends: comments, gift comments, stamps, the gift ranking and the
/// heart total.
class LiveCommentReceiver : public ZrkBehaviour {
public:
    /// From "Prefabs/InGameUI/LiveCommentReceiver", at the scene root.
    static Ref<LiveCommentReceiver> Create();
};

}  // namespace selvik
