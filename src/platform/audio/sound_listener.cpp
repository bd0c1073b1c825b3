/*
 * Lists the enabled listeners in the order of enabling, so that disabling the newest gives hearing
 * back to the one before it.
 */
#include "platform/audio/sound_listener.h"

#include "platform/base/immortal.h"

namespace selvik {
namespace {

auto& Enabled() { return Immortal<std::vector<SoundListener*>>(); }

}  // namespace

SoundListener* SoundListener::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void SoundListener::OnEnable() { Enabled().push_back(this); }

void SoundListener::OnDisable() { std::erase(Enabled(), this); }

}  // namespace selvik
