#include "api/model/internal/kind.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/base/iso8601.h"
#include "platform/base/json.h"

namespace selvik::api {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// No message quotes a value: it may be a token.
[[noreturn]] void Expected(std::string_view what) { throw JsonError(fmt::format("expected {}", what)); }

const std::string& TextIn(const Json& json) {
    if (!json.is_string()) Expected("a string");
    return json.get_ref<const std::string&>();
}

template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

std::int32_t EnumNumber(const void* value) {
    std::int32_t number;
    std::memcpy(&number, value, sizeof number);
    return number;
}

void Decode(const Json& json, std::string& text) { text = TextIn(json); }

void Decode(const Json& json, bool& flag) {
    if (!json.is_boolean()) Expected("true or false");
    flag = json.get<bool>();
}

template <std::signed_integral Integer>
void Decode(const Json& json, Integer& number) {
    const bool fits = json.is_number_unsigned()
                          ? std::in_range<Integer>(json.get<std::uint64_t>())
                          : json.is_number_integer() && std::in_range<Integer>(json.get<std::int64_t>());
    if (!fits) Expected(fmt::format("a {}-bit integer", sizeof number * 8));
    number = json.get<Integer>();
}

void Decode(const Json& json, DateTime& time) {
    const auto parsed = ParseIso8601(TextIn(json));
    if (!parsed) Expected("an ISO 8601 date-time");
    time = *parsed;
}

void Decode(const Json& json, Bytes& bytes) {
    if (json.is_null()) return;
    auto decoded = DecodeBase64(TextIn(json));
    if (!decoded) Expected("Base64");
    bytes = std::make_shared<const std::string>(std::move(*decoded));
}

const auto& Encoded(const auto& value) { return value; }
std::string Encoded(DateTime time) { return FormatIso8601(time); }
std::string Encoded(const Bytes& bytes) { return EncodeBase64(*bytes); }

std::string Printed(const auto& value) { return fmt::to_string(Encoded(value)); }
std::string Printed(bool flag) { return flag ? "True" : "False"; }
std::string Printed(const Bytes&) { return "Bytes"; }

std::uint32_t Hashed(bool flag) { return flag; }
std::uint32_t Hashed(std::int32_t number) { return number; }
std::uint32_t Hashed(std::int64_t number) { return static_cast<std::uint32_t>(number ^ (number >> 32)); }
std::uint32_t Hashed(DateTime time) { return Hashed(time.time_since_epoch().count()); }
std::uint32_t Hashed(const std::string& text) { return std::hash<std::string>()(text); }
std::uint32_t Hashed(const Bytes& bytes) { return std::hash<Bytes>()(bytes); }

bool ElementsEqual(const Container& container, const void* a, const void* b) {
    const std::size_t size = container.size(a);
    if (size != container.size(b)) return false;
    for (std::size_t i = 0; i < size; ++i)
        if (!container.element.Equal(container.at(a, i), container.at(b, i))) return false;
    return true;
}

}  // namespace

template <class T>
void ScalarKind<T>::Read(void* value, const Json& json) const {
    Decode(json, *static_cast<T*>(value));
}

template <class T>
void ScalarKind<T>::Write(const void* value, OrderedJson& json) const {
    json = Encoded(As<T>(value));
}

template <class T>
std::string ScalarKind<T>::Print(const void* value) const {
    return Printed(As<T>(value));
}

template <class T>
bool ScalarKind<T>::Equal(const void* a, const void* b) const {
    return As<T>(a) == As<T>(b);
}

template <class T>
std::uint32_t ScalarKind<T>::Hash(const void* value) const {
    return Hashed(As<T>(value));
}

template <class T>
bool ScalarKind<T>::IsAbsent(const void* value) const {
    return std::is_same_v<T, Bytes> && As<T>(value) == T();
}

template struct ScalarKind<std::string>;
template struct ScalarKind<std::int32_t>;
template struct ScalarKind<std::int64_t>;
template struct ScalarKind<bool>;
template struct ScalarKind<DateTime>;
template struct ScalarKind<Bytes>;

void EnumKind::Read(void* value, const Json& json) const {
    const auto strings = wireStrings();
    const auto found = std::ranges::find(strings, std::string_view(TextIn(json)));
    if (found == strings.end()) Expected(fmt::format("one of {}", fmt::join(strings, ", ")));
    const auto number = static_cast<std::int32_t>(found - strings.begin() + 1);
    std::memcpy(value, &number, sizeof number);
}

void EnumKind::Write(const void* value, OrderedJson& json) const {
    const std::int32_t number = EnumNumber(value);
    if (number < 1 || number > std::ssize(wireStrings())) Expected("a member of the enumeration");
    json = wireStrings()[number - 1];
}

std::string EnumKind::Print(const void* value) const {
    const std::int32_t number = EnumNumber(value);
    if (number < 1 || number > std::ssize(wireStrings())) return std::to_string(number);
    std::string name(wireStrings()[number - 1]);
    std::erase(name, '_');
    return name;
}

bool EnumKind::Equal(const void* a, const void* b) const { return EnumNumber(a) == EnumNumber(b); }
std::uint32_t EnumKind::Hash(const void* value) const { return EnumNumber(value); }
bool EnumKind::IsWritten(const void* value) const { return EnumNumber(value) != 0; }

void OptionalKind::Read(void* value, const Json& json) const {
    if (!json.is_null()) holder.element.Read(holder.add(value), json);
}

void OptionalKind::Write(const void* value, OrderedJson& json) const {
    if (!IsAbsent(value)) holder.element.Write(holder.at(value, 0), json);
}

std::string OptionalKind::Print(const void* value) const { return holder.element.Print(holder.at(value, 0)); }
bool OptionalKind::Equal(const void* a, const void* b) const { return ElementsEqual(holder, a, b); }

std::uint32_t OptionalKind::Hash(const void* value) const {
    return IsAbsent(value) ? 0 : holder.element.Hash(holder.at(value, 0));
}

bool OptionalKind::IsWritten(const void* value) const {
    return !IsAbsent(value) && holder.element.IsWritten(holder.at(value, 0));
}

void ListKind::Read(void* value, const Json& json) const {
    if (!json.is_array()) Expected("an array");
    for (const Json& entry : json) {
        void* element = list.add(value);
        if (!entry.is_null()) list.element.Read(element, entry);
    }
}

void ListKind::Write(const void* value, OrderedJson& json) const {
    json = OrderedJson::array();
    for (std::size_t i = 0; i < list.size(value); ++i) list.element.Write(list.at(value, i), json.emplace_back());
}

std::string ListKind::Print(const void*) const { return "List"; }
bool ListKind::Equal(const void* a, const void* b) const { return ElementsEqual(list, a, b); }

std::uint32_t ListKind::Hash(const void* value) const {
    std::uint32_t hash = 1;
    for (std::size_t i = 0; i < list.size(value); ++i) hash = hash * 31 + list.element.Hash(list.at(value, i));
    return hash;
}

}  // namespace selvik::api
