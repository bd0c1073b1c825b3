/*
 * Fills objects from YAML nodes and copies them, field by field, through type-erased function
 * tables. ReadFields matches map entries to fields by name; a field's read function picks the
 * codec of its type, which may come back here for the detail helpers or, for a nested class, for
 * ReadFields. Bad values end in the node's Fail. References are looked up in the object tree
 * around the holder, so the objects they name must already exist.
 */
#include "platform/assets/fields.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/base/type_name.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

// The whole text must be a number: "12px" stops early, and empty text, a leading space or a plus
// sign is an error, as is overflow.
template <class Number>
bool Parse(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

// Matches from the last part upwards: "Arm/Hand" needs an object "Hand" whose parent is "Arm",
// whatever lies above. Without a slash, npos + 1 wraps to 0, so the whole path is taken as one
// name.
bool PathEndsWith(const SceneObject* object, std::string_view path) {
    for (; object; object = object->Parent()) {
        const auto slash = path.rfind('/');
        if (object->Name() != path.substr(slash + 1)) return false;
        if (slash == path.npos) return true;
        path = path.substr(0, slash);
    }
    return false;
}

/// Looks at and below the holder first and then ever further out, so that a name need only be unique nearby.
SceneObject& FindNamedObject(const DataNode& node, SceneObject& holder) {
    if (node.text == ".") return holder;
    // The first scope with a match decides, so two matches clash only when both lie in it.
    for (auto* scope = &holder; scope; scope = scope->Parent()) {
        SceneObject* found = nullptr;
        scope->Walk(Inactive::Include, [&](SceneObject& candidate) {
            if (!PathEndsWith(&candidate, node.text)) return;
            if (found) node.Fail(fmt::format("several objects are named \"{0}\"; write \"Parent/{0}\"", node.text));
            found = &candidate;
        });
        if (found) return *found;
    }
    node.Fail(fmt::format("no object is named \"{}\"", node.text));
}

}  // namespace

// `object` must be of the type the table was made for, since the fields cast it back from void*
// unchecked. Entries apply in file order, and a failure leaves the earlier ones set.
void ReadFields(void* object, std::span<const Field> fields, const DataNode& node, const ReadContext& context) {
    for (const auto& entry : node.Map()) {
        const auto field = std::ranges::find(fields, entry.key, &Field::name);
        if (field == fields.end()) {
            std::vector<std::string_view> names;
            for (const auto& known : fields) names.push_back(known.name);
            entry.Fail(fmt::format("unknown field; there are {}", fmt::join(names, ", ")));
        }
        field->read(object, entry, context);
    }
}

void CopyFields(void* to, const void* from, std::span<const Field> fields, const CopyMap& map) {
    for (const auto& field : fields) field.copy(to, from, map);
}

std::int64_t detail::ReadInteger(const DataNode& node, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    if (!Parse(node.Text(), value) || value < min || value > max)
        node.Fail(fmt::format("expected a whole number from {} to {}, not \"{}\"", min, max, node.text));
    return value;
}

double detail::ReadNumber(const DataNode& node) {
    double value = 0;
    // from_chars accepts "nan" and "inf". The negated comparison refuses both, as comparing with
    // NaN gives false, and the limit keeps a later cast to float in range.
    if (!Parse(node.Text(), value) || !(std::abs(value) <= std::numeric_limits<float>::max()))
        node.Fail(fmt::format("expected a number, not \"{}\"", node.text));
    return value;
}

void detail::ReadNumbers(std::span<float> values, const DataNode& node) {
    const bool isOneForAll = node.kind == DataNode::Kind::Text;
    if (!isOneForAll && node.List().size() != values.size())
        node.Fail(fmt::format("expected {} numbers", values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(ReadNumber(isOneForAll ? node : node.items[i]));
}

std::size_t detail::ReadChoice(const DataNode& node, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, node.Text());
    if (found == names.end())
        node.Fail(fmt::format("expected one of {}, not \"{}\"", fmt::join(names, ", "), node.text));
    return found - names.begin();
}

void* detail::ReadReference(const DataNode& node, const ReadContext& context, void* (*cast)(Tracked&),
                            const std::type_info& type) {
    if (node.Text().empty()) return nullptr;
    if (!context.holder) node.Fail("only a template or a scene can refer to an object");
    auto& object = FindNamedObject(node, *context.holder);
    // The object itself comes before its components, and of several components that fit the first
    // wins.
    if (void* itself = cast(object)) return itself;
    for (const auto& component : object.Components())
        if (void* match = cast(*component)) return match;
    node.Fail(fmt::format("\"{}\" has no {}", node.text, ShortTypeName(type)));
}

void FieldCodec<bool>::Read(bool& value, const DataNode& node, const ReadContext&) {
    constexpr std::string_view NAMES[] = {"false", "true"};
    // The index is the value, so "false" must stay at 0 and "true" at 1.
    value = detail::ReadChoice(node, NAMES);
}

void FieldCodec<Quat>::Read(Quat& value, const DataNode& node, const ReadContext& context) {
    // List() refuses a single number, which a Vec3 alone would take for all three angles.
    if (node.List().size() == 4) {
        Vec4 parts;
        ReadValue(parts, node, context);
        value = Normalized(QuatXyzw(parts.x, parts.y, parts.z, parts.w));
    } else {
        Vec3 angles;
        ReadValue(angles, node, context);
        value = FromEuler(angles);
    }
}

void FieldCodec<Color>::Read(Color& value, const DataNode& node, const ReadContext&) {
    if (node.kind == DataNode::Kind::List) {
        std::array<float, 4> channels{1, 1, 1, 1};
        // Three numbers leave alpha at 1. Any other length is held against 4, so five numbers
        // fail.
        detail::ReadNumbers(std::span(channels).first(node.items.size() == 3 ? 3 : 4), node);
        value = {channels[0], channels[1], channels[2], channels[3]};
    } else if (const auto parsed = Color::Parse(node.Text())) {
        value = *parsed;
    } else {
        node.Fail("expected a colour: \"#RRGGBB\" or \"#RRGGBBAA\" in quotes, or a list of numbers");
    }
}

}  // namespace selvik
