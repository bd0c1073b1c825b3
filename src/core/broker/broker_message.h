/*
 * Gives message types their parameters, a factory, publishing and a text form. A message names
 * itself as the first template argument, and that type is the key under which the broker finds
 * subscribers. Storage comes from MessageParameters, whose Tie presents the parameters as one
 * tuple that both Set and ToString work on. Publishing and receiving go either through the global
 * broker or through the broker of one object.
 */
#pragma once

#include <tuple>

#include <fmt/format.h>

#include "core/broker/message_broker.h"
#include "platform/base/type_name.h"
#include "platform/scene/scene_object.h"

namespace selvik {

namespace detail {

// Chosen for no parameters, and for five or more, where the assertion stops the build.
template <class... Types>
struct MessageParameters {
    static_assert(sizeof...(Types) == 0, "A message has at most four parameters");
    static auto Tie(auto&) { return std::tie(); }
};

template <class A>
struct MessageParameters<A> {
    // Taking self as auto& lets one function serve both uses: references that can be assigned in
    // Set, and const ones in ToString.
    static auto Tie(auto& self) { return std::tie(self.param1); }
    A param1{};
};

// Each longer form inherits the shorter one and adds one member, so param1 keeps its name and type
// however many follow. Its Tie hides the inherited one and must list all members in order.
template <class A, class B>
struct MessageParameters<A, B> : MessageParameters<A> {
    static auto Tie(auto& self) { return std::tie(self.param1, self.param2); }
    B param2{};
};

template <class A, class B, class C>
struct MessageParameters<A, B, C> : MessageParameters<A, B> {
    static auto Tie(auto& self) { return std::tie(self.param1, self.param2, self.param3); }
    C param3{};
};

template <class A, class B, class C, class D>
struct MessageParameters<A, B, C, D> : MessageParameters<A, B, C> {
    static auto Tie(auto& self) { return std::tie(self.param1, self.param2, self.param3, self.param4); }
    D param4{};
};

template <class T>
std::string ParameterText(const T& value) {
    // Enums come first and print as their number. A type that fmt cannot format prints its type
    // name, so a message may carry it and still compile ToString.
    if constexpr (std::is_enum_v<T>) {
        return fmt::to_string(fmt::underlying(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::to_string(value);
    } else {
        return ShortTypeName(typeid(T));
    }
}

}  // namespace detail

/// The base of a message with up to four parameters, `param1` to `param4`:
///
///     struct Scored : BrokerMessage<Scored, int> {};
///
///     Scored::ReceiveGlobal([this](const Scored& message) { total += message.param1; }).AddTo(this);
///     Scored::Instance(3).PublishGlobal();
template <class TMessage, class... Parameters>
class BrokerMessage : public detail::MessageParameters<Parameters...> {
public:
    /// A value of its own, so that a handler which publishes the same type does not change what the others read.
    [[nodiscard]] static TMessage Instance(Parameters... values) {
        // A message type must be default constructible. Set is looked up on TMessage, so one
        // declared there hides the base's and is the one called.
        TMessage message;
        message.Set(std::move(values)...);
        return message;
    }
    /// A message class may declare its own.
    void Set(Parameters... values) { this->Tie(*this) = std::forward_as_tuple(std::move(values)...); }

    void PublishGlobal() const { BrokerHolder::GlobalBroker().Publish(Self()); }
    void PublishObject(Ref<SceneObject> target) const {
        // Without a broker, as for a missing object, the message is dropped silently.
        if (auto* broker = BrokerHolder::GetObjectBroker(target)) broker->Publish(Self());
    }

    // `handler` takes the message, or nothing.
    template <class Handler>
    static Subscription ReceiveGlobal(Handler handler) {
        return BrokerHolder::GlobalBroker().Subscribe<TMessage>(std::move(handler));
    }
    template <class Handler>
    static Subscription ReceiveObject(Ref<SceneObject> target, Handler handler) {
        auto* broker = BrokerHolder::GetObjectBroker(target);
        // An empty Subscription stands for no object or one whose destruction was handled; the
        // handler is then never called.
        return broker ? broker->Subscribe<TMessage>(std::move(handler)) : Subscription();
    }

    /// "[Scored: param1=3]"
    std::string ToString() const {
        auto text = "[" + ShortTypeName(typeid(TMessage));
        int number = 0;
        const auto append = [&](const auto& value) {
            ++number;
            // The first value is led by a colon and later ones by a comma: 3 and 4 give "[Scored:
            // param1=3, param2=4]", and no parameters give "[Scored]".
            text += fmt::format("{} param{}={}", number == 1 ? ':' : ',', number, detail::ParameterText(value));
        };
        std::apply([&](const auto&... values) { (append(values), ...); }, this->Tie(*this));
        return text + "]";
    }

private:
    // Valid only while TMessage is the class that derives from this base. Publishing through it
    // makes the broker see TMessage and not the base, under which nobody subscribes.
    const TMessage& Self() const { return static_cast<const TMessage&>(*this); }
};

}  // namespace selvik
