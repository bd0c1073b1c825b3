/*
 * Follows a message from the service's reply to the venue's screens: the mapper takes its body,
 * the use case fetches it for the signed-in user, and short-lived creators draw it into the render
 * textures that the venue's container lists. The drawing tests judge the result by pixels: two
 * quads show the textures to a camera, and the lit pixels of the window are counted before and
 * after.
 */
#include "live/personal_message/personal_message.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "live/personal_message/message_texture_creator.h"
#include "live/roles/role_audience_initializer.h"
#include "platform/scene/search.h"
#include "presentation/screens/video_renderer.h"
#include "service/wiring/implements_factory.h"
#include "support/concert.h"
#include "support/driver.h"
#include "support/service_test.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

using testing::SizeIs;

TEST(SpecialMessageMapper, TakesTheBodyAndMakesAMissingOneEmpty) {
    api::SelvikGetSpecialMessageResponse reply;
    EXPECT_EQ(SpecialMessageMapper().Map(reply).Body, "");
    reply.Body = "来てくれてありがとう！";
    EXPECT_EQ(SpecialMessageMapper().Map(reply).Body, "来てくれてありがとう！");
}

using SpecialMessageThread = ServiceTest;

TEST_F(SpecialMessageThread, IsTheSignedInFansOwn) {
    RegisterLayers();
    // Made before the sign-in, so the use case has to work with a session that starts only after
    // its creation.
    const auto useCase = ImplementsFactory::Create<IFetchSpecialMessageUseCase>();
    SignIn();
    EXPECT_EQ(Await(useCase->Execute({})).Body, "来てくれてありがとう！");
}

/// A venue with two message textures, each shown on a quad before the window's camera.
class MessageTextures : public WithLayers {
protected:
    /// How many pixels of the window the message has lit.
    int LitPixels() {
        // The background is black, so a pixel with strong red belongs to something bright on a
        // board. The count covers both boards together.
        const auto picture = user.Capture();
        int lit = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) lit += picture.At(x, y).r > 0.8f;
        return lit;
    }

    // The boards are 2 wide and centred at -1.1 and 1.1, which leaves a gap of 0.2 between them.
    // Their 2 to 1 shape matches the 512 by 256 textures, so the text is not stretched.
    SceneObject& venue =
        SpawnYaml(R"(
CustomMessageTexturesContainer: {renderTextures: [Left, Right]}
children:
  - {name: Eye, tag: MainCamera, position: [0, 0, -7], Camera: {background: [0, 0, 0, 1]}}
  - {name: LeftBoard, position: [-1.1, 0, 0], scale: [2, 1, 1],
     MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture, _MainTex: Left}]}}
  - {name: RightBoard, position: [1.1, 0, 0], scale: [2, 1, 1],
     MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture, _MainTex: Right}]}}
)",
                  {{"Left.yaml", "{width: 512, height: 256}"}, {"Right.yaml", "{width: 512, height: 256}"}});
    // Declared after the venue because it reads from it. The copied pointers share ownership of
    // the textures.
    const std::vector<std::shared_ptr<RenderTexture>> textures =
        venue.GetComponent<CustomMessageTexturesContainer>()->renderTextures;
    Driver user{"personal-message"};
};

TEST_F(MessageTextures, EachGetsTheMessageFromACreatorThatGoesAfterTenFrames) {
    StepFrames();
    const int blank = LitPixels();
    RoleAudienceInitializer::WriteSpecialMessage("来てくれてありがとう！");
    const auto creators = FindComponents<MessageTextureCreator>();
    ASSERT_THAT(creators, SizeIs(2));
    // One frame more than the creators draw for, so that they are gone by the next check.
    StepFrames(MessageTextureCreator::RENDER_FRAMES + 1);
    EXPECT_TRUE(FindComponents<MessageTextureCreator>().empty());
    user.Save("personal-message");
    const int written = LitPixels();
    EXPECT_GT(written, blank + 200) << "both boards show the text";
    StepFrames(5);
    EXPECT_EQ(LitPixels(), written) << "the textures keep the last picture";
}

TEST_F(MessageTextures, AnEmptyMessageOrAVenueWithoutTexturesDrawsNothing) {
    // The venue still stands here, so only the empty text can keep creators from being made. The
    // second half turns this round: there is a text but no container.
    RoleAudienceInitializer::WriteSpecialMessage("");
    EXPECT_TRUE(FindComponents<MessageTextureCreator>().empty());
    venue.Destroy();
    StepFrames();
    RoleAudienceInitializer::WriteSpecialMessage("来てくれてありがとう！");
    EXPECT_TRUE(FindComponents<MessageTextureCreator>().empty());
}

}  // namespace
}  // namespace selvik
