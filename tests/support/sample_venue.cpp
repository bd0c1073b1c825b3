#include "support/sample_venue.h"

#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/master/event_records.h"
#include "core/visit/in_game_option.h"
#include "platform/scene/scenes.h"
#include "support/content.h"

namespace selvik {

std::string SampleVenueName(const std::string& title) { return title == "Corvi" ? "StarlightHall" : "MoonlightLounge"; }

void OpenSampleVenue(const std::string& title) {
    RegisterLayers();
    InstallSampleContent(title);
    Scenes::LoadNow(AssetLoadManager::LoadSceneFromAssetBundle(SampleVenueName(title)).value_or(""),
                    Scenes::Mode::Alone);
    // The visit's options belong to the venue's scene.
    auto option = std::make_shared<InGameOption>();
    option->ContentCode = Live::Records().front()->contentCode;
    InGameOptionObject::Create<InGameOptionObject>(option);
}

}  // namespace selvik
