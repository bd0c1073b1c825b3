/*
 * Subscribes to a stream and joins its values and its end into one line of text, which a test can
 * compare whole.
 */
#pragma once

#include <string>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/streams/observable.h"

namespace selvik {

/// Writes down what a stream delivers, for as long as it lives: "1 2 done", or "1 error: boom". `Unit` is "*".
class StreamRecord : public Tracked {
public:
    template <class T>
    explicit StreamRecord(const Observable<T>& stream) {
        const auto onValue = [this]([[maybe_unused]] const T& value) {
            // Decided at compile time, so a type that fmt cannot print still compiles and leaves a
            // "*".
            if constexpr (fmt::is_formattable<T>::value) {
                Note(fmt::to_string(value));
            } else {
                Note("*");
            }
        };
        const auto onError = [this](const std::exception_ptr& error) { End("error: " + ErrorText(error)); };
        // The callbacks hold `this`, so the subscription is tied to the record's life.
        subscription = stream.Subscribe(onValue, onError, [this] { End("done"); }).AddTo(*this);
    }

    std::string text;
    bool hasEnded = false;
    Subscription subscription;

private:
    void Note(const std::string& word) { text += (text.empty() ? "" : " ") + word; }
    void End(const std::string& word) {
        Note(word);
        hasEnded = true;
    }
};

}  // namespace selvik
