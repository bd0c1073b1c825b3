/*
 * Replaces the maker of room links with one whose links stay in memory, so that the client's
 * connections end in a `MemoryRoom`. What the client sends is recorded in a state that link and
 * room share, and then handed to the room's hook; what the room sends goes back through the events
 * that the open link left in that state. Both directions pass through the wire encoding.
 */
#include "support/memory_room.h"

#include "platform/room/internal/room_link.h"
#include "platform/room/zrk_network.h"
#include "support/frames.h"

namespace selvik {

struct MemoryRoom::State {
    MemoryRoom* room = nullptr;
    // Empty while no link is open; the room's `Send` and `Close` then do nothing.
    std::optional<RoomLink::Events> events;
    std::vector<wire::Message> sent;
    std::vector<Zrk::ZrkConnectionType> transports;
};

namespace {

class MemoryLink final : public RoomLink {
public:
    MemoryLink(std::shared_ptr<MemoryRoom::State> state, Events events) : state(std::move(state)) {
        this->state->events = std::move(events);
        // The events are stored before `opened` runs, because whatever its handler sets off goes
        // through the shared state.
        this->state->events->opened();
    }
    ~MemoryLink() override { state->events.reset(); }

    void Send(const wire::Message& message) override {
        // Through the bytes, as a real server would have them.
        state->sent.push_back(wire::Decode(wire::Encode(message)));
        auto* room = state->room;
        // The welcome reaches the client within its own call of `Send`, before `onReceive` gets to
        // see the hello.
        if (std::holds_alternative<wire::Hello>(message) && room->answerHello)
            room->Send(wire::Welcome{room->welcomeVersion});
        if (room->onReceive) room->onReceive(state->sent.back());
    }

private:
    std::shared_ptr<MemoryRoom::State> state;
};

}  // namespace

MemoryRoom::MemoryRoom() : state(std::make_shared<State>()) {
    state->room = this;
    RoomLinks::SetMaker([state = state](Zrk::ZrkConnectionType type, const std::string&, int, RoomLink::Events events) {
        state->transports.push_back(type);
        return std::make_unique<MemoryLink>(state, std::move(events));
    });
}

MemoryRoom::~MemoryRoom() {
    RoomLinks::SetMaker(nullptr);
    state->room = nullptr;
}

testing::AssertionResult MemoryRoom::Admit(std::uint32_t playerId, RoomParameters parameters,
                                           const std::vector<std::uint32_t>& present,
                                           const RoomParameters& presentParameters) {
    ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
    if (!StepUntil(ZrkNetworkCore::IsConnected)) return testing::AssertionFailure() << "the client did not connect";
    ZrkNetwork::JoinRoom(42, {.m_playerId = playerId});
    StepFrames(1);
    // The others are announced ahead of `Joined`, so that they stand there before the client is
    // let in.
    for (const std::uint32_t other : present) Send(wire::PlayerJoined{{.Id = other, .Parameters = presentParameters}});
    Send(wire::Joined{.room = {.Id = 42, .Parameter = std::move(parameters)}, .playerId = playerId});
    if (!StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }))
        return testing::AssertionFailure() << "the client did not get into the room";
    return testing::AssertionSuccess();
}

// The room manager's role.
RoomParameters MemoryRoom::Operator() { return {{"rl", std::int32_t{16}}}; }

void MemoryRoom::Send(wire::Message message) {
    if (state->events) {
        std::size_t decodedBytes = 0;
        auto decoded = wire::Decode(wire::Encode(message), decodedBytes);
        state->events->received(std::move(decoded), decodedBytes);
    }
}

void MemoryRoom::Close(ConnectErrorCode code) {
    // The events are taken out before the client is told, so a second `Close`, or a `Send` from
    // within the handler, finds none.
    if (auto events = std::exchange(state->events, std::nullopt)) events->closed(code);
}

const std::vector<wire::Message>& MemoryRoom::Sent() const { return state->sent; }

const std::vector<Zrk::ZrkConnectionType>& MemoryRoom::Transports() const { return state->transports; }

}  // namespace selvik
