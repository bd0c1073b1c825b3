#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "realtime/motion/motion_serializer.h"
#include "realtime/motion/sync_motion.h"

namespace selvik {

/// On a performer avatar's root: buffers the motion packets by the sender's time and, in each frame, poses the avatar
/// between the two that surround the room's play time. A role that does not play on the shared clock shows the newest
/// packets as they come instead.
class SyncMotionReceiver : public ZrkBehaviour {
public:
    static constexpr std::int32_t INVALID_SYNC_COUNTER = -1;
    /// At thirty packets a second, four seconds: far more than the clock's allowed lag keeps. A clock that stands
    /// still releases nothing, so past this the oldest sample is overwritten.
    static constexpr std::size_t MAX_BUFFERED_SAMPLES = 120;

    /// One buffered packet, recycled once released.
    struct MotionData {
        /// False once released.
        bool Valid = false;
        /// Seconds on the shared clock.
        double HostCurrent = 0;
        std::vector<Vec3> Positions;
        std::vector<Quat> Rotations;
        std::vector<Quat> UnpackRotations;
        /// A, I, U, E, O.
        std::array<std::uint8_t, 5> LipData{};
    };

    /// What a frame reads of the clocks.
    struct ClockReading {
        /// Whether this client plays motion on the shared clock.
        bool isEnableSyncReceiver = false;
        /// Whether the shared clock is known.
        bool isSync = false;
        /// Seconds on the shared clock.
        double playTime = 0;
        /// Samples older than this may be released.
        double allowLag = 0;
        /// Seconds since start-up.
        float realTime = 0;
    };

    /// After `SyncMotion::Initialize`. Lifts the first position bone to (0, 1000, 0) until motion moves it.
    void Initialize(bool onlyLipSync);

    /// "SyncMotionData": one packet, stamped with the time at which the sender made the call.
    void SyncMotionData(const std::vector<std::uint8_t>& data);
    /// A packet made `hostTimeMs` milliseconds into the shared clock. One shorter than the bone lists need is dropped
    /// and changes nothing.
    void Receive(std::span<const std::uint8_t> data, std::uint64_t hostTimeMs);
    /// One frame's work at the given reading of the clocks.
    void Step(const ClockReading& clock);

    /// Oldest first, released ones among them.
    std::span<const std::unique_ptr<MotionData>> Buffer() const { return m_motionBuffer; }
    std::int32_t SyncCounter() const { return m_syncCounter; }

private:
    void OnUpdate() override;

    std::unique_ptr<MotionData> GetUnUseMotiondata();
    void AddMotionData(std::unique_ptr<MotionData> data);
    std::ptrdiff_t IndexOf(const MotionData* data) const;

    void UpdateMotionReference(double playTime);
    void SetSyncMotionData(double playTime);
    void UpdateNoSyncMotionReference();
    void SetNoSyncMotionData(float now);
    float getNoSyncMotionLerp(float now);
    /// The pair at `f`, for the sections whose lengths in `shape` match the bone lists.
    void Apply(const MotionData& front, const MotionData& back, float f, const MotionData& shape);
    /// Sized to the owner's lists as they are now, which may have been built again since it was last used.
    void Shape(MotionData& data) const;
    /// Finds the bones of the lists in the avatar's branch again when either has changed.
    void PrepareBranch();
    template <class T>
    void Pose(const BoneList& bones, std::span<const int> places, std::span<const T> values);

    /// The avatar's transforms, posed in one pass, and the place in it of each bone of the three lists, or -1 for one
    /// outside the avatar, which is posed on its own.
    std::optional<TransformBranch> branch;
    std::uint64_t branchLists = 0;
    std::vector<int> positionPlaces, rotationPlaces, unpackPlaces;
    /// The pose being made, before it goes to the bones.
    std::vector<Vec3> posedPositions;
    std::vector<Quat> posedRotations;

    Ref<SyncMotion> m_owner;
    std::vector<std::unique_ptr<MotionData>> m_motionBuffer;
    MotionData* m_front = nullptr;
    MotionData* m_back = nullptr;
    std::int32_t m_syncCounter = INVALID_SYNC_COUNTER;
    std::size_t subBonesNumber = 0;
    bool onlyLipSync = false;
    SyncMotionSerializer motionSerializer;
    float prevApplyTime = 0;
    double prevApplyFrontHostCurrent = 0;
};

}  // namespace selvik
