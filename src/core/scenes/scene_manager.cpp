/*
 * Runs scene changes one at a time and adds scenes on top of the loaded ones. `ChangeInTurn`
 * queues a change, switches input off around it and handles its outcome, while `LoadAndInitialize`
 * does the loading, the hooks and the controller's `Initialize`.
 */
#include "core/scenes/scene_manager.h"

#include <fmt/format.h>

#include "core/loading/loading_director.h"
#include "platform/base/log.h"
#include "platform/scene/scenes.h"
#include "platform/ui/pointer.h"

namespace selvik {
namespace {

// Passing through the empty scene lets the old assets be released before the next scene loads, so
// the two sets need not be in memory together.
Routine ReplaceAllScenes(std::string next) {
    co_await Scenes::Load(CoreSceneDefine::Name::Empty, Scenes::Mode::Alone);
    co_await AssetStore::ReleaseUnusedAssets();
    co_await Scenes::Load(next, Scenes::Mode::Alone);
}

Routine ReplaceActiveScene(std::string next) {
    // Remembered before the load, since the active scene may be another one afterwards.
    const Ref previous = Scenes::Active();
    co_await Scenes::Load(next, Scenes::Mode::Added);
    co_await Scenes::Unload(previous);
    co_await AssetStore::ReleaseUnusedAssets();
}

}  // namespace

Routine SelvikSceneManager::ChangeInTurn(Change change) {
    // Works like numbered tickets: with two changes ended and one running, the next gets turn 3
    // and waits until `changesEnded` is 3.
    const int turn = changesAskedFor++;
    co_await Until([&] { return changesEnded == turn; });

    UiInput::SetEnabled(false);
    std::exception_ptr error;
    try {
        co_await LoadAndInitialize(change);
    } catch (...) {
        error = std::current_exception();
    }
    UiInput::SetEnabled(true);

    if (error) {
        // The callback that would have lifted it never comes, and it swallows every tap.
        LoadingDirector::Instance().HiddenLoading();
    } else {
        if (change.loadedCallback) Guarded("after the scene change", change.loadedCallback);
        if (auto* controller = change.findController()) StartRoutine(controller->AfterInitialize(change.param));
    }
    // Counted for a failed change too, and before the rethrow; otherwise every later change would
    // wait forever.
    ++changesEnded;
    if (error) std::rethrow_exception(error);
    co_await NextFrame();
}

Routine SelvikSceneManager::LoadAndInitialize(Change change) {
    const auto name = change.sceneName(change.param);
    co_await (change.clearOnLoad ? ReplaceAllScenes(name) : ReplaceActiveScene(name));
    // Loops over a copy, so a hook may register another, which first runs in the next change.
    for (const auto& hook : std::vector(hooksOfInitialize)) Guarded("scene hook", hook);

    auto* controller = change.findController();
    if (!controller) throw AssetError(fmt::format("the scene \"{}\" lacks its controller", name));
    co_await controller->Initialize(change.param);
}

RoutineHandle SelvikSceneManager::AddSceneAsync(std::string sceneName) {
    return Scenes::Load(std::move(sceneName), Scenes::Mode::Added);
}

Routine SelvikSceneManager::AddSceneAndActive(std::string sceneName) {
    // "Venues/Main.scene" becomes "Main", while a bare "Hall.v2" stays as it is.
    const std::filesystem::path path = sceneName;
    // A bare name is taken whole, since it may hold a dot.
    const auto name = path.has_parent_path() ? path.stem().string() : sceneName;
    co_await AddSceneAsync(name);
    for (auto* scene : Scenes::All())
        if (scene->Name() == name) Scenes::SetActive(*scene);
}

}  // namespace selvik
