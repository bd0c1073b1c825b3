/*
 * Publishes a thousand messages, half globally and half to one object, and gives the allocations
 * per message. The receivers are registered before the count starts, so their own cost stays out
 * of it.
 */
#include "core/broker/broker_message.h"
#include "figure.h"

namespace selvik::bench {
namespace {

struct Moved : BrokerMessage<Moved, int, Vec2> {};

const Figure PUBLISH_ALLOCATIONS("broker.publish_allocations", AtMost(0), [] {
    constexpr int MESSAGES = 1000;
    constexpr int RECEIVERS = 10;
    auto& object = SceneObject::Create("Receiver");
    int received = 0;
    for (int i = 0; i < RECEIVERS; ++i) {
        Moved::ReceiveGlobal([&](const Moved& message) { received += message.param1; });
        Moved::ReceiveObject(object, [&](const Moved& message) { received += message.param1; });
    }
    const auto allocations = Allocations([&] {
        for (int i = 0; i < MESSAGES / 2; ++i) {
            Moved::Instance(1, {}).PublishGlobal();
            Moved::Instance(1, {}).PublishObject(object);
        }
    });
    // Each message reaches ten receivers and adds 1 in each, so 10,000 must arrive; without this
    // check, undelivered messages could pass as free ones.
    if (received != MESSAGES * RECEIVERS) throw std::logic_error("Messages were lost");
    return static_cast<double>(allocations) / MESSAGES;
});

}  // namespace
}  // namespace selvik::bench
