/*
 * Builds templates from data files and keeps the table of component classes that the files can
 * name. `Template::Load` hands a parsed file to `Builder`, or takes the objects of a model when
 * there is no such file. `Make` creates or copies an object, and `Apply` then goes through the
 * keys of its node, calling itself for children and overrides. Component fields are only queued on
 * the way and are read once the whole tree stands.
 */
#include "platform/scene/template.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/immortal.h"
#include "platform/base/type_name.h"
#include "platform/models/model.h"

namespace selvik {
namespace {

/// Nesting multiplies, so a few small files could otherwise fill the memory.
constexpr int MAX_OBJECTS = 20'000;

// Holds plain pointers, so a type that is entered must outlive its use here.
struct KnownTypes {
    std::unordered_map<std::string, const ComponentType*> byName;
};

}  // namespace

/// Builds all objects and components first and reads the fields afterwards, so that a reference can point forward.
class Template::Builder {
public:
    explicit Builder(AssetStore& store) : store(store) {}

    std::unique_ptr<SceneObject> Build(const DataNode& file, std::string defaultName) {
        auto root = Make(file);
        // Set before `Apply`, so that a `name` key in the file wins over the default.
        root->name = std::move(defaultName);
        Apply(file, *root);
        // Fields are read in the order they were queued. The cast to `void*` gives the start of
        // the complete object, whatever class the component pointer has.
        for (const auto& [component, fields] : unread)
            ReadFields(dynamic_cast<void*>(component), component->Type().fields, *fields, {store, &component->Owner()});
        return root;
    }

private:
    std::unique_ptr<SceneObject> Make(const DataNode& node) {
        const auto* nested = node.Find("template");
        auto object =
            nested ? store.Require<Template>(*nested)->root->Copy() : std::unique_ptr<SceneObject>(new SceneObject(""));
        // A copied template counts with all its objects, inactive ones included, and the count
        // runs on through the whole file. A plain root with children of 5,000 objects each reaches
        // 15,001 after three of them and fails at the fourth with 20,001.
        object->Walk(Inactive::Include, [&](SceneObject&) { ++objectCount; });
        if (objectCount > MAX_OBJECTS) node.Fail(fmt::format("more than {} objects", MAX_OBJECTS));
        return object;
    }

    void Apply(const DataNode& node, SceneObject& object) {
        for (const auto& entry : node.Map()) {
            if (entry.key == "name") {
                object.name = entry.Text();
            } else if (entry.key == "tag") {
                object.tag = entry.Text();
            } else if (entry.key == "layer") {
                object.layer = static_cast<int>(detail::ReadInteger(entry, 0, 31));
            } else if (entry.key == "active") {
                object.activeSelf = Read<bool>(entry);
            } else if (entry.key == "position") {
                object.transform.SetLocalPosition(Read<Vec3>(entry));
            } else if (entry.key == "rotation") {
                object.transform.SetLocalRotation(Read<Quat>(entry));
            } else if (entry.key == "scale") {
                object.transform.SetLocalScale(Read<Vec3>(entry));
            } else if (entry.key == "children") {
                for (const auto& child : entry.List()) AddChild(child, object);
            } else if (entry.key == "overrides") {
                for (const auto& change : entry.Map()) Override(change, object);
            } else if (entry.key != "template") {
                // A key that is none of the above is taken as the name of a component class.
                // `template` is passed over because `Make` has already dealt with it.
                AddComponent(entry, object);
            }
        }
    }

    // `Make` runs before `Apply`, so the objects of a nested template are there when `overrides`
    // looks for them.
    void AddChild(const DataNode& node, SceneObject& parent) { Apply(node, SceneObject::Spawn(Make(node), &parent)); }

    void Override(const DataNode& change, SceneObject& nestedRoot) {
        auto* target = nestedRoot.Find(change.key);
        if (!target) change.Fail("the nested template has no object at this path");
        // `Apply` passes over this key, so without the check it would be ignored silently.
        if (const auto* nested = change.Find("template")) nested->Fail("an override cannot exchange the template");
        Apply(change, *target);
    }

    // Reuses a component of the same class that came with a nested template, so that the file
    // changes it instead of adding a second one.
    void AddComponent(const DataNode& fields, SceneObject& object) {
        const auto* type = ComponentRegistry::Find(fields.key);
        if (!type) fields.Fail("unknown component or key; a component is entered in its layer's registry.cpp");
        const auto& present = object.Components();
        const auto inherited =
            std::ranges::find(present, type, [](const auto& component) { return &component->Type(); });
        unread.emplace_back(inherited != present.end() ? inherited->get() : &object.AddComponent(*type), &fields);
    }

    template <class T>
    T Read(const DataNode& node) {
        T value{};
        ReadValue(value, node, {store});
        return value;
    }

    AssetStore& store;
    // The nodes belong to the file that `Load` holds until `Build` has returned.
    std::vector<std::pair<Component*, const DataNode*>> unread;
    int objectCount = 0;
};

Template::Template(std::string name) : root(new SceneObject(std::move(name))) {}

std::shared_ptr<Template> Template::Load(AssetStore& store, const std::string& path) {
    const auto file = store.ReadData(path);
    if (!file) {
        // The template of a model is handed out as it is, not copied, so it is shared with the
        // model.
        const auto model = store.Load<Model>(path);
        return model ? model->objects : nullptr;
    }
    auto loaded = std::make_shared<Template>("");
    // The default name is the last part of the path: "props/lamp" gives "lamp". Without a slash,
    // `rfind` gives `npos`, which plus 1 wraps to 0 and keeps the whole path.
    loaded->root = Builder(store).Build(*file, path.substr(path.rfind('/') + 1));
    return loaded;
}

void ComponentRegistry::Add(const ComponentType& type) { Add(type, ShortTypeName(type.info)); }

void ComponentRegistry::Add(const ComponentType& type, const std::string& name) {
    // Entering the same type again under its name changes nothing. Another type under that name
    // throws, and the first one stays.
    const auto [entry, isNew] = Immortal<KnownTypes>().byName.try_emplace(name, &type);
    if (entry->second != &type) throw std::logic_error("two classes of component are named " + entry->first);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    const auto& byName = Immortal<KnownTypes>().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Immortal<KnownTypes>().byName) names.push_back(name);
    // The map has no order of its own, so the names are sorted to give the same list each time.
    std::ranges::sort(names);
    return names;
}

}  // namespace selvik
