#pragma once

#include "platform/scene/template.h"

namespace selvik {

class LoadedScene final : public Tracked {
public:
    explicit LoadedScene(std::string name) : name(std::move(name)) {}

    /// Two loaded scenes may share it.
    const std::string& Name() const { return name; }
    const SceneObject::List& Roots() const { return roots; }

private:
    friend class SceneObject;
    friend class Scenes;

    std::string name;
    SceneObject::List roots;
};

/// The loaded scenes. A scene file is a template whose children become the scene's roots.
class Scenes {
public:
    enum class Mode { Alone, Added };

    /// Loads "Scenes/NAME" of the built-in assets, or what `Provide` gave that name, in the next frame. Awaiting it
    /// throws `AssetError` when the scene is missing or unusable; the loaded scenes are then as they were.
    static RoutineHandle Load(std::string name, Mode mode);
    /// The same at once, for start-up. Not from a hook, whose own object it could free.
    static LoadedScene& LoadNow(const std::string& name, Mode mode);
    /// In the next frame. When it was the active scene, the one loaded last takes over.
    static RoutineHandle Unload(Ref<LoadedScene> scene);
    /// Makes a scene of downloaded content loadable by name. `load` is called for each load.
    static void Provide(std::string name, std::function<std::shared_ptr<Template>()> load);

    /// The scene that receives new objects without a parent. An unnamed one is made when none is loaded.
    static LoadedScene& Active();
    static void SetActive(LoadedScene& scene);
    /// In the order of loading, without the persistent objects' scene.
    static std::vector<LoadedScene*> All();
    /// The first with that name.
    static LoadedScene* Find(std::string_view name);
    /// Holds the objects that outlive every load.
    static LoadedScene& Persistent();

    /// For the frame loop, at the end.
    static void DestroyEverything();

private:
    static void UnloadNow(LoadedScene& scene);
    static Routine UnloadNextFrame(Ref<LoadedScene> scene);
};

}  // namespace selvik
