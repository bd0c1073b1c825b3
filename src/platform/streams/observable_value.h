#pragma once

#include "platform/streams/hub.h"
#include "platform/streams/observable.h"

namespace selvik {

/// The readers' side of an `ObservableValue`. A copy follows the same value, and keeps the last one once that is gone.
template <class T>
class ReadOnlyValue : public Observable<T> {
public:
    const T& Get() const { return Shared().value; }

protected:
    struct State final : detail::Hub {
        explicit State(T initial) : value(std::move(initial)) {}

        void Start(const detail::SinkPtr& sink) override {
            Hub::Start(sink);
            const T current = value;
            sink->Emit(&current);
        }

        T value;
    };

    explicit ReadOnlyValue(T initial) : Observable<T>(std::make_shared<State>(std::move(initial))) {}
    State& Shared() const { return static_cast<State&>(*this->source); }
};

/// A value that gives each subscriber what it holds now, and then every change. One that can be absent is an
/// `std::optional` or a pointer. Main thread only; otherwise it delivers as a `Subject` does.
template <class T>
class ObservableValue : public ReadOnlyValue<T> {
public:
    ObservableValue() : ReadOnlyValue<T>(T()) {}
    explicit ObservableValue(T initial) : ReadOnlyValue<T>(std::move(initial)) {}
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;
    ~ObservableValue() { this->Shared().Abandon(); }

    /// Does nothing when `T` can be compared and the value is the same.
    void Set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (value == this->Get()) return;
        }
        SetAndNotify(std::move(value));
    }

    /// Also the way to set a container whose elements cannot be compared.
    /// When a handler sets it again, those who have not had the older value get only the newer.
    void SetAndNotify(T value) {
        this->Shared().value = value;
        this->Shared().EmitLatest(&value);
    }
};

}  // namespace selvik
