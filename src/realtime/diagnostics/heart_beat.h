#pragma once

#include <cstdint>
#include <functional>

#include "core/broker/broker_message.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// A heartbeat object of the room. Its owner calls "receiveHeartBeat" on everybody twice a second, so that each
/// client can tell from the calls that reach it how well its link works. This app makes none of its own: the room's
/// host spawns them from "Prefabs/HeartBeat".
class HeartBeat final : public ZrkBehaviour {
public:
    static constexpr int SEND_COUNT_PER_SECOUNDS = 2;
    static constexpr double SEND_INTERVAL = 1.0 / SEND_COUNT_PER_SECOUNDS;

    /// Published, globally, when the room has made one here and when it goes. The id is its identity's.
    struct OnCreated : BrokerMessage<OnCreated, Ref<HeartBeat>, std::uint32_t> {
        HeartBeat* HeartBeatObject() const { return param1.Get(); }
        std::uint32_t Id() const { return param2; }
    };
    struct OnDestroyed : BrokerMessage<OnDestroyed, Ref<HeartBeat>, std::uint32_t> {
        HeartBeat* HeartBeatObject() const { return param1.Get(); }
        std::uint32_t Id() const { return param2; }
    };

    /// Replaces the one before. It gets the identity's id with every call that arrives.
    void RegistryCallback(std::function<void(std::uint32_t)> callback) { receivedCallback = std::move(callback); }

    /// `ZrkOperatableRPC`.
    void receiveHeartBeat();

private:
    void OnInstantiate() override;
    void OnDestroy() override;
    Routine SendLoop();

    std::function<void(std::uint32_t)> receivedCallback;
    std::uint32_t id = 0;
    bool isAnnounced = false;
};

}  // namespace selvik
