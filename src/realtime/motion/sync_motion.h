#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

class LipSyncReceiver;

/// On a performer avatar's root: which of its bones the motion packets carry, and in which order. Packets name no
/// bones, so sender and receiver build these lists by the same rule from the same avatar.
class SyncMotion : public ZrkBehaviour {
public:
    /// Builds the lists, once the avatar's spring and secondary bones have been switched off. The marks on spring
    /// bones count as they stand now, even those whose removal this frame has asked for.
    void Initialize();

    /// Each packed into one word.
    const BoneList& SyncRotations() const { return m_syncRotations; }
    /// At full precision.
    const BoneList& SyncUnpackRotations() const { return m_syncUnpackRotations; }
    const BoneList& SyncPositions() const { return m_syncPositions; }
    /// The one on this object, looked up at the first need.
    LipSyncReceiver* GetLipSyncReceiver();
    /// Changes with each `Initialize`, whose lists may differ from the last.
    std::uint64_t ListsVersion() const { return listsVersion; }

    /// A sender's; a receiver does not read them.
    float m_sendRate = 1.0f / 30;
    bool m_transmit = true;
    /// While off, packets are ignored.
    bool m_receivable = true;

private:
    BoneList m_syncRotations;
    BoneList m_syncUnpackRotations;
    BoneList m_syncPositions;
    Ref<LipSyncReceiver> lipSyncReceiver;
    std::uint64_t listsVersion = 0;

    SELVIK_FIELDS(SyncMotion, Component, m_sendRate, m_transmit, m_receivable)
};

}  // namespace selvik
