/*
 * Builds the parts a prop track's set-up needs and runs it within the constructor. The exposed
 * names of the clips' fields are recalculated first, so the set-up looks up the bound objects with
 * the new names.
 */
#include "timeline/tracks/props/prop_track_setup.h"

#include "timeline/binding/bindable_field.h"

namespace selvik {
namespace {

/// The director's own, writable entry for `track`: renaming the clips' fields changes the timeline's data.
TimelineTrack* WritableTrack(Director& director, const TimelineTrack& track) {
    if (const auto& timeline = director.GetTimeline())
        for (auto& each : timeline->tracks)
            if (&each == &track) return &each;
    return nullptr;
}

}  // namespace

PropTrackSetup::PropTrackSetup(Director& director, const TimelineTrack& track,
                               BindingAnimatorControllers::DefaultClip defaultClip,
                               BindingAnimatorControllers::UniqueFields uniqueFields, const std::string& controllerPath,
                               std::string clipName)
    : animatorControllers(std::move(defaultClip), std::move(uniqueFields), controllerPath, std::move(clipName)),
      animatorComponents([&director, writable = WritableTrack(director, track)] {
          // The director is held by reference and the track by pointer, so both must still exist
          // at each load.
          return writable ? BindableExtension::GetClipReferenceObjects(*writable, director)
                          : std::vector<SceneObject*>();
      }),
      animatorSetupper(animatorControllers, animatorComponents) {
    if (auto* writable = WritableTrack(director, track)) BindableExtension::RecalcExposedName(*writable, director);
    animatorSetupper.Setup();
}

}  // namespace selvik
