#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

#include "platform/streams/unit.h"

namespace selvik {

/// One thing that a presenter can have done. One that needs no input takes `Unit`: `Execute({})`.
///
/// A stream that it returns may outlive it, and so holds the repository rather than the use case.
template <class TInput, class TOut>
class IUseCase {
public:
    using Input = TInput;
    using Output = TOut;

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

/// The use case that only hands its input to one call of its repository: the input itself, nothing for `Unit`, or
/// the members of a pair or tuple. A call that returns nothing gives `Unit`. Use cases that do more are written out.
template <class Interface, class Repository, auto call>
class RepositoryCall : public UseCaseOver<Interface, Repository> {
public:
    using UseCaseOver<Interface, Repository>::UseCaseOver;

    typename Interface::Output Execute(typename Interface::Input input) override {
        using Input = typename Interface::Input;
        Repository& target = *this->repository;
        if constexpr (std::is_invocable_v<decltype(call), Repository&, Input>) {
            return Give([&]() -> decltype(auto) { return std::invoke(call, target, std::move(input)); });
        } else if constexpr (std::is_same_v<Input, Unit>) {
            return Give([&]() -> decltype(auto) { return std::invoke(call, target); });
        } else {
            return Give([&]() -> decltype(auto) {
                return std::apply(
                    [&](auto&&... members) -> decltype(auto) {
                        return std::invoke(call, target, std::forward<decltype(members)>(members)...);
                    },
                    std::move(input));
            });
        }
    }

private:
    template <class Call>
    static typename Interface::Output Give(Call&& made) {
        using Output = typename Interface::Output;
        if constexpr (std::is_void_v<std::invoke_result_t<Call>> && !std::is_void_v<Output>) {
            made();
            return {};
        } else {
            return made();
        }
    }
};

}  // namespace selvik
