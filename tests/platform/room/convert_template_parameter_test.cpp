/*
 * Encodes a placement and decodes it again with the room's own wire format, to show that the bytes
 * form an ordinary Instantiate message.
 */
#include "platform/room/convert_template_parameter.h"

#include <gmock/gmock.h>

#include "platform/room/wire.h"

namespace selvik {
namespace {

TEST(ConvertTemplateParameter, IsAnInstantiateMessageOfThePlacementAlone) {
    const Quat turned = AngleAxis(90, UP);
    const std::string bytes = ConvertTemplateParameter::ConvertToBinary(InstantiateType::Assetbundle, Vec3(1, 2, -3),
                                                                        turned, {std::int32_t{7}, "seat"});
    // Must stop the test here, since front() of an empty string is undefined.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.front()), 14) << "the kind of an Instantiate";
    const auto message = wire::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const auto* placement = std::get_if<wire::Instantiate>(&message);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->type, InstantiateType::Assetbundle);
    EXPECT_EQ(placement->position, Vec3(1, 2, -3));
    EXPECT_EQ(placement->rotation, turned);
    // The values keep their exact types and their order: the 7 comes back as a signed 32-bit
    // integer.
    EXPECT_THAT(placement->data, testing::ElementsAre(RoomValue(std::int32_t{7}), RoomValue("seat")));
    // The service's to set.
    EXPECT_EQ(placement->objectId, 0u);
    // Owner, object id and model path must stay at their defaults in the converted bytes.
    EXPECT_EQ(placement->owner, 0u);
    EXPECT_EQ(placement->modelPath, "");
}

}  // namespace
}  // namespace selvik
