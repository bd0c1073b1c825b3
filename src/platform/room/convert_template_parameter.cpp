/*
 * Encodes an instantiate message and copies the bytes into a string, zeros included, so its length
 * counts and not a terminator; fields not named here keep their defaults.
 */
#include "platform/room/convert_template_parameter.h"

#include "platform/room/wire.h"

namespace selvik {

std::string ConvertTemplateParameter::ConvertToBinary(InstantiateType source, Vec3 position, Quat rotation,
                                                      std::vector<RoomValue> data) {
    const auto bytes = wire::Encode(
        wire::Instantiate{.type = source, .position = position, .rotation = rotation, .data = std::move(data)});
    return {bytes.begin(), bytes.end()};
}

}  // namespace selvik
