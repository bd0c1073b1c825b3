#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/assets/asset_store.h"
#include "platform/assets/data_node.h"
#include "platform/assets/describe.h"
#include "platform/base/ref.h"
#include "platform/math/color.h"
#include "platform/math/math.h"

// Reading from YAML and copying, both derived from the list in SELVIK_FIELDS.

namespace selvik {

class SceneObject;

/// What a field may need while it is read.
struct ReadContext {
    AssetStore& assets;
    /// The object that carries the field, from which references are looked up; none in a settings asset.
    SceneObject* holder = nullptr;
};

/// From each object and component of an original to its counterpart in the copy.
using CopyMap = std::unordered_map<const Tracked*, Tracked*>;

/// How a type is read and, unless assignment does it, copied. Specialise it for a type with a notation of its own.
template <class T>
struct FieldCodec;

template <class T>
void ReadValue(T& value, const DataNode& node, const ReadContext& context) {
    FieldCodec<T>::Read(value, node, context);
}

template <class T>
void CopyValue(T& to, const T& from, const CopyMap& map) {
    if constexpr (requires { FieldCodec<T>::Copy(to, from, map); }) {
        FieldCodec<T>::Copy(to, from, map);
    } else {
        to = from;
    }
}

struct Field {
    std::string_view name;
    void (*read)(void* object, const DataNode&, const ReadContext&);
    void (*copy)(void* to, const void* from, const CopyMap&);
};

/// Sets the fields that `node` names and leaves the others as they are.
void ReadFields(void* object, std::span<const Field> fields, const DataNode& node, const ReadContext& context);
void CopyFields(void* to, const void* from, std::span<const Field> fields, const CopyMap& map);

template <class T>
concept HasFields = requires(T* object) { SelvikFieldOwner(object); };

namespace detail {

template <class T, class Member>
constexpr Field FIELD{Member::name,
                      [](void* object, const DataNode& node, const ReadContext& context) {
                          ReadValue(static_cast<T*>(object)->*Member::pointer, node, context);
                      },
                      [](void* to, const void* from, const CopyMap& map) {
                          CopyValue(static_cast<T*>(to)->*Member::pointer,
                                    static_cast<const T*>(from)->*Member::pointer, map);
                      }};

template <class T>
struct AllMembers {
    using Owner = std::remove_pointer_t<decltype(SelvikFieldOwner(std::declval<T*>()))>;
    using Base = std::remove_pointer_t<decltype(SelvikFieldBase(std::declval<Owner**>()))>;
    using List = boost::mp11::mp_append<typename AllMembers<Base>::List,
                                        boost::describe::describe_members<Owner, boost::describe::mod_public>>;
};

template <>
struct AllMembers<void> {
    using List = boost::mp11::mp_list<>;
};

template <class T, class... Members>
std::span<const Field> FieldTable(boost::mp11::mp_list<Members...>) {
    static constexpr std::array<Field, sizeof...(Members)> TABLE{FIELD<T, Members>...};
    return TABLE;
}

std::int64_t ReadInteger(const DataNode& node, std::int64_t min, std::int64_t max);
double ReadNumber(const DataNode& node);
void ReadNumbers(std::span<float> values, const DataNode& node);
std::size_t ReadChoice(const DataNode& node, std::span<const std::string_view> names);
/// The object that `node` names, or its first component for which `cast` gives something; none for an empty value.
void* ReadReference(const DataNode& node, const ReadContext& context, void* (*cast)(Tracked&),
                    const std::type_info& type);

}  // namespace detail

template <HasFields T>
std::span<const Field> FieldsOf() {
    return detail::FieldTable<T>(typename detail::AllMembers<T>::List());
}

template <HasFields T>
struct FieldCodec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext& context) {
        ReadFields(&value, FieldsOf<T>(), node, context);
    }
    static void Copy(T& to, const T& from, const CopyMap& map) { CopyFields(&to, &from, FieldsOf<T>(), map); }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& value, const DataNode& node, const ReadContext&);
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& value, const DataNode& node, const ReadContext&) { value = node.Text(); }
};

