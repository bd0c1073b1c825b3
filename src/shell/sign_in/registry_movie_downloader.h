#pragma once

#include "core/tasks/step_result.h"
#include "platform/ui/image.h"
#include "platform/video/video_player.h"

namespace selvik {

/// Plays the movie behind the registry-select scene, whose address the common catalog leads to. It keeps trying
/// quietly, since the scene does without it.
class RegistryMovieDownloader final : public Component {
public:
    static constexpr std::string_view ASSET_APPLICATION_NAME = "common";
    static constexpr std::string_view ASSET_BRANCH = "production%2Fpublic";

private:
    void OnStart() override { StartRoutine(PlayMovie()); }
    Routine PlayMovie();
    static Task<StepResult<std::string>> getMovieURL();

    Ref<VideoPlayer> videoPlayer;
    Ref<Image> surface;

    SELVIK_FIELDS(RegistryMovieDownloader, Component, videoPlayer, surface)
};

}  // namespace selvik
