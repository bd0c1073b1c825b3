#pragma once

#include <string>
#include <vector>

#include "platform/room/room_types.h"

namespace selvik {

/// The placement of a room object that a client asks the service to make: the bytes that the instantiate request
/// carries as its `param`, which the room server reads as an `Instantiate` message. The service sets the object's id,
/// owner and template path, so they stay empty here.
namespace ConvertTemplateParameter {

std::string ConvertToBinary(InstantiateType source, Vec3 position, Quat rotation, std::vector<RoomValue> data = {});

}  // namespace ConvertTemplateParameter
}  // namespace selvik
