/*
 * Manages the names under which tracks and clips find their scene objects in a director, and the
 * registry of the track kinds that hold such fields. `BindableFieldsOf` turns a track into its
 * fields by that registry, and both extension functions work on its result. A field's name is the
 * key of the director's reference, so whoever changes the name must also store the object under
 * the new one.
 */
#include "timeline/binding/bindable_field.h"

#include <map>
#include <random>

#include "platform/timeline/director.h"

namespace selvik {
namespace {

std::string FreshName() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string name(32, '0');
    for (auto& digit : name) digit = DIGITS[random() % 16];
    return name;
}

std::vector<BindableKind>& Kinds() {
    // Built at the first call, so that kinds can be added even while other static objects are
    // being initialised.
    static std::vector<BindableKind> kinds;
    return kinds;
}

}  // namespace

const std::string& TimelineBindableField::ExposedName() {
    if (exposedName.empty()) exposedName = FreshName();
    return exposedName;
}

const std::string& TimelineBindableField::RecalcExposedName() {
    exposedName = FreshName();
    return exposedName;
}

SceneObject* TimelineBindableField::Resolve(const Director& resolver) const {
    return exposedName.empty() ? nullptr : BoundAs<SceneObject>(resolver.Reference(exposedName));
}

void BindableKinds::Add(const BindableKind& kind) {
    // A second entry for a kind replaces the first, so `Find` meets at most one.
    std::erase_if(Kinds(), [&](const BindableKind& entered) { return entered.kind == kind.kind; });
    Kinds().push_back(kind);
}

// The result points into the vector and holds only until the next `Add`.
const BindableKind* BindableKinds::Find(std::string_view kind) {
    for (const auto& entered : Kinds())
        if (entered.kind == kind) return &entered;
    return nullptr;
}

std::vector<TimelineBindableField*> BindableFieldsOf(TimelineTrack& track) {
    const auto* kind = track.kind ? BindableKinds::Find(track.kind->name) : nullptr;
    if (!kind) return {};
    if (kind->inSettings)
        return track.settings ? kind->settings(track)->BindableFields() : std::vector<TimelineBindableField*>{};
    std::vector<TimelineBindableField*> fields;
    for (auto& clip : track.clips)
        if (clip.data)
            for (auto* field : kind->clipData(clip)->BindableFields()) fields.push_back(field);
    return fields;
}

void BindableExtension::RecalcExposedName(TimelineTrack& track, Director& director) {
    std::map<std::string, std::vector<TimelineBindableField*>> byName;
    // `ExposedName` gives a nameless field a fresh name here, so nameless fields do not end up
    // grouped as sharing one.
    for (auto* field : BindableFieldsOf(track)) byName[field->ExposedName()].push_back(field);
    for (auto& [name, fields] : byName) {
        if (fields.size() < 2) continue;
        // Read before the shared name is cleared: two clips sharing one name for a lamp end with
        // two new names that both give the lamp.
        auto* object = director.Reference(name);
        director.SetReference(name, nullptr);
        for (auto* field : fields) director.SetReference(field->RecalcExposedName(), object);
    }
}

std::vector<SceneObject*> BindableExtension::GetClipReferenceObjects(TimelineTrack& track, const Director& resolver) {
    std::map<std::string, TimelineBindableField*> first;
    std::vector<TimelineBindableField*> order;
    // Reads the name as it is, without making one; fields under the same name count once.
    for (auto* field : BindableFieldsOf(track))
        if (first.emplace(field->exposedName, field).second) order.push_back(field);
    std::vector<SceneObject*> objects;
    for (auto* field : order)
        if (auto* object = field->Resolve(resolver)) objects.push_back(object);
    return objects;
}

}  // namespace selvik
