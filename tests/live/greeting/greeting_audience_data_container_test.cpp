/*
 * Checks where a greeting's places and the user's serial number come from. Scene and option are
 * set up first, because the container gets its parameters through the current option's scene; the
 * number has to be set on the container itself.
 */
#include "live/greeting/greeting_audience_data_container.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/content/core_share_asset_loader.h"
#include "core/master/venue_records.h"
#include "core/visit/in_game_option.h"
#include "support/content.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

TEST(GreetingAudienceDataContainer, FindsTheVenuesPlacesByTheScenesFileName) {
    RegisterLayers();
    UseContentKeys();
    // Hall.yaml is a decoy: a lookup without the GreetingParam suffix would return (9, 9, 9)
    // instead of (0, 0, 2).
    InstallContent("Corvi", {{"ScriptableObjects/GreetingParams/HallGreetingParam.yaml", "myTurnPosition: [0, 0, 2]\n"},
                             {"ScriptableObjects/GreetingParams/Hall.yaml", "myTurnPosition: [9, 9, 9]\n"}});
    CoreShareAssetLoader::CreateModelFromTSV("Scene", "names\ntypes\n1\thall\tHall\n2\tyard\tYard\n");
    // Scene 2 has a row but no asset, so its place must come back as zero.
    for (const auto& [scene, expected] : {std::pair{1, Vec3(0, 0, 2)}, std::pair{2, Vec3(0)}}) {
        auto option = std::make_shared<InGameOption>();
        option->CurrentScene = Scene::Find(scene);
        InGameOptionObject::Create<InGameOptionObject>(option);
        GreetingAudienceDataContainer data;
        EXPECT_EQ(data.greetingParam().myTurnPosition, expected) << scene;
        EXPECT_EQ(&data.greetingParam(), &data.greetingParam()) << "loaded once";
    }
}

TEST(GreetingAudienceDataContainer, AnUnsetNumberReadsAsNoPlaceAndSaysSo) {
    LogCapture log;
    GreetingAudienceDataContainer data;
    EXPECT_EQ(data.MySerialNumber(), -1);
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("自分の順番セットする前に値を使おうとしています")));
    // Zero is a real number in the order, which is why unset has to be -1.
    data.SetMySerialNumber(0);
    EXPECT_EQ(data.MySerialNumber(), 0);
    EXPECT_TRUE(data.MyData().IsEmpty()) << "not in a room, nobody is the user";
}

}  // namespace
}  // namespace selvik
