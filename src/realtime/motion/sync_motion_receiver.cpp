/*
 * Turns motion packets into poses. `Receive` checks and decodes a packet into a recycled sample
 * and inserts it into a buffer sorted by time. In each frame `Step` chooses a front and a back
 * sample, `Apply` blends them, and samples behind the allowed lag are released for reuse. The
 * front and back are raw pointers into samples that the buffer owns, so whatever removes or
 * recycles a sample must first clear or spare them. `SyncMotion` must have built its lists before
 * packets are decoded, since they give the samples their sizes.
 */
#include "realtime/motion/sync_motion_receiver.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/math/rotation_arrays.h"
#include "platform/room/sync_time_manager.h"
#include "presentation/avatar/pose/sub_bone_controller.h"
#include "realtime/motion/lip_sync_receiver.h"

namespace selvik {

void SyncMotionReceiver::Initialize(bool onlyLipSync) {
    m_owner = Owner().GetComponent<SyncMotion>();
    this->onlyLipSync = onlyLipSync;
    // Tells `Apply` how many rotations at the end of the list are not to be interpolated.
    if (auto* controller = Owner().GetComponent<SubBoneController>()) subBonesNumber = controller->SubBones().size();
    m_motionBuffer.reserve(MAX_BUFFERED_SAMPLES);
    // Far above the stage, out of sight, until the first pose comes.
    if (m_owner && !m_owner->SyncPositions().empty())
        if (auto* hips = m_owner->SyncPositions().front().Get()) hips->transform.SetLocalPosition({0, 1000, 0});
}

void SyncMotionReceiver::SyncMotionData(const std::vector<std::uint8_t>& data) {
    const auto* identity = Identity();
    // Without an identity there is no send time, and the packet is stamped 0.
    Receive(data, identity ? identity->GetReceiveOption(ReceiveOption::TIME) : 0);
}

void SyncMotionReceiver::Receive(std::span<const std::uint8_t> data, std::uint64_t hostTimeMs) {
    if (!m_owner || !m_owner->m_receivable) return;
    // Checked first, so that a short packet, or one whose numbers cannot be played, costs no sample and leaves the
    // stream as it was.
    if (!SyncMotionSerializer::CanPlay(data, m_owner->SyncPositions().size(), m_owner->SyncRotations().size(),
                                       m_owner->SyncUnpackRotations().size()))
        return;
    // Takes the sample out of the buffer, so its time can be changed below without breaking the
    // buffer's order.
    auto sample = GetUnUseMotiondata();
    std::int32_t counter = INVALID_SYNC_COUNTER;
    // Interpolation is between unit rotations.
    motionSerializer.SyncMotionDeserializeNormalized(data, counter, sample->Positions, sample->Rotations,
                                                     sample->UnpackRotations, sample->LipData);
    // Milliseconds to seconds: 2500 becomes 2.5.
    sample->HostCurrent = static_cast<double>(hostTimeMs) * 0.001;
    // A new counter starts a new stream, and blending across the two would mix unrelated poses.
    // The old samples are only marked as released and stay for reuse. The new sample is not in the
    // buffer yet, so the loop does not touch it.
    if (counter != m_syncCounter) {
        for (auto& buffered : m_motionBuffer) buffered->Valid = false;
        m_front = m_back = nullptr;
        m_syncCounter = counter;
    }
    AddMotionData(std::move(sample));
}

std::unique_ptr<SyncMotionReceiver::MotionData> SyncMotionReceiver::GetUnUseMotiondata() {
    // Released samples are preferred. Failing that, the first entry is the oldest because the
    // buffer is sorted by time.
    auto free = std::ranges::find_if(m_motionBuffer, [](const auto& data) { return !data->Valid; });
    // A clock that stands still releases nothing; the oldest goes rather than the buffer growing for ever.
    if (free == m_motionBuffer.end() && m_motionBuffer.size() >= MAX_BUFFERED_SAMPLES) free = m_motionBuffer.begin();
    if (free != m_motionBuffer.end()) {
        // The move leaves an empty pointer in the buffer. It must be erased at once, since other
        // code dereferences the entries without a test.
        auto data = std::move(*free);
        m_motionBuffer.erase(free);
        // Playing a sample while it is being overwritten would show a pose of another time.
        if (m_front == data.get()) m_front = nullptr;
        if (m_back == data.get()) m_back = nullptr;
        Shape(*data);
        return data;
    }
    auto data = std::make_unique<MotionData>();
    Shape(*data);
    return data;
}

void SyncMotionReceiver::Shape(MotionData& data) const {
    data.Positions.resize(m_owner->SyncPositions().size());
    data.Rotations.resize(m_owner->SyncRotations().size());
    data.UnpackRotations.resize(m_owner->SyncUnpackRotations().size());
}

void SyncMotionReceiver::AddMotionData(std::unique_ptr<MotionData> data) {
    data->Valid = true;
    // After the last one that is not later, so that one of the same time goes after it.
    auto after = m_motionBuffer.end();
    while (after != m_motionBuffer.begin() && (*std::prev(after))->HostCurrent > data->HostCurrent) --after;
    // With 1.0, 1.1 and 1.2 buffered, another 1.1 goes in just before 1.2. The search runs from
    // the newest end, so a packet that comes in order is placed at the first comparison. Insertion
    // moves only the owning pointers, so front and back stay valid.
    m_motionBuffer.insert(after, std::move(data));
}

std::ptrdiff_t SyncMotionReceiver::IndexOf(const MotionData* data) const {
    const auto found = std::ranges::find(m_motionBuffer, data, &std::unique_ptr<MotionData>::get);
    return found == m_motionBuffer.end() ? -1 : found - m_motionBuffer.begin();
}

void SyncMotionReceiver::OnUpdate() {
    Step({SyncTimeManager::IsEnableSyncReceiver(), SyncTimeManager::IsSync(), SyncTimeManager::GetSyncPlayTime(true),
          SyncTimeManager::GetAllowLag(), static_cast<float>(Clock::RealTime())});
}

void SyncMotionReceiver::Step(const ClockReading& clock) {
    // Until the first packet sets a counter, the path without the clock is taken, where an empty
    // buffer poses nothing. If the shared clock is wanted but not yet known, neither path runs and
    // the avatar keeps its pose.
    if (!clock.isEnableSyncReceiver || m_syncCounter == INVALID_SYNC_COUNTER) {
        UpdateNoSyncMotionReference();
        SetNoSyncMotionData(clock.realTime);
    } else if (clock.isSync) {
        UpdateMotionReference(clock.playTime);
        SetSyncMotionData(clock.playTime);
    }
    // Runs after posing, so that the pair chosen in this frame is the one spared. Released samples
    // keep their place in the buffer until they are reused.
    for (auto& data : m_motionBuffer)
        if (data->HostCurrent < clock.allowLag && data.get() != m_front && data.get() != m_back) data->Valid = false;
}

void SyncMotionReceiver::UpdateMotionReference(double playTime) {
    // The search resumes after the current front, so the front never steps back when play time
    // does. With no front, or one no longer buffered (-1 + 1), it starts at 0.
    auto i = static_cast<std::size_t>(m_front ? IndexOf(m_front) + 1 : 0);
    // With samples at 1.00, 1.04 and 1.08 and a play time of 1.06, the front becomes 1.04 and the
    // back 1.08. Before the first sample's time there is no front, and nothing is posed.
    for (; i < m_motionBuffer.size() && m_motionBuffer[i]->HostCurrent < playTime; ++i)
        m_front = m_motionBuffer[i].get();
    if (i < m_motionBuffer.size() && m_front) m_back = m_motionBuffer[i].get();
}

void SyncMotionReceiver::SetSyncMotionData(double playTime) {
    if (!m_front || !m_back || !m_front->Valid || !m_back->Valid) return;
    // 1.06 between 1.04 and 1.08 gives 0.5. Once play time has passed the newest sample, that
    // sample can be both front and back; the 1 then avoids a division by zero and holds its pose.
    const float f =
        m_front->HostCurrent == m_back->HostCurrent
            ? 1.0f
            : static_cast<float>((playTime - m_front->HostCurrent) / (m_back->HostCurrent - m_front->HostCurrent));
    Apply(*m_front, *m_back, f, *m_front);
}

void SyncMotionReceiver::UpdateNoSyncMotionReference() {
    // The pair shifts only when another sample becomes the latest by time; a late packet sorted
    // further forward does not count. The first packet fills only the back, so posing starts with
    // the second.
    if (m_motionBuffer.empty() || m_motionBuffer.back().get() == m_back) return;
    m_front = m_back;
    m_back = m_motionBuffer.back().get();
}

void SyncMotionReceiver::SetNoSyncMotionData(float now) {
    if (m_motionBuffer.empty() || !m_front || !m_back) return;
    Apply(*m_front, *m_back, getNoSyncMotionLerp(now), *m_motionBuffer.back());
}

// The frame in which the front changes gives 0, which shows the front itself. With samples 0.04 s
// apart and frames 0.02 s apart, the following frames each give 0.5. Both remembered values must
// be updated on each call, as the next one measures from them.
float SyncMotionReceiver::getNoSyncMotionLerp(float now) {
    float f = 0;
    // Measured from the previous frame, not from the change of front, so f stays one frame over the interval.
    if (m_front->HostCurrent == prevApplyFrontHostCurrent) {
        const auto interval = static_cast<float>(m_back->HostCurrent - m_front->HostCurrent);
        f = interval > 0 ? (now - prevApplyTime) / interval : 1.0f;
    }
    prevApplyTime = now;
    prevApplyFrontHostCurrent = m_front->HostCurrent;
    return f;
}

namespace {

/// Whether a section of the pair can be played on these bones. All samples share the lists' lengths unless the lists
/// were built again since.
template <class T>
bool Fits(const BoneList& bones, const std::vector<T>& shape, const std::vector<T>& front, const std::vector<T>& back) {
    return bones.size() == shape.size() && front.size() == shape.size() && back.size() == shape.size();
}

}  // namespace

void SyncMotionReceiver::Apply(const MotionData& front, const MotionData& back, float f, const MotionData& shape) {
    // The mouth comes before the early return below, because a role that plays only lip sync still
    // needs it. The cast drops the fraction: halfway from 10 to 13 is 11.5, sent on as 11.
    if (auto* lips = m_owner ? m_owner->GetLipSyncReceiver() : nullptr) {
        std::array<std::uint8_t, 5> weights{};
        for (std::size_t i = 0; i < weights.size(); ++i)
            weights[i] = static_cast<std::uint8_t>(Lerp<float>(front.LipData[i], back.LipData[i], f));
        lips->ApplyLipData(weights[0], weights[1], weights[2], weights[3], weights[4]);
    }
    if (onlyLipSync || !m_owner) return;
    // Must come before any section is blended: it sizes the scratch arrays and finds the bones'
    // places.
    PrepareBranch();

    const auto& positions = m_owner->SyncPositions();
    // Each section is tested on its own, so one whose length no longer matches its list is skipped
    // while the others still play.
    if (Fits(positions, shape.Positions, front.Positions, back.Positions)) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            posedPositions[i] = Slerp(front.Positions[i], back.Positions[i], f);
        Pose<Vec3>(positions, positionPlaces, posedPositions);
    }

