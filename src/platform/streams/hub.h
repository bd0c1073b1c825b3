#pragma once

#include <cstdint>

#include "platform/streams/sink.h"

namespace selvik::detail {

/// The subscribers of a subject. Delivering allocates nothing, and no lock is held meanwhile.
class Hub : public Source, public std::enable_shared_from_this<Hub> {
public:
    void Emit(const void* value);
    /// The same, but the rest of this delivery is left out once a handler has caused a newer one.
    void EmitLatest(const void* value);
    /// Without an error it completes. Later subscribers get the same end.
    void End(const std::exception_ptr& error);
    /// Lets go of the subscribers, and of later ones, without a word.
    void Abandon();

protected:
    void Start(const SinkPtr& sink) override;

private:
    using Sinks = std::vector<SinkPtr>;
    enum class State { Open, Ended, Abandoned };

    std::shared_ptr<const Sinks> Subscribers();
    std::shared_ptr<const Sinks> Close(State end, const std::exception_ptr& error);
    void Remove(const Sink* sink);

    std::mutex mutex;
    /// Replaced on every change, so that a delivery can walk the list that it began with.
    std::shared_ptr<const Sinks> sinks;
    State state = State::Open;
    std::exception_ptr failure;
    std::uint64_t deliveries = 0;
};

}  // namespace selvik::detail
