#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/clock.h"

namespace selvik::api {

// What a member can be. A reply may lack any member, even a required one: read it with `value` or `value_or`.
using Text = std::optional<std::string>;
using Int32 = std::optional<std::int32_t>;
using Int64 = std::optional<std::int64_t>;
using Boolean = std::optional<bool>;
using Instant = std::optional<DateTime>;
/// Two are equal only when they are the same object.
using Bytes = std::shared_ptr<const std::string>;
/// A null among texts or models reads as an empty one, so that parallel lists stay in step.
template <class Element>
using List = std::optional<std::vector<Element>>;

/// A model was created without a member that it requires.
class InvalidDataError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class Kind;

/// One row of a model's table; see field_table.h.
struct ModelField {
    /// Never printed by `ToString`.
    constexpr ModelField Masked() const { return {jsonName, locate, kind, isRequired, true, isWrittenFirst}; }
    constexpr ModelField WrittenFirst() const { return {jsonName, locate, kind, isRequired, isMasked, true}; }

    std::string_view jsonName;
    void* (*locate)(void* model);
    const Kind* kind;
    bool isRequired;
    bool isMasked = false;
    bool isWrittenFirst = false;
};

using FieldTable = std::initializer_list<ModelField>;

/// Any model with its table, so that one copy of the code serves them all. It does not own the model.
struct ModelView {
    void CheckRequired() const;
    std::string ToString() const;
    /// On one line when `indent` is negative. Throws `JsonError`.
    std::string ToJson(int indent) const;
    bool Equals(const void* other) const;
    std::int32_t GetHashCode() const;

    const void* model;
    FieldTable fields;
    const std::type_info& type;
};

/// Sets the members that the JSON names. False for a blank text or null. Throws `JsonError`.
bool ReadModel(std::string_view json, void* model, FieldTable fields);

/// What every request, reply and nested record can do. `Derived` adds its members and `FIELDS`, their table.
template <class Derived>
struct Model {
    using Self = Derived;

    /// The checked way to build one: `SelvikGetEventRequest::Create({.EventId = id})`.
    /// Throws `InvalidDataError` for the first required member that is absent.
    static Derived Create(Derived members) {
        members.View().CheckRequired();
        return members;
    }

    /// For people: passwords and tokens are masked.
    std::string ToString() const { return View().ToString(); }
    /// Masks nothing, so it must never be logged.
    std::string ToJson() const { return View().ToJson(2); }
    bool Equals(const Derived& other) const { return View().Equals(&other); }
    std::int32_t GetHashCode() const { return View().GetHashCode(); }
    /// The rules that the values break. Judging them is left to the service, so there are none.
    std::vector<std::string> Validate() const { return {}; }

    ModelView View() const { return {static_cast<const Derived*>(this), Derived::FIELDS, typeid(Derived)}; }

    friend bool operator==(const Derived& a, const Derived& b) { return a.Equals(b); }
};

template <class T>
concept IsModel = std::is_base_of_v<Model<T>, T>;

}  // namespace selvik::api
