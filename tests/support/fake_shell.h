#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

/// Stands for the shell under the layers that only know its interfaces, and notes what it is asked.
class FakeShell final : public Component,
                        public LiveSceneChanger::ILiveSceneChanger,
                        public LiveLocalNotificationManager::ILiveLocalNotificationManager {
public:
    static FakeShell& Create() {
        auto& object = SceneObject::Create("FakeShell");
        object.MakePersistent();
        return object.AddComponent<FakeShell>();
    }

    /// "main", "registry" or "splash"; with " alone" when everything else was to be unloaded.
    std::vector<std::string> scenes;
    std::vector<int> talkNoticeSeconds;

private:
    void GoToUserMainScene(bool clearOnLoad) override { scenes.emplace_back(clearOnLoad ? "main alone" : "main"); }
    void GoToRegistrySelectScene(bool clearOnLoad) override {
        scenes.emplace_back(clearOnLoad ? "registry alone" : "registry");
    }
    void GoToSplashScene() override { scenes.emplace_back("splash"); }
    void ReserveNotificationForWaitPersonalTalk(int remainSeconds) override {
        talkNoticeSeconds.push_back(remainSeconds);
    }
};

}  // namespace selvik
