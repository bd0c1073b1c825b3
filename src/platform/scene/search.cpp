/*
 * Keeps lists of objects by name and by tag, and of components by class, and answers searches from
 * them. Each member stores its own slot in a list, so that leaving moves one other member instead
 * of searching. This leaves the lists in no useful order, so the searches work out the order in
 * the tree from parents and sibling indices. A search for one result keeps the earliest match in a
 * single pass, and a search for several sorts its matches at the end.
 */
#include "platform/scene/search.h"

#include <unordered_map>

#include "platform/base/immortal.h"
#include "platform/scene/internal/object_index.h"
#include "platform/scene/scenes.h"

namespace selvik {
namespace {

using ObjectsByText = std::unordered_map<std::string, std::vector<SceneObject*>>;

/// The lists are unordered. Each member knows its slot, so that leaving is cheap.
struct Index {
    ObjectsByText byName;
    ObjectsByText byTag;
    std::unordered_map<const ComponentType*, std::size_t> typeNumbers;
    std::vector<std::vector<Component*>> byType;

    // Numbers the classes in the order they are first seen, starting at 0. A number is never taken
    // back, even when its list runs empty, because the verdicts of each `TypeQuery` are stored by
    // it.
    std::vector<Component*>& Of(const ComponentType& type) {
        const auto [entry, isNew] = typeNumbers.try_emplace(&type, byType.size());
        if (isNew) byType.emplace_back();
        return byType[entry->second];
    }
};

template <class T>
void Enter(std::vector<T*>& list, T& member, std::uint32_t T::* slot) {
    member.*slot = static_cast<std::uint32_t>(list.size());
    list.push_back(&member);
}

// Fills the gap with the last member: when A leaves [A, B, C], C takes slot 0 and the list is [C,
// B]. When the member is itself the last, the first two steps change nothing.
template <class T>
void Leave(std::vector<T*>& list, T& member, std::uint32_t T::* slot) {
    list.back()->*slot = member.*slot;
    list[member.*slot] = list.back();
    list.pop_back();
}

// The text must be the one the object entered under, since the entry is used without a check.
// Empty lists go, so that names no longer in use don't pile up.
void Leave(ObjectsByText& lists, const std::string& text, SceneObject& object, std::uint32_t SceneObject::* slot) {
    const auto entry = lists.find(text);
    Leave(entry->second, object, slot);
    if (entry->second.empty()) lists.erase(entry);
}

int Depth(const SceneObject* object) { return object->Parent() ? 1 + Depth(object->Parent()) : 0; }

bool ComesFirst(const SceneObject* a, const SceneObject* b) {
    if (a->GetScene() != b->GetScene()) {
        const auto rank = [](const LoadedScene* scene) {
            // False sorts before true, so the persistent scene comes last whatever its id.
            return std::pair(scene == &Scenes::Persistent(), scene->Id());
        };
        return rank(a->GetScene()) < rank(b->GetScene());
    }
    const int depthA = Depth(a);
    const int depthB = Depth(b);
    // At most one of these loops runs, lifting the deeper object to the depth of the other. If
    // they then meet, one was above the other and the shallower comes first. Otherwise both climb
    // until they are siblings, whose indices decide.
    for (int depth = depthA; depth > depthB; --depth) a = a->Parent();
    for (int depth = depthB; depth > depthA; --depth) b = b->Parent();
    if (a == b) return depthA < depthB;
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    return a->SiblingIndex() < b->SiblingIndex();
}

bool ComponentComesFirst(const Component* a, const Component* b) {
    return &a->Owner() == &b->Owner() ? a->Id() < b->Id() : ComesFirst(&a->Owner(), &b->Owner());
}

bool Counts(const SceneObject& object, Inactive inactive) { return object.IsActive() || inactive == Inactive::Include; }

std::span<SceneObject* const> Listed(const ObjectsByText& lists, const std::string& text) {
    const auto entry = lists.find(text);
    return entry == lists.end() ? std::span<SceneObject* const>() : entry->second;
}

template <class Visit>
void ForEachMatch(detail::TypeQuery& query, Inactive inactive, Visit visit) {
    using Verdict = detail::TypeQuery::Verdict;
    const auto& byType = Immortal<Index>().byType;
    query.verdicts.resize(byType.size());
    for (std::size_t type = 0; type < byType.size(); ++type) {
        // One component answers for its whole class, so the cast runs once per class and query. A
        // class without components stays unknown until one exists to be asked.
        auto& verdict = query.verdicts[type];
        if (verdict == Verdict::Unknown && !byType[type].empty())
            verdict = query.matches(byType[type].front()) ? Verdict::Matches : Verdict::Differs;
        if (verdict != Verdict::Matches) continue;
        for (auto* component : byType[type])
            if (Counts(component->Owner(), inactive)) visit(component);
    }
}

}  // namespace

void ObjectIndex::Add(SceneObject& object) {
    auto& index = Immortal<Index>();
    Enter(index.byName[object.name], object, &SceneObject::nameSlot);
    // Objects without a tag are in no tag list, and `Remove` has to make the same distinction.
    if (!object.tag.empty()) Enter(index.byTag[object.tag], object, &SceneObject::tagSlot);
}

void ObjectIndex::Remove(SceneObject& object) {
    auto& index = Immortal<Index>();
    Leave(index.byName, object.name, object, &SceneObject::nameSlot);
    if (!object.tag.empty()) Leave(index.byTag, object.tag, object, &SceneObject::tagSlot);
}

void ObjectIndex::Add(Component& component) {
    Enter(Immortal<Index>().Of(*component.type), component, &Component::indexSlot);
}

void ObjectIndex::Remove(Component& component) {
    Leave(Immortal<Index>().Of(*component.type), component, &Component::indexSlot);
}

std::vector<Component*> detail::TypeQuery::All(Inactive inactive) {
    std::vector<Component*> found;
    ForEachMatch(*this, inactive, [&](Component* component) { found.push_back(component); });
    std::ranges::sort(found, ComponentComesFirst);
    return found;
}

Component* detail::TypeQuery::First(Inactive inactive) {
    Component* first = nullptr;
    ForEachMatch(*this, inactive, [&](Component* component) {
        if (!first || ComponentComesFirst(component, first)) first = component;
    });
    return first;
}

SceneObject* FindObject(const std::string& name, Inactive inactive) {
    SceneObject* first = nullptr;
    for (auto* object : Listed(Immortal<Index>().byName, name))
        if (Counts(*object, inactive) && (!first || ComesFirst(object, first))) first = object;
    return first;
}

std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag, Inactive inactive) {
    std::vector<SceneObject*> found;
    for (auto* object : Listed(Immortal<Index>().byTag, tag))
        if (Counts(*object, inactive)) found.push_back(object);
    std::ranges::sort(found, ComesFirst);
    return found;
}

}  // namespace selvik
