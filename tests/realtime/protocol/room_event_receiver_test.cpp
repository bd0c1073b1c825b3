/*
 * Follows a room event from the wire to its subscribers. An in-memory server sends a call to a
 * fixed object id, the receiver with that id handles NotifyEvent, and the static OnEventCall event
 * passes code and content on. The receiver is a singleton, so the test also creates a second one
 * and expects it to go away without doubling the events. Registration and admission to the room
 * come first, since the calls travel through both.
 */
#include <gmock/gmock.h>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/registry.h"
#include "platform/room/zrk_network.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "realtime/registry.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"

namespace selvik {
namespace {

using namespace testing;

SceneObject& MakeReceiver() {
    return SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/RoomEventReceiver"));
}

TEST(RoomEvents, ReachEverySubscriberOnceThroughTheFixedIdentity) {
    RegisterPlatform();
    RegisterRealtime();
    MemoryRoom server;
    StepFrames(1);
    ASSERT_TRUE(server.Admit());

    const auto notify = [&](std::uint8_t code, RoomValue content) {
        server.Send(wire::Call{.objectId = RoomRPCEventReceiver::CUSTOM_ID,
                               .method = "NotifyEvent",
                               .marker = RpcMarker::Operatable,
                               .arguments = {code, std::move(content)}});
        // The call is handled during a frame, so one is stepped here to let callers check the
        // result straight away.
        StepFrames(1);
    };
    // Before the receiver, and with no subscriber, nothing happens.
    notify(6, RoomValue());
    const Ref first = *MakeReceiver().GetComponent<RoomRPCEventReceiver>();
    notify(6, RoomValue());

    std::vector<std::string> seen;
    auto a = RoomRPCEventReceiver::OnEventCall().Add([&](std::uint8_t code, const RoomValue& content) {
        // Get gives null when the content is of another kind, so a number or an empty value is
        // recorded as "?".
        const auto* text = content.Get<std::string>();
        seen.push_back("a " + std::to_string(code) + " " + (text ? *text : "?"));
    });
    auto b = RoomRPCEventReceiver::OnEventCall().Add(
        [&](std::uint8_t code, const RoomValue&) { seen.push_back("b " + std::to_string(code)); });

    const LogCapture log;
    // A Ref tests false once its object is destroyed, which lets the test look at the duplicate
    // after the next frame.
    const Ref second = *MakeReceiver().GetComponent<RoomRPCEventReceiver>();
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("RoomRPCEventReceiver")));
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(RoomRPCEventReceiver::Instance(), first.Get());

    using Code = NetworkConstants::RoomEventCode;
    notify(static_cast<std::uint8_t>(Code::GreetingMessage), "ようこそ");
    notify(static_cast<std::uint8_t>(Code::LoopCameraParam), 3);
    // The wrong kind of code is no event.
    server.Send(wire::Call{.objectId = RoomRPCEventReceiver::CUSTOM_ID,
                           .method = "NotifyEvent",
                           .marker = RpcMarker::Operatable,
                           .arguments = {std::int32_t{33}, "x"}});
    StepFrames(1);
    // From here on just the first subscriber may record events, so code 32 appears once in the
    // list.
    b.Dispose();
    notify(32, RoomValue());
    // The order shows that subscribers are called in the order they were added. The two early
    // calls with code 6 came before any subscription and are not replayed. Had the code sent as a
    // 32-bit integer been accepted, "a 33 x" would stand in the list.
    EXPECT_THAT(seen, ElementsAre("a 33 ようこそ", "b 33", "a 6 ?", "b 6", "a 32 ?"));
}

}  // namespace
}  // namespace selvik
