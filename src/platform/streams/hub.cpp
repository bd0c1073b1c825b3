#include "platform/streams/hub.h"

#include <utility>

namespace selvik::detail {
namespace {

void Finish(Sink& sink, const std::exception_ptr& error) { error ? sink.Fail(error) : sink.Complete(); }

}  // namespace

void Hub::Emit(const void* value) {
    if (const auto subscribers = Subscribers())
        for (const auto& sink : *subscribers) sink->Emit(value);
}

void Hub::EmitLatest(const void* value) {
    const auto self = shared_from_this();
    const auto delivery = ++deliveries;
    if (const auto subscribers = Subscribers())
        for (const auto& sink : *subscribers)
            if (delivery == deliveries) sink->Emit(value);
}

void Hub::End(const std::exception_ptr& error) {
    if (const auto subscribers = Close(State::Ended, error))
        for (const auto& sink : *subscribers) Finish(*sink, error);
}

void Hub::Abandon() { Close(State::Abandoned, nullptr); }

void Hub::Start(const SinkPtr& sink) {
    std::unique_lock lock(mutex);
    const auto found = state;
    if (found == State::Open) {
        auto more = sinks ? std::make_shared<Sinks>(*sinks) : std::make_shared<Sinks>();
        more->push_back(sink);
        sinks = std::move(more);
    }
    lock.unlock();

    if (found == State::Ended) return Finish(*sink, failure);
    sink->Own(Subscription([weak = weak_from_this(), entry = sink.get()] {
        if (const auto hub = weak.lock()) hub->Remove(entry);
    }));
}

std::shared_ptr<const Hub::Sinks> Hub::Subscribers() {
    const std::scoped_lock lock(mutex);
    return sinks;
}

std::shared_ptr<const Hub::Sinks> Hub::Close(State end, const std::exception_ptr& error) {
    const std::scoped_lock lock(mutex);
    if (state != State::Open) return nullptr;
    state = end;
    failure = error;
    return std::exchange(sinks, nullptr);
}

void Hub::Remove(const Sink* sink) {
    // Outlives the lock, since the end of a subscriber may come back here.
    std::shared_ptr<const Sinks> before;
    const std::scoped_lock lock(mutex);
    if (!sinks) return;
    auto fewer = std::make_shared<Sinks>(*sinks);
    std::erase_if(*fewer, [sink](const SinkPtr& entry) { return entry.get() == sink; });
    before = std::exchange(sinks, std::move(fewer));
}

}  // namespace selvik::detail
