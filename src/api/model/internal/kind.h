#pragma once

#include <span>

#include <nlohmann/json_fwd.hpp>

#include "api/model/model.h"

namespace selvik::api {

/// How values of one type are read, written, printed, compared and hashed. Reading and writing throw `JsonError`.
class Kind {
public:
    virtual void Read(void* value, const nlohmann::json& json) const = 0;
    /// `json` is null to begin with.
    virtual void Write(const void* value, nlohmann::ordered_json& json) const = 0;
    virtual std::string Print(const void* value) const = 0;
    virtual bool Equal(const void* a, const void* b) const = 0;
    virtual std::uint32_t Hash(const void* value) const = 0;

    virtual bool IsAbsent(const void*) const { return false; }
    /// Whether a member with this value goes on the wire.
    virtual bool IsWritten(const void* value) const { return !IsAbsent(value); }

protected:
    ~Kind() = default;
};

/// Spares each kind five declarations.
#define SELVIK_KIND_OPERATIONS                                                  \
    void Read(void* value, const nlohmann::json& json) const override;          \
    void Write(const void* value, nlohmann::ordered_json& json) const override; \
    std::string Print(const void* value) const override;                        \
    bool Equal(const void* a, const void* b) const override;                    \
    std::uint32_t Hash(const void* value) const override

/// For a text, an integer, a boolean, a date-time or bytes.
template <class T>
struct ScalarKind final : Kind {
    SELVIK_KIND_OPERATIONS;
    bool IsAbsent(const void* value) const override;
};

extern template struct ScalarKind<std::string>;
extern template struct ScalarKind<std::int32_t>;
extern template struct ScalarKind<std::int64_t>;
extern template struct ScalarKind<bool>;
extern template struct ScalarKind<DateTime>;
extern template struct ScalarKind<Bytes>;

struct EnumKind final : Kind {
    constexpr explicit EnumKind(std::span<const std::string_view> (*wireStrings)()) : wireStrings(wireStrings) {}
    SELVIK_KIND_OPERATIONS;
    bool IsWritten(const void* value) const override;

    std::span<const std::string_view> (*wireStrings)();
};

struct ModelKind final : Kind {
    constexpr ModelKind(const FieldTable& fields, const std::type_info& type) : fields(fields), type(type) {}
    SELVIK_KIND_OPERATIONS;

    const FieldTable& fields;
    const std::type_info& type;
};

/// How to reach into a container without knowing its type. An optional is one of at most one element.
struct Container {
    const Kind& element;
    std::size_t (*size)(const void* container);
    const void* (*at)(const void* container, std::size_t index);
    /// Adds an empty element, and returns it.
    void* (*add)(void* container);
};

struct OptionalKind final : Kind {
    constexpr explicit OptionalKind(Container holder) : holder(holder) {}
    SELVIK_KIND_OPERATIONS;
    bool IsAbsent(const void* value) const override { return holder.size(value) == 0; }
    bool IsWritten(const void* value) const override;

    Container holder;
};

struct ListKind final : Kind {
    constexpr explicit ListKind(Container list) : list(list) {}
    SELVIK_KIND_OPERATIONS;

    Container list;
};

}  // namespace selvik::api
