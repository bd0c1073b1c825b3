#pragma once

#include "platform/streams/hub.h"
#include "platform/streams/observable.h"

namespace selvik {

/// A stream that its owner emits into. Others get it as a plain `Observable`:
///
///     Observable<> Clicks() const { return clicks; }
///
/// A value goes at once to those who were subscribed when it was emitted, in their order, unless an earlier handler
/// has unsubscribed them. Destroying the subject ends its subscriptions silently, and a handler may do that.
template <class T = Unit>
class Subject : public Observable<T> {
public:
    Subject() : Observable<T>(std::make_shared<detail::Hub>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { Subscribers().Abandon(); }

    void Emit(const T& value) { Subscribers().Emit(&value); }
    void Emit()
        requires std::same_as<T, Unit>
    {
        Emit({});
    }
    void Complete() { Subscribers().End(nullptr); }
    void Fail(std::exception_ptr error) { Subscribers().End(error); }
    template <std::derived_from<std::exception> E>
    void Fail(const E& error) {
        Fail(std::make_exception_ptr(error));
    }

private:
    detail::Hub& Subscribers() const { return static_cast<detail::Hub&>(*this->source); }
};

}  // namespace selvik
