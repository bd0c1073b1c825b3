#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/room/room_value.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Who besides the room itself may make a call that a handler takes.
enum class RpcSenders : std::uint8_t {
    /// An operatable handler takes the operators' calls; a plain one those of the object's owner and the operators.
    ByMarker,
    /// The object's owner too, for an operatable call that the owner also sends.
    OwnerToo,
};

/// The handlers of remote calls. A call reaches a handler of a component on the addressed object when the method
/// name, the marker and the kinds of all arguments match exactly, and its sender may make it
/// (`ZrkNetworkCore::IsOperator`); a parameter of type `RoomValue` takes any kind. An error that escapes a handler is
/// logged and ends that call alone.
namespace RemoteCalls {

struct Handler {
    const std::type_info& component;
    std::string_view name;
    RpcMarker marker;
    std::vector<RoomValue::Kind> parameters;
    void (*invoke)(Component& component, std::span<const RoomValue> arguments);
    RpcSenders senders = RpcSenders::ByMarker;
};

void Register(Handler handler);
/// For the framework.
std::span<const Handler> All();

namespace detail {

template <class T>
const std::remove_cvref_t<T>& Argument(const RoomValue& value) {
    if constexpr (std::same_as<std::remove_cvref_t<T>, RoomValue>) {
        return value;
    } else {
        return *value.Get<std::remove_cvref_t<T>>();
    }
}

template <class Method>
struct Traits;

template <class C, class... P>
struct Traits<void (C::*)(P...)> {
    using Class = C;
    using Parameters = std::tuple<P...>;
};

}  // namespace detail

/// Enters `Method`, a member function of a component that returns nothing, as the handler `name`.
template <auto Method>
void Add(std::string_view name, RpcMarker marker, RpcSenders senders = RpcSenders::ByMarker) {
    using Traits = detail::Traits<decltype(Method)>;
    using Class = typename Traits::Class;
    [senders]<class... P>(std::string_view name, RpcMarker marker, std::tuple<P...>*) {
        static_assert((RoomParameter<P> && ...), "each parameter must be a kind of RoomValue");
        Register({typeid(Class),
                  name,
                  marker,
                  {KindOf<P>()...},
                  [](Component& component, std::span<const RoomValue> arguments) {
                      [&]<std::size_t... I>(std::index_sequence<I...>) {
                          (static_cast<Class&>(component).*Method)(detail::Argument<P>(arguments[I])...);
                      }(std::index_sequence_for<P...>());
                  },
                  senders});
    }(name, marker, static_cast<typename Traits::Parameters*>(nullptr));
}

}  // namespace RemoteCalls
}  // namespace selvik
