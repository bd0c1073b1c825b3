#pragma once

#include <optional>

#include "platform/streams/observable.h"
#include "service/errors/selvik_exception.h"
#include "support/dev_server.h"
#include "support/frames.h"

namespace selvik {

/// As the account that `server` acts on: stores new tokens, and fills the caches of the user and the balance.
void SignIn(DevServer& server);

/// A client whose service layer talks to a development server of its own, signed in as the sample account. The clock
/// is taken over, and the server has seen no request yet. Calls use threads, so name the suite for it:
///
///     using CoinsThread = ServiceTest;
///     TEST_F(CoinsThread, ...)
class ServiceTest : public testing::Test {
protected:
    ServiceTest();
    ~ServiceTest() override;

    void SignIn() { selvik::SignIn(server); }
    /// Leaves no token, no preference, no user and no balance.
    static void SignOut();

    /// Comes first, since the server times its events from its start.
    struct SteppedClock {
        SteppedClock();
    } clock;
    DevServer server;
};

/// Steps frames until the routine has ended. Gives its result or throws its error.
void Await(Routine routine);

template <class T>
T Await(Task<T> task) {
    std::optional<T> result;
    const auto keep = [](Task<T> task, std::optional<T>* result) -> Routine { result->emplace(co_await task); };
    Await(keep(std::move(task), &result));
    return std::move(result).value();
}

/// The same for a stream and its last value.
template <class T>
T Await(Observable<T> stream) {
    return Await([](Observable<T> stream) -> Task<T> { co_return co_await stream; }(std::move(stream)));
}

/// The error that a stream must fail with.
template <class E = SelvikException, class T>
E FailureOf(Observable<T> stream) {
    try {
        Await(std::move(stream));
    } catch (const E& error) {
        return error;
    }
    throw std::logic_error("the stream did not fail");
}

}  // namespace selvik
