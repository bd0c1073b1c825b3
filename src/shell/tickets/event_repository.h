/*
 * Declares the event repository and the use cases placed over it, so that callers depend on one
 * small operation each. Calls with one argument are forwarded by RepositoryCall, while those with
 * several take a struct and unpack it in Execute. The coin check stands apart, since it answers at
 * once and needs no repository.
 */
#pragma once

#include "service/events/event_repository.h"

namespace selvik {

class EventRepository final : public IEventRepository {
public:
    Observable<EventPage> GetEvents(bool isOwing, std::string pageToken) override;
    Observable<EventPage> GetTickets(std::string pageToken) override;
    Observable<std::shared_ptr<LiveEvent>> GetEvent(int eventId) override;
    Observable<std::shared_ptr<EventStatus>> GetEventStatus(int eventId, int eventScheduleId) override;
    Observable<std::shared_ptr<LiveEvent>> EntryEvent(int eventId, std::optional<int> scheduleId) override;
};

// Bundles the two arguments of GetEvents, because a use case takes a single input.
struct EventsQuery {
    bool isOwing = false;
    std::string pageToken;
};

// Identifies what is looked up or entered; the status and entry use cases share it but treat a
// missing schedule differently.
struct EventSlot {
    int eventId = 0;
    /// None for an event that is not sold by slot.
    std::optional<int> scheduleId;
};

class IGetEventsUseCase : public IUseCase<EventsQuery, Observable<EventPage>> {};
class IGetTicketsUseCase : public IUseCase<std::string, Observable<EventPage>> {};
class IGetEventUseCase : public IUseCase<int, Observable<std::shared_ptr<LiveEvent>>> {};
class IGetEventStatusUseCase : public IUseCase<EventSlot, Observable<std::shared_ptr<EventStatus>>> {};
class IEntryEventUseCase : public IUseCase<EventSlot, Observable<std::shared_ptr<LiveEvent>>> {};
class IHasEnoughCoinUseCase : public IUseCase<int, bool> {};

class GetEventsUseCase final : public UseCaseOver<IGetEventsUseCase, IEventRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<EventPage> Execute(EventsQuery query) override {
        return repository->GetEvents(query.isOwing, query.pageToken);
    }
};

// The repository method is a template argument, so a change to the signature of GetTickets has to
// match the interface's input and output types here.
class GetTicketsUseCase final
    : public RepositoryCall<IGetTicketsUseCase, IEventRepository, &IEventRepository::GetTickets> {
    using RepositoryCall::RepositoryCall;
};

class GetEventUseCase final : public RepositoryCall<IGetEventUseCase, IEventRepository, &IEventRepository::GetEvent> {
    using RepositoryCall::RepositoryCall;
};

class GetEventStatusUseCase final : public UseCaseOver<IGetEventStatusUseCase, IEventRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<std::shared_ptr<EventStatus>> Execute(EventSlot slot) override {
        // The status call needs a plain number, so a missing schedule is sent as 0: event 12
        // without a slot becomes GetEventStatus(12, 0).
        return repository->GetEventStatus(slot.eventId, slot.scheduleId.value_or(0));
    }
};

class EntryEventUseCase final : public UseCaseOver<IEntryEventUseCase, IEventRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<std::shared_ptr<LiveEvent>> Execute(EventSlot slot) override {
        // Here the optional is passed on as it is, so event 12 without a slot stays without one
        // instead of becoming slot 0.
        return repository->EntryEvent(slot.eventId, slot.scheduleId);
    }
};

class HasEnoughCoinUseCase final : public IHasEnoughCoinUseCase {
public:
    bool Execute(int price) override;
};

}  // namespace selvik
