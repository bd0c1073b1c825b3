#pragma once

#include "core/singletons/singleton_component.h"

namespace selvik {

/// Lives as long as the process, so routines that must outlive their screen run on it.
class ApplicationManager final : public SingletonComponent<ApplicationManager> {
public:
    /// From its first frame until the app quits.
    bool IsPlaying() const { return isPlaying; }

private:
    void OnStart() override { isPlaying = true; }
    void OnQuit() override { isPlaying = false; }

    bool isPlaying = false;
};

}  // namespace selvik
