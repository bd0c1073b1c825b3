/*
 * Ties a room object's voice to the microphone, the room and the object's sound source. A
 * `VoiceLink` is made at the voice's first use and refreshed from its component callbacks, and it
 * takes one side: the owner's client captures and sends, the others receive and play. The capture
 * thread calls back through `Begin`, `Pre` and `Send`; it shares the hooks and targets with the
 * frame loop under a mutex, and the object's id and stream type as atomics. The capture must end
 * before the link or its voice goes, since the thread reaches both by bare pointer.
 */
#include "platform/voice/network_voice.h"

#include <cmath>
#include <mutex>

#include "platform/audio/microphone.h"
#include "platform/audio/sound_source.h"
#include "platform/room/internal/sound_route.h"
#include "platform/room/sync_time_manager.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/internal/received_voice.h"
#include "platform/voice/internal/voice_capture.h"
#include "platform/voice/internal/voice_routes.h"

namespace selvik {
namespace {

/// The voice whose frame the capture thread is handling, for the hooks' default.
thread_local const ZrkNetworkVoice* encodingVoice = nullptr;

void RouteEverySound() {
    static std::once_flag routed;
    std::call_once(routed, [] { SoundRoute::SetReceiver(VoiceRoutes::Deliver); });
}

}  // namespace

bool DraventVoice::OnBeginEncode(int /*channels*/, int /*samplingRate*/) {
    // While `Begin` runs, the voice of this object is at hand, so the capture thread need not
    // search the components.
    if (encodingVoice && &encodingVoice->Owner() == &Owner()) return encodingVoice->Transmit();
    const auto* voice = Owner().GetComponent<ZrkNetworkVoice>();
    return voice && voice->Transmit();
}

bool DraventVoice::OnPreEncode(std::span<const float> /*samples*/, int /*channels*/, int /*samplingRate*/) {
    return true;
}

/// What a network voice does on this client: records and sends when it is the owner's, receives and plays otherwise.
class VoiceLink {
public:
    explicit VoiceLink(ZrkNetworkVoice& voice)
        : voice(voice), pruning(Frame::On(Frame::Phase::Draw, [this] { PruneHooks(); })) {}
    /// Leaves the object's source alone, which may be gone already.
    ~VoiceLink() {
        // First, so that no draw callback finds a link half taken down; then the capture thread is
        // joined while what it uses still exists.
        pruning.Dispose();
        StopCapture();
        if (received) Unroute();
    }

    static VoiceLink& Of(ZrkNetworkVoice& voice) {
        if (!voice.link) voice.link = std::make_shared<VoiceLink>(voice);
        return *voice.link;
    }

    void SetTargets(const std::vector<ZrkNetworkPlayer>& players) {
        const std::scoped_lock lock(mutex);
        targets.clear();
        for (const ZrkNetworkPlayer& player : players) targets.push_back(player.Id);
    }

    /// On the frame loop: follows the object's identity, hooks and settings.
    void Refresh() {
        const ZrkIdentity* identity = voice.Identity();
        const std::uint32_t id = identity ? identity->CustomId() : 0;
        // Stored ahead of the stop, so that a frame which finishes encoding meanwhile finds 0 in
        // `Send` and is dropped.
        objectId = id;
        streamType = voice.StreamType();
        if (id == 0) return Stop();
        if (voice.IsMine()) {
            StopReceiving();
            RefreshHooks();
            // The microphone is open only while there is somewhere to send it: a phone shows the fan when it is on.
            if (!voice.CapturesMicrophone() || !voice.Transmit()) {
                StopCapture();
            } else if (!std::exchange(captureTried, true)) {
                // One attempt: a failed open is not repeated at the next refresh, until
                // `StopCapture` clears the mark.
                StartCapture();
            }
        } else {
            StopCapture();
            Receive(id);
        }
    }

    void Stop() {
        StopCapture();
        StopReceiving();
    }

private:
    void RefreshHooks() {
        std::vector<DraventVoice*> found;
        for (DraventVoice* hook : voice.Owner().GetComponents<DraventVoice>())
            if (hook->IsActiveAndEnabled() && !hook->IsBeingDestroyed()) found.push_back(hook);
        const std::scoped_lock lock(mutex);
        hooks = std::move(found);
    }

    /// Hooks that go at the end of this frame are dropped before they do, for the capture thread runs on.
    void PruneHooks() {
        // `Begin` and `Pre` hold this lock while they call hooks, so no call into a hook is under
        // way when it is dropped.
        const std::scoped_lock lock(mutex);
        std::erase_if(hooks, [](const DraventVoice* hook) { return hook->IsBeingDestroyed(); });
    }

    void StartCapture() {
        auto microphone = Microphone::Open("", ZrkNetworkVoice::SAMPLING_RATE);
        if (!microphone) return;
        VoiceCapture::Hooks calls{[this] { return Begin(); },
                                  [this](std::span<const float> samples) { return Pre(samples); }};
        capture = std::make_unique<CaptureThread>(std::make_unique<VoiceCapture>(
            std::move(microphone), std::move(calls), SoundRoute::SharedClockNow,
            [this](std::uint32_t sequence, double time, std::vector<std::uint8_t> packet) {
                Send(sequence, time, std::move(packet));
            }));
    }

