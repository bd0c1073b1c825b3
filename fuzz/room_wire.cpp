/*
 * Feeds arbitrary bytes to the room message decoder and checks that whatever decodes can be
 * encoded and decoded again to the same kind of message. A message that is a call then goes on to
 * a real object whose handlers take the different argument kinds, so argument conversion is
 * exercised as well.
 */
#include "platform/room/internal/room_objects.h"
#include "platform/room/remote_calls.h"
#include "platform/room/wire.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"

namespace {

using namespace selvik;

/// Takes every kind of argument that a handler may be given.
class Target : public Component {
public:
    void Take(std::int32_t, const std::string&, const std::vector<Vec3>&) {}
    void TakeAny(const RoomValue& value) { kinds += static_cast<int>(value.GetKind()); }

    int kinds = 0;
};

// The static's initializer runs once per process, so the handlers are registered and the object is
// created for the first input alone.
ZrkIdentity& Identity() {
    static ZrkIdentity& identity = []() -> ZrkIdentity& {
        RemoteCalls::Add<&Target::Take>("Take", RpcMarker::Operatable);
        RemoteCalls::Add<&Target::TakeAny>("TakeAny", RpcMarker::Plain);
        auto& object = SceneObject::Create("target");
        object.AddComponent<Target>();
        auto& found = object.AddComponent<ZrkIdentity>();
        found.SetCustomId(1);
        return found;
    }();
    return identity;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Identity();
    try {
        const auto message = wire::Decode({data, size});
        // What decodes encodes again, to what decodes the same.
        const auto again = wire::Encode(message);
        if (wire::Decode(again).index() != message.index()) __builtin_trap();
        if (const auto* call = std::get_if<wire::Call>(&message)) {
            auto addressed = *call;
            // The input's own id is replaced by the one given in Identity(), so dispatch does not
            // depend on the input guessing it.
            addressed.objectId = 1;
            RoomObjects::Dispatch(addressed);
        }
    } catch (const wire::WireError&) {
    }
    return 0;
}
