/*
 * Turns the argument of an operation into body text, and reply text into a model or JSON value.
 * Each conversion runs inside one wrapper, so a JsonError reaches callers as an ApiException with
 * code 500.
 */
#include "api/client/body.h"

#include "api/client/api_exception.h"
#include "platform/base/json.h"

namespace selvik::api {
namespace {

template <class Convert>
auto FailingWith500(Convert convert) {
    try {
        return convert();
    } catch (const JsonError& error) {
        throw ApiException(500, error.what());
    }
}

}  // namespace

std::optional<std::string> AnyBody::Serialize() const {
    return FailingWith500([this]() -> std::optional<std::string> {
        if (const auto* model = std::get_if<ModelView>(&content)) return model->ToJson(-1);
        if (const auto* json = std::get_if<const JsonValue*>(&content)) return (*json)->ToJson();
        // Raw text goes out without being parsed. An absent body gives nullopt below, which is
        // distinct from empty text.
        if (const auto* raw = std::get_if<std::string_view>(&content)) return std::string(*raw);
        return std::nullopt;
    });
}

bool DecodeModel(std::string_view body, void* model, FieldTable fields) {
    return FailingWith500([&] { return ReadModel(body, model, fields); });
}

std::optional<JsonValue> DecodeUntyped(std::string_view body) {
    return FailingWith500([&] { return JsonValue::Read(body); });
}

}  // namespace selvik::api
