#pragma once

#include <cstdint>
#include <memory>

#include "platform/room/wire.h"

namespace selvik {

class ReceivedVoice;

/// Hands each frame that arrives to the object that it is for. One for the whole process; any thread.
namespace VoiceRoutes {

/// Replaces what the object's frames went to before.
void Add(std::uint32_t objectId, const std::shared_ptr<ReceivedVoice>& voice);
/// Only while the object's frames still go to `voice`.
void Remove(std::uint32_t objectId, const ReceivedVoice& voice);
/// Frames for no object that is listed are dropped.
void Deliver(const wire::Sound& sound);

}  // namespace VoiceRoutes
}  // namespace selvik
