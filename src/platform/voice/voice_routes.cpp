/*
 * Hands each received sound to the voice registered under its object id. One table, guarded by its
 * mutex, serves all callers; it holds weak pointers, so being listed keeps no voice alive.
 */
#include "platform/voice/internal/voice_routes.h"

#include <map>
#include <mutex>

#include "platform/base/immortal.h"
#include "platform/voice/internal/received_voice.h"

namespace selvik {
namespace {

struct Routes {
    std::mutex mutex;
    std::map<std::uint32_t, std::weak_ptr<ReceivedVoice>> voices;
};

Routes& TheRoutes() { return Immortal<Routes>(); }

}  // namespace

void VoiceRoutes::Add(std::uint32_t objectId, const std::shared_ptr<ReceivedVoice>& voice) {
    Routes& routes = TheRoutes();
    const std::scoped_lock lock(routes.mutex);
    routes.voices.insert_or_assign(objectId, voice);
}

void VoiceRoutes::Remove(std::uint32_t objectId, const ReceivedVoice& voice) {
    Routes& routes = TheRoutes();
    const std::scoped_lock lock(routes.mutex);
    const auto found = routes.voices.find(objectId);
    if (found == routes.voices.end()) return;
    const auto listed = found->second.lock();
    // The id may have passed to a newer voice through Add, which must stay listed when the older
    // one is removed. An expired entry goes in either case.
    if (!listed || listed.get() == &voice) routes.voices.erase(found);
}

void VoiceRoutes::Deliver(const wire::Sound& sound) {
    Routes& routes = TheRoutes();
    const std::scoped_lock lock(routes.mutex);
    const auto found = routes.voices.find(sound.objectId);
    if (found == routes.voices.end()) return;
    // Put runs under the lock, so it must not call back into VoiceRoutes.
    if (const auto voice = found->second.lock()) voice->Put(sound);
}

}  // namespace selvik