    void StopCapture() {
        // Waits for the capture thread to finish. Never call it with `mutex` held: the thread may
        // be waiting for that lock in `Begin`, and neither would go on.
        capture.reset();
        captureTried = false;
    }

    void Receive(std::uint32_t id) {
        SoundSource& source = voice.Owner().GetOrAddComponent<SoundSource>();
        if (!received) {
            // The kind is fixed when it is made: a jitter buffer for a voice, the play clock for
            // music. That clock runs `PLAY_DELAY` behind the shared one, and 0 tells the reader
            // that there is no time yet.
            received =
                voice.CapturesMicrophone() ? std::make_shared<ReceivedVoice>() : std::make_shared<ReceivedVoice>([] {
                    const double now = SoundRoute::SharedClockNow();
                    return now > 0 ? now - SyncTimeManager::PLAY_DELAY : 0;
                });
            clip = SoundClip::Streamed(received);
            source.playOnEnable = true;
            source.SetClip(clip);
            source.Play();
        }
        // The id can change under a running stream, so the old route goes before the new one is
        // added; the stream itself plays on.
        if (routedId != id) {
            Unroute();
            RouteEverySound();
            VoiceRoutes::Add(id, received);
            routedId = id;
        }
        if (const auto* player = voice.Owner().GetComponent<DraventStreamingPlayer>())
            received->SetGain(player->CurrentGain());
        source.spatial = voice.Is3D();
    }

    void Unroute() {
        if (routedId != 0) VoiceRoutes::Remove(routedId, *received);
        routedId = 0;
    }

    void StopReceiving() {
        if (!received) return;
        Unroute();
        // A source that was given another clip in the meantime keeps it.
        if (SoundSource* source = voice.Owner().GetComponent<SoundSource>(); source && source->Clip() == clip)
            source->SetClip(nullptr);
        clip.reset();
        received.reset();
    }

    // On the capture thread.

    bool Begin() {
        // Held through the hooks' calls, so that none is dropped in the middle of one. A hook must
        // therefore not set this voice's multicast targets, which takes the same lock.
        const std::scoped_lock lock(mutex);
        encodingVoice = &voice;
        bool sending = hooks.empty() ? voice.Transmit() : true;
        // The call stands left of `&&`, so a hook sees the frame even after another refused it:
        // the answers false and true give false, with both asked.
        for (DraventVoice* hook : hooks) sending = hook->OnBeginEncode(1, ZrkNetworkVoice::SAMPLING_RATE) && sending;
        encodingVoice = nullptr;
        return sending;
    }

    bool Pre(std::span<const float> samples) {
        const std::scoped_lock lock(mutex);
        bool keep = true;
        for (DraventVoice* hook : hooks) keep = hook->OnPreEncode(samples, 1, ZrkNetworkVoice::SAMPLING_RATE) && keep;
        return keep;
    }

    void Send(std::uint32_t sequence, double time, std::vector<std::uint8_t> packet) {
        // The time goes out in whole milliseconds: 12.3456 s becomes 12346, and a time below zero
        // becomes 0.
        wire::Sound sound{.objectId = objectId,
                          .sequence = sequence,
                          .time = static_cast<std::uint64_t>(std::llround(std::max(time, 0.0) * 1000)),
                          .packet = std::move(packet)};
        if (sound.objectId == 0) return;
        if (streamType == VoiceStreamType::MULTICAST) {
            const std::scoped_lock lock(mutex);
            // No players would be everyone: a multicast without targets reaches no one.
            if (targets.empty()) return;
            sound.players = targets;
        }
        // Outside the lock, so that a slow send does not hold up the frame loop.
        SoundRoute::Send(std::move(sound));
    }

    ZrkNetworkVoice& voice;
    Subscription pruning;
    std::mutex mutex;
    std::vector<DraventVoice*> hooks;
    std::vector<std::uint32_t> targets;
    std::atomic<std::uint32_t> objectId = 0;
    std::atomic<VoiceStreamType> streamType = VoiceStreamType::BROADCAST;
    std::unique_ptr<CaptureThread> capture;
    /// Once for each time that it is enabled and transmits: a microphone that cannot be opened has said why.
    bool captureTried = false;
    std::shared_ptr<ReceivedVoice> received;
    std::shared_ptr<SoundClip> clip;
    std::uint32_t routedId = 0;
};

void ZrkNetworkVoice::SetMulticastTarget(const std::vector<ZrkNetworkPlayer>& players) {
    VoiceLink::Of(*this).SetTargets(players);
}

void ZrkNetworkVoice::Set3D(bool value) {
    playback3D = value;
    if (auto* source = Owner().GetComponent<SoundSource>(); source && link) source->spatial = value;
}

// The capture thread reads this voice, so it is ended before the members go.
ZrkNetworkVoice::~ZrkNetworkVoice() { link.reset(); }

void ZrkNetworkVoice::OnEnable() { VoiceLink::Of(*this).Refresh(); }

void ZrkNetworkVoice::OnDisable() {
    // The link stays, and with it the multicast targets, for the next time the voice is enabled.
    if (link) link->Stop();
}

void ZrkNetworkVoice::OnInstantiate() {
    if (IsActiveAndEnabled()) VoiceLink::Of(*this).Refresh();
}

// Polls instead of listening: a new owner, id or transmit setting takes effect here.
void ZrkNetworkVoice::OnLateUpdate() { VoiceLink::Of(*this).Refresh(); }

}  // namespace selvik
