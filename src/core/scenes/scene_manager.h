#pragma once

#include <functional>

#include "core/scenes/scene_controller.h"
#include "core/singletons/singleton_component.h"

namespace selvik {

/// Goes from screen to screen by the class of the scene's controller.
class SelvikSceneManager final : public SingletonComponent<SelvikSceneManager> {
public:
    /// Replaces the active scene or, with `clearOnLoad`, every loaded one. Input is off until the new controller's
    /// `Initialize` has ended; then `loadedCallback` is called and `AfterInitialize` started.
    ///
    /// A change that is asked for during another waits its turn, so `Initialize` may ask for one but must not await it.
    /// A change that fails gives input back, lifts the loading overlay and ends with its error, without the callback.
    template <std::derived_from<BaseSceneController> T>
    RoutineHandle ChangeScene(IParam param = {}, bool clearOnLoad = false, std::function<void()> loadedCallback = {}) {
        return StartRoutine(
            ChangeInTurn({.sceneName = [](const IParam& given) { return std::string(T::SceneName(given)); },
                          .findController = []() -> BaseSceneController* { return FindComponent<T>(); },
                          .param = std::move(param),
                          .clearOnLoad = clearOnLoad,
                          .loadedCallback = std::move(loadedCallback)}));
    }

    /// Hooks run in every change, in the order of their adding, between the load and the controller's `Initialize`.
    void RegisterHookOfInitialize(std::function<void()> hook) { hooksOfInitialize.push_back(std::move(hook)); }

    RoutineHandle AddSceneAsync(std::string sceneName);
    /// `sceneName` may have a folder and an extension.
    Routine AddSceneAndActive(std::string sceneName);

private:
    struct Change {
        std::string (*sceneName)(const IParam&);
        BaseSceneController* (*findController)();
        IParam param;
        bool clearOnLoad;
        std::function<void()> loadedCallback;
    };

    Routine ChangeInTurn(Change change);
    Routine LoadAndInitialize(Change change);

    std::vector<std::function<void()>> hooksOfInitialize;
    int changesAskedFor = 0;
    int changesEnded = 0;
};

}  // namespace selvik
