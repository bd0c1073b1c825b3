#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// A tree of objects that is in no scene and exists to be copied. docs/templates.md describes its files.
class Template {
public:
    /// An empty one, to be filled through `Root`.
    explicit Template(std::string name);
    /// PATH.yaml, or else the model at that path.
    static std::shared_ptr<Template> Load(AssetStore& store, const std::string& path);

    /// Changes to it reach every later copy.
    SceneObject& Root() const { return *root; }
    SceneObject& Instantiate(SceneObject* parent = nullptr) const { return root->Instantiate(parent); }

private:
    class Builder;

    std::unique_ptr<SceneObject> root;
};

/// The classes that template files can name. Each layer enters its own in one function.
class ComponentRegistry {
public:
    template <std::default_initializable... Types>
    static void Add() {
        (Add(Component::TypeOf<Types>()), ...);
    }
    static void Add(const ComponentType& type);
    /// For a class whose own name is taken by one in another namespace.
    static void Add(const ComponentType& type, const std::string& name);
    /// By the class's name without its namespace.
    static const ComponentType* Find(const std::string& name);
    /// Every name entered, sorted.
    static std::vector<std::string> Names();
};

}  // namespace selvik
