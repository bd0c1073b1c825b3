#pragma once

#include <variant>

#include "api/model/json_value.h"
#include "api/model/model.h"

namespace selvik::api {

/// The argument of an operation that takes any body. It refers to what it is made from, so do not keep it.
class AnyBody {
public:
    /// `{}` is the empty JSON object.
    AnyBody() : AnyBody(std::string_view("{}")) {}
    AnyBody(std::nullopt_t) {}
    /// Sent unchanged.
    AnyBody(const Bytes& bytes) : AnyBody(bytes ? AnyBody(std::string_view(*bytes)) : std::nullopt) {}
    AnyBody(const JsonValue& json) : content(&json) {}
    template <IsModel T>
    AnyBody(const T& model) : content(model.View()) {}

    bool IsAbsent() const { return content.index() == 0; }
    /// Compact JSON. Throws `ApiException` 500.
    std::optional<std::string> Serialize() const;

private:
    explicit AnyBody(std::string_view raw) : content(raw) {}

    std::variant<std::monostate, std::string_view, const JsonValue*, ModelView> content;
};

/// The argument of an operation that takes one kind of model.
template <class Request>
struct Body : AnyBody {
    Body(const Request& request) : AnyBody(request) {}
    Body(std::nullopt_t) : AnyBody(std::nullopt) {}
};

template <>
struct Body<JsonValue> : AnyBody {
    using AnyBody::AnyBody;
};

/// These two throw `ApiException` 500.
bool DecodeModel(std::string_view body, void* model, FieldTable fields);
std::optional<JsonValue> DecodeUntyped(std::string_view body);

/// A reply body as a model or a `JsonValue`; nothing when it is empty. Required members are not checked.
template <class T>
std::optional<T> Decode(std::string_view body) {
    if constexpr (IsModel<T>) {
        std::optional<T> model(std::in_place);
        if (!DecodeModel(body, &*model, T::FIELDS)) model.reset();
        return model;
    } else {
        return DecodeUntyped(body);
    }
}

}  // namespace selvik::api