    const auto& rotations = m_owner->SyncRotations();
    if (Fits(rotations, shape.Rotations, front.Rotations, back.Rotations)) {
        // The secondary bones come last; they take the front's rotation as it is.
        const auto interpolated = rotations.size() - std::min(subBonesNumber, rotations.size());
        const std::span posed(posedRotations.data(), rotations.size());
        SlerpEach(std::span(front.Rotations).first(interpolated), std::span(back.Rotations).first(interpolated), f,
                  posed.first(interpolated));
        std::copy(front.Rotations.begin() + static_cast<std::ptrdiff_t>(interpolated), front.Rotations.end(),
                  posed.begin() + static_cast<std::ptrdiff_t>(interpolated));
        Pose<Quat>(rotations, rotationPlaces, posed);
    }

    const auto& unpacked = m_owner->SyncUnpackRotations();
    if (Fits(unpacked, shape.UnpackRotations, front.UnpackRotations, back.UnpackRotations)) {
        // The same scratch array as for the packed rotations, which is why those are handed to
        // `Pose` before this section overwrites it.
        const std::span posed(posedRotations.data(), unpacked.size());
        SlerpEach(front.UnpackRotations, back.UnpackRotations, f, posed);
        Pose<Quat>(unpacked, unpackPlaces, posed);
    }
    // Comes after all three sections, so that one update covers the whole pose.
    branch->Update();
}

