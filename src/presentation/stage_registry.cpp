/*
 * Adds the stage's component types to the registry, in groups for crowd, lights, screens, props
 * with scenery, and beat. The types are template arguments, so the headers that define them are
 * included here. A new stage component that templates should be able to name needs an entry in one
 * of these lists.
 */
#include "presentation/stage_registry.h"

#include "presentation/beat/beat_per_minute.h"
#include "presentation/beat/beat_pulses.h"
#include "presentation/beat/sequencer.h"
#include "presentation/crowd/audience_material_setter.h"
#include "presentation/crowd/job_crowd.h"
#include "presentation/crowd/penlight.h"
#include "presentation/crowd/shader_crowd.h"
#include "presentation/lights/directional_light_changer.h"
#include "presentation/lights/image_fader.h"
#include "presentation/lights/spot_light_look_target.h"
#include "presentation/props/physic_prop.h"
#include "presentation/scenery/scenery.h"
#include "presentation/scenery/sound_meters.h"
#include "presentation/screens/tv_screen_object.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/storage/storage_downloader.h"

namespace selvik {

void RegisterStage() {
    ComponentRegistry::Add<AudienceMaterialSetter, AudiencePositionReference, AudienceWithAnimationTexture,
                           AudienceWithJobSystem, MyPenlightData>();
    ComponentRegistry::Add<BGColorChanger, DirectionalLightChanger, ImageFader, LightIntensityChanger,
                           RendererIntensityChanger, SpotLightLookTarget>();
    // `GCPStorageDownloader` stands with the screens because it fetches their pictures.
    ComponentRegistry::Add<CustomMessageTexturesContainer, GCPStorageDownloader, LoopMovieController, TvScreenObject,
                           VideoRenderer>();
    ComponentRegistry::Add<DoorOpener, MaxVolumeVoiceDecibelController, MobileObjectDeleter, PhysicProp,
                           PhysicPropRenderer, SpectrumScaler, VolumeBroker>();

    using namespace Tamber;
    // The using directive above lets names from `Tamber` stand here unqualified.
    ComponentRegistry::Add<BeatPerMinute, ColorOnBeat, GrowOnBeat, PlayColor, PlaySounds, PlaySoundsOnBeat,
                           PlayTransform, RandomizeStartOfAnimation, Sequencer>();
    // Passes its name explicitly, with the namespace in it, unlike the lists above, which give
    // types alone.
    ComponentRegistry::Add(Component::TypeOf<Tamber::SoundManager>(), "Tamber.SoundManager");
}

}  // namespace selvik
