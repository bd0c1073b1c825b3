#pragma once

#include <memory>

#include "platform/streams/unit.h"

namespace selvik {

/// One thing that a presenter can have done. One that needs no input takes `Unit`: `Execute({})`.
///
/// A stream that it returns may outlive it, and so holds the repository rather than the use case.
template <class TInput, class TOut>
class IUseCase {
public:
    virtual ~IUseCase() = default;

    virtual TOut Execute(TInput input) = 0;
};

/// The base of the usual use case, which implements `Interface` with one repository.
template <class Interface, class Repository>
class UseCaseOver : public Interface {
public:
    explicit UseCaseOver(std::shared_ptr<Repository> repository) : repository(std::move(repository)) {}

protected:
    const std::shared_ptr<Repository> repository;
};

}  // namespace selvik
