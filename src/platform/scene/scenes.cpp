/*
 * Loads, unloads and looks up scenes, which live in one shared list beside a persistent scene that
 * stays out of it. `Load` and `Unload` wait for the next frame in a routine, then do their work in
 * one go through `LoadNow` and `UnloadNow`. Loading copies a template and moves the copy's
 * children into a new scene before `Lifecycle::Create` runs their hooks.
 */
#include "platform/scene/scenes.h"

#include <fmt/format.h>

#include "platform/base/immortal.h"
#include "platform/scene/internal/lifecycle.h"

namespace selvik {
namespace {

struct State {
    std::vector<std::unique_ptr<LoadedScene>> loaded;
    Ref<LoadedScene> active;
    LoadedScene persistent{"Persistent"};
    std::map<std::string, std::function<std::shared_ptr<Template>()>> provided;
};

LoadedScene& AddEmptyScene(std::string name) {
    return *Immortal<State>().loaded.emplace_back(std::make_unique<LoadedScene>(std::move(name)));
}

std::shared_ptr<Template> SceneFile(const std::string& name) {
    const auto& provided = Immortal<State>().provided;
    const auto found = provided.find(name);
    auto file = found != provided.end() ? found->second() : AssetStore::BuiltIn().Load<Template>("Scenes/" + name);
    if (!file) throw AssetError(fmt::format("there is no scene \"{}\"", name));
    // `LoadNow` moves just the children of the top into the scene, so components on the top itself
    // would be lost.
    if (!file->Root().Components().empty())
        throw AssetError(
            fmt::format("the scene \"{}\" has components at its top; put them on one of its children", name));
    return file;
}

Routine LoadNextFrame(std::string name, Scenes::Mode mode) {
    co_await NextFrame();
    Scenes::LoadNow(name, mode);
}

}  // namespace

RoutineHandle Scenes::Load(std::string name, Mode mode) {
    return Routines::Start(LoadNextFrame(std::move(name), mode));
}

LoadedScene& Scenes::LoadNow(const std::string& name, Mode mode) {
    // Loaded and copied first, so a missing scene throws while the old ones are still whole.
    const auto top = SceneFile(name)->Root().Copy();
    // Taken before the new scene joins the list, or it would be unloaded with the others.
    const auto replaced = mode == Mode::Alone ? All() : std::vector<LoadedScene*>();
    auto& scene = AddEmptyScene(name);
    if (mode == Mode::Alone || All().size() == 1) SetActive(scene);
    // The new scene is already active, so `UnloadNow` need not pick another. Its objects come in
    // after the old ones are gone.
    for (auto* old : replaced) UnloadNow(*old);

    std::vector<SceneObject*> roots;
    for (auto& root : std::exchange(top->children, {}))
        roots.push_back(&SceneObject::Insert(std::move(root), nullptr, &scene));
    Lifecycle::Create(roots);
    return scene;
}

RoutineHandle Scenes::Unload(Ref<LoadedScene> scene) { return Routines::Start(UnloadNextFrame(scene)); }

Routine Scenes::UnloadNextFrame(Ref<LoadedScene> scene) {
    co_await NextFrame();
    // It may have been unloaded during the wait.
    if (scene) UnloadNow(*scene);
}

void Scenes::UnloadNow(LoadedScene& scene) {
    // The scene must outlive its objects, whose last hooks may still ask for it.
    Lifecycle::DestroyAll(scene.roots);
    auto& state = Immortal<State>();
    std::erase_if(state.loaded, [&](const auto& loaded) { return loaded.get() == &scene; });
    // When the active scene is gone, the one added last takes over; with none left, `Active` makes
    // an empty one when asked.
    if (!state.active && !state.loaded.empty()) state.active = *state.loaded.back();
}

void Scenes::Provide(std::string name, std::function<std::shared_ptr<Template>()> load) {
    Immortal<State>().provided[std::move(name)] = std::move(load);
}

LoadedScene& Scenes::Active() {
    auto& state = Immortal<State>();
    if (!state.active) state.active = AddEmptyScene("");
    return *state.active;
}

void Scenes::SetActive(LoadedScene& scene) { Immortal<State>().active = scene; }

std::vector<LoadedScene*> Scenes::All() {
    std::vector<LoadedScene*> all;
    for (const auto& scene : Immortal<State>().loaded) all.push_back(scene.get());
    return all;
}

LoadedScene* Scenes::Find(std::string_view name) {
    for (const auto& scene : Immortal<State>().loaded)
        if (scene->name == name) return scene.get();
    return nullptr;
}

LoadedScene& Scenes::Persistent() { return Immortal<State>().persistent; }

void Scenes::DestroyEverything() {
    // `All` returns a list of its own, so unloading may shorten the shared one meanwhile.
    for (auto* scene : All()) UnloadNow(*scene);
    Lifecycle::DestroyAll(Persistent().roots);
}

}  // namespace selvik