void SyncMotionReceiver::PrepareBranch() {
    if (!branch) branch.emplace(Owner().transform);
    // `Refresh` stands first so that it runs on each pose, even when the lists are unchanged.
    if (!branch->Refresh() && branchLists == m_owner->ListsVersion()) return;
    branchLists = m_owner->ListsVersion();
    const auto find = [&](const BoneList& bones, std::vector<int>& places) {
        places.clear();
        // A missing bone still takes an entry, so that index i means the same bone in the list,
        // the places and the values.
        for (const auto& bone : bones) places.push_back(bone ? branch->PlaceOf(bone->transform) : -1);
    };
    find(m_owner->SyncPositions(), positionPlaces);
    find(m_owner->SyncRotations(), rotationPlaces);
    find(m_owner->SyncUnpackRotations(), unpackPlaces);
    posedPositions.resize(m_owner->SyncPositions().size());
    // Sized for the longer of the two rotation lists, which take turns in it.
    posedRotations.resize(std::max(m_owner->SyncRotations().size(), m_owner->SyncUnpackRotations().size()));
}

// The three arguments run in parallel. Bones with a place go through the branch together, and the
// loop below sets those marked -1 one by one, passing over references that are empty.
template <class T>
void SyncMotionReceiver::Pose(const BoneList& bones, std::span<const int> places, std::span<const T> values) {
    if constexpr (std::is_same_v<T, Vec3>) {
        branch->SetLocalPositions(places, values);
    } else {
        branch->SetLocalRotations(places, values);
    }
    // A bone that lies outside the avatar, or is gone.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] >= 0) continue;
        if (auto* bone = bones[i].Get()) {
            if constexpr (std::is_same_v<T, Vec3>) {
                bone->transform.SetLocalPosition(values[i]);
            } else {
                bone->transform.SetLocalRotation(values[i]);
            }
        }
    }
}

}  // namespace selvik
