#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include "platform/room/zrk_behaviour.h"

namespace selvik {

class VoiceLink;

/// Who hears what a voice object sends.
enum class VoiceStreamType : std::int32_t {
    /// Everyone else in the room.
    BROADCAST = 0,
    /// Only the players of `ZrkNetworkVoice::SetMulticastTarget`.
    MULTICAST = 1,
};
SELVIK_ENUM(VoiceStreamType, BROADCAST, MULTICAST)

/// The voice library's capture side of a voice or music object: the two hooks before each 10 ms frame is encoded.
/// Both run on the capture thread, so what they share with the main thread must be atomic.
class DraventVoice : public Component {
public:
    /// Whether this frame is encoded and sent. By default, whether the network voice on its object transmits.
    virtual bool OnBeginEncode(int channels, int samplingRate);
    /// Sees the frame before it is encoded, whether or not it will be sent. False drops it.
    virtual bool OnPreEncode(std::span<const float> samples, int channels, int samplingRate);
};

/// The same two hooks for a music stream.
class DraventMusic : public DraventVoice {};

/// Plays what a voice or music object receives, through the `SoundSource` of its object.
class DraventStreamingPlayer : public Component {
public:
    /// Decibels added to what is received.
    float CurrentGain() const { return gainDecibels.load(); }
    void SetCurrentGain(float decibels) { gainDecibels = decibels; }

private:
    std::atomic<float> gainDecibels = 0;
};

/// A room object's voice. On the owner's client, while it transmits, it records the microphone, lets its
/// `DraventVoice` hooks see each frame, and sends Opus to the room; the microphone is closed while it does not. On the
/// others it buffers what arrives against jitter, conceals a lost packet, and plays it through the object's
/// `SoundSource`, from the object's place when 3D.
class ZrkNetworkVoice : public ZrkBehaviour {
public:
    static constexpr int SAMPLING_RATE = 48000;
    static constexpr double FRAME_SECONDS = 0.01;

    VoiceStreamType StreamType() const { return streamType; }
    void SetStreamType(VoiceStreamType value) { streamType = value; }
    /// Replaces the players that a multicast reaches.
    void SetMulticastTarget(const std::vector<ZrkNetworkPlayer>& players);

    bool Transmit() const { return transmit.load(); }
    void SetTransmit(bool value) { transmit = value; }
    bool Is3D() const { return playback3D; }
    void Set3D(bool value);

    ~ZrkNetworkVoice() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInstantiate() override;
    void OnLateUpdate() override;

    /// Whether the sound comes from the microphone here; a music object's comes from elsewhere.
    virtual bool CapturesMicrophone() const { return true; }

private:
    friend class VoiceLink;

    VoiceStreamType streamType = VoiceStreamType::BROADCAST;
    std::atomic<bool> transmit = false;
    bool playback3D = false;
    std::shared_ptr<VoiceLink> link;

    SELVIK_FIELDS(ZrkNetworkVoice, Component, streamType, playback3D)
};

/// A room object's music stream: received and played like a voice, on the shared play clock, so that it stays in step
/// with the relayed motion. It never records.
class ZrkNetworkMusic : public ZrkNetworkVoice {
protected:
    bool CapturesMicrophone() const override { return false; }
};

}  // namespace selvik
