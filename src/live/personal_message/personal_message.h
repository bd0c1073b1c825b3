#pragma once

#include <memory>
#include <string>

#include "api/models/operator_message.h"
#include "platform/streams/observable.h"
#include "platform/streams/unit.h"
#include "service/wiring/mapper.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// The personal message that a live shows one fan inside the venue.
struct SpecialMessage {
    explicit SpecialMessage(std::string body) : Body(std::move(body)) {}

    std::string Body;
};

class SpecialMessageMapper final : public Mapper<api::SelvikGetSpecialMessageResponse, SpecialMessage> {
public:
    using Mapper::Map;
    /// A reply without a body is an empty message, which shows nothing.
    SpecialMessage Map(const api::SelvikGetSpecialMessageResponse& reply) const override {
        return SpecialMessage(reply.Body.value_or(""));
    }
};

/// The service chooses the message for the signed-in fan.
class ISpecialServiceRepository {
public:
    virtual ~ISpecialServiceRepository() = default;
    /// One message, or the service's error.
    virtual Observable<SpecialMessage> GetSpecialMessage() = 0;
};

class SpecialServiceRepository final : public ISpecialServiceRepository {
public:
    Observable<SpecialMessage> GetSpecialMessage() override;
};

class IFetchSpecialMessageUseCase : public IUseCase<Unit, Observable<SpecialMessage>> {};

class FetchSpecialMessageUseCase final : public RepositoryCall<IFetchSpecialMessageUseCase, ISpecialServiceRepository,
                                                               &ISpecialServiceRepository::GetSpecialMessage> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
