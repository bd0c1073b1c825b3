/*
 * Reads, writes, prints, compares, hashes and checks models by walking their field tables, so one
 * copy of the code serves them all. JSON text goes through `ParseBody` and `ReadFields`, which
 * hands each entry found to its field's kind; `ModelKind` does the same for a nested model, so
 * reading and writing recurse. In the other direction `ModelView::ToJson` fills an ordered tree
 * and `Dump` turns it into text. Table order decides the order of printing, hashing and checking.
 */
#include "api/model/model.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "api/model/internal/kind.h"
#include "api/model/json_value.h"
#include "platform/base/json.h"
#include "platform/base/type_name.h"

namespace selvik::api {
namespace {

// `locate` takes a mutable pointer, so the const is cast away for the call and put back on the
// result.
const void* ValueIn(const void* model, const ModelField& field) { return field.locate(const_cast<void*>(model)); }

/// "page_token" as "PageToken" or "pageToken".
std::string JoinWords(std::string_view jsonName, bool capitalize) {
    // A letter that gets capitalized must be a to z, because the shift is plain character
    // arithmetic.
    std::string name;
    for (const char c : jsonName) {
        if (c != '_') name += capitalize ? static_cast<char>(c - 'a' + 'A') : c;
        capitalize = c == '_';
    }
    return name;
}

// Nested models wrap the error once per level, so the message reads as a path: "outer: inner:
// reason".
template <class Step>
void NamingOnError(const ModelField& field, Step step) {
    try {
        step();
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("{}: {}", field.jsonName, error.what()));
    }
}

void ReadFields(FieldTable fields, void* model, const nlohmann::json& json) {
    if (!json.is_object()) throw JsonError("expected an object");
    // The table drives the loop, so unknown JSON entries are ignored and a member without an entry
    // keeps its value.
    for (const ModelField& field : fields) {
        if (const auto entry = json.find(field.jsonName); entry != json.end())
            NamingOnError(field, [&] { field.kind->Read(field.locate(model), *entry); });
    }
}

// Blank text becomes a JSON null, so callers need one test for "nothing sent".
nlohmann::json ParseBody(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == text.npos ? nlohmann::json() : ParseJson(text);
}

template <class Json>
std::string Dump(const Json& json, int indent) {
    try {
        // nlohmann's `dump` throws `type_error` on invalid UTF-8; it is translated so that callers
        // handle `JsonError` alone.
        return json.dump(indent);
    } catch (const nlohmann::json::type_error&) {
        throw JsonError("A text is not valid UTF-8");
    }
}

}  // namespace

void ModelKind::Read(void* value, const nlohmann::json& json) const { ReadFields(fields, value, json); }

void ModelKind::Write(const void* value, nlohmann::ordered_json& json) const {
    json = nlohmann::ordered_json::object();
    // Two passes: fields marked `isWrittenFirst`, then the rest. `ordered_json` keeps insertion
    // order, so this is the order in the text.
    for (const bool first : {true, false}) {
        for (const ModelField& field : fields) {
            const void* member = ValueIn(value, field);
            if (field.isWrittenFirst == first && field.kind->IsWritten(member))
                NamingOnError(field, [&] { field.kind->Write(member, json[std::string(field.jsonName)]); });
        }
    }
}

std::string ModelKind::Print(const void* value) const { return ModelView{value, fields, type}.ToString(); }
bool ModelKind::Equal(const void* a, const void* b) const { return ModelView{a, fields, type}.Equals(b); }
std::uint32_t ModelKind::Hash(const void* value) const { return ModelView{value, fields, type}.GetHashCode(); }

void ModelView::CheckRequired() const {
    for (const ModelField& field : fields) {
        // The first absent field in table order is the one reported.
        if (!field.isRequired || !field.kind->IsAbsent(ValueIn(model, field))) continue;
        const auto parameter = field.jsonName == "event" ? "_event" : JoinWords(field.jsonName, false);
        throw InvalidDataError(
            fmt::format("{} is a required property for {} and cannot be null", parameter, ShortTypeName(type)));
    }
}

std::string ModelView::ToString() const {
    std::string text = "class " + ShortTypeName(type) + " {\n";
    for (const ModelField& field : fields) {
        const void* member = ValueIn(model, field);
        text += "  " + JoinWords(field.jsonName, true) + ": ";
        // An absent member leaves the space after the colon empty, even when masked, so the
        // asterisks show that a value is present.
        if (!field.kind->IsAbsent(member)) text += field.isMasked ? "********" : field.kind->Print(member);
        text += '\n';
    }
    return text + "}\n";
}

std::string ModelView::ToJson(int indent) const {
    nlohmann::ordered_json json;
    ModelKind(fields, type).Write(model, json);
    return Dump(json, indent);
}

bool ModelView::Equals(const void* other) const {
    return std::ranges::all_of(fields, [&](const ModelField& field) {
        return field.kind->Equal(ValueIn(model, field), ValueIn(other, field));
    });
}

// Absent members are skipped, so a model with none set hashes to 41, and one whose single set
// member hashes to 5 gives 41 * 59 + 5 = 2424. The sum is unsigned because it may wrap, which
// would be undefined for a signed type.
std::int32_t ModelView::GetHashCode() const {
    std::uint32_t hash = 41;
    for (const ModelField& field : fields) {
        if (const void* member = ValueIn(model, field); !field.kind->IsAbsent(member))
            hash = hash * 59 + field.kind->Hash(member);
    }
    return static_cast<std::int32_t>(hash);
}

// If a field throws, those before it in the table have already been set.
bool ReadModel(std::string_view json, void* model, FieldTable fields) {
    const nlohmann::json parsed = ParseBody(json);
    if (!parsed.is_null()) ReadFields(fields, model, parsed);
    return !parsed.is_null();
}

// The tree is const behind a shared pointer, so it can be shared without being changed.
JsonValue::JsonValue(nlohmann::json json) : tree(std::make_shared<const nlohmann::json>(std::move(json))) {}

std::optional<JsonValue> JsonValue::Read(std::string_view text) {
    nlohmann::json parsed = ParseBody(text);
    if (parsed.is_null()) return std::nullopt;
    return JsonValue(std::move(parsed));
}

std::string JsonValue::ToJson() const { return Dump(*tree, -1); }

}  // namespace selvik::api