/// Three Euler angles, or x, y, z and w.
template <>
struct FieldCodec<Quat> {
    static void Read(Quat& value, const DataNode& node, const ReadContext&);
};

/// "#RRGGBB", "#RRGGBBAA", or three or four numbers.
template <>
struct FieldCodec<Color> {
    static void Read(Color& value, const DataNode& node, const ReadContext&);
};

template <std::integral T>
struct FieldCodec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext&) {
        constexpr auto MAX = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
        value = static_cast<T>(detail::ReadInteger(node, std::numeric_limits<T>::min(), MAX));
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext&) {
        value = static_cast<T>(detail::ReadNumber(node));
    }
};

/// A list of numbers, or one number for all of them.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float>> {
    static void Read(glm::vec<N, float>& value, const DataNode& node, const ReadContext&) {
        std::array<float, N> numbers;
        detail::ReadNumbers(numbers, node);
        for (int i = 0; i < N; ++i) value[i] = numbers[i];
    }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static void Read(T& value, const DataNode& node, const ReadContext&) {
        [&]<template <class...> class List, class... Entries>(List<Entries...>) {
            constexpr std::string_view NAMES[] = {Entries::name...};
            constexpr T VALUES[] = {Entries::value...};
            value = VALUES[detail::ReadChoice(node, NAMES)];
        }(boost::describe::describe_enumerators<T>());
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(std::optional<T>& value, const DataNode& node, const ReadContext& context) {
        if (node.kind == DataNode::Kind::Nothing) return value.reset();
        ReadValue(value ? *value : value.emplace(), node, context);
    }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, const CopyMap& map) {
        from ? CopyValue(to.emplace(), *from, map) : to.reset();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& values, const DataNode& node, const ReadContext& context) {
        values.clear();
        for (const auto& item : node.List()) {
            T value{};
            ReadValue(value, item, context);
            values.push_back(std::move(value));
        }
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const CopyMap& map) {
        if constexpr (std::is_arithmetic_v<T>) {
            to = from;
        } else {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i], map);
        }
    }
};

template <class T, class Order>
struct FieldCodec<std::map<std::string, T, Order>> {
    using Map = std::map<std::string, T, Order>;

    static void Read(Map& values, const DataNode& node, const ReadContext& context) {
        for (const auto& entry : node.Map()) ReadValue(values[entry.key], entry, context);
    }
    static void Copy(Map& to, const Map& from, const CopyMap& map) {
        to.clear();
        for (const auto& [key, value] : from) CopyValue(to[key], value, map);
    }
};

/// An asset, by its path. Copies share it.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const DataNode& node, const ReadContext& context) {
        value = node.Text().empty() ? nullptr : context.assets.Require<std::remove_const_t<T>>(node);
    }
};

/// An object of the same file, or its component of type `T`. In a copy it points into the copy.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& value, const DataNode& node, const ReadContext& context) {
        constexpr auto CAST = [](Tracked& target) -> void* { return dynamic_cast<T*>(&target); };
        value = static_cast<T*>(detail::ReadReference(node, context, CAST, typeid(T)));
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CopyMap& map) {
        const auto inside = map.find(dynamic_cast<const Tracked*>(from.Get()));
        to = inside == map.end() ? from.Get() : dynamic_cast<T*>(inside->second);
    }
};

/// A class with fields and no `Load` of its own is a settings asset: the file PATH.yaml.
template <HasFields T>
    requires(!LoadsItself<T>)
struct AssetLoader<T> {
    static std::shared_ptr<T> Load(AssetStore& store, const std::string& path) {
        const auto data = store.ReadData(path);
        if (!data) return nullptr;
        auto asset = std::make_shared<T>();
        ReadValue(*asset, *data, {store});
        return asset;
    }
};

}  // namespace selvik
