/*
 * Animates a crowd by transform jobs. `Initialize` places the seats and detaches the body and
 * penlight roots from them; each `Update` then schedules jobs that copy the seats' poses to those
 * roots and swing the pivots below. The jobs read buffers that belong to the group, so `Update`
 * and `Dispose` first wait for the running jobs before they touch shared state. `Dispose` must
 * also destroy the detached roots, which no longer go with the parent.
 */
#include "presentation/crowd/job_crowd.h"

#include <numbers>

#include "platform/render/screen.h"
#include "platform/render/view/camera.h"

namespace selvik {
namespace {

constexpr int MAX_SWING_FRAME_RATE = 48;

struct GetRootTransformJob {
    void operator()(int seat, Transform& transform) const {
        positions[seat] = transform.Position();
        rotations[seat] = transform.Rotation();
    }

    std::span<Vec3> positions;
    std::span<Quat> rotations;
};

struct SetRootTransformJob {
    void operator()(int seat, Transform& transform) const {
        transform.SetPosition(positions[seat]);
        transform.SetRotation(rotations[seat]);
    }

    std::span<const Vec3> positions;
    std::span<const Quat> rotations;
};

struct Swing {
    // Tests only whether the pivot lies in front of the camera's plane, not whether it is within
    // the picture.
    bool IsInView(const Transform& pivot) const { return dot(pivot.Position() - cameraPosition, cameraDirection) > 0; }
    float Share(int seat) const {
        // Runs from 0 to 1 and back in one unit of time: 0 at 0, 0.5 at 0.25, 1 at 0.5 and 0 again
        // at 1.
        return 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * (time + offsetTimes[seat]));
    }

    float time;
    std::span<const int> isSwings;
    std::span<const float> offsetTimes;
    const Vec3& cameraPosition;
    const Vec3& cameraDirection;
};

struct BodySwingJob {
    void operator()(int seat, Transform& pivot) const {
        // A body that does not swing, or is behind the camera, keeps its last position.
        if (swing.isSwings[seat] && swing.IsInView(pivot))
            pivot.SetLocalPosition(Lerp(posBegin, posEnd, swing.Share(seat)));
    }

    Swing swing;
    const Vec3& posBegin;
    const Vec3& posEnd;
};

struct PenlightSwingJob {
    void operator()(int seat, Transform& pivot) const {
        if (!swing.IsInView(pivot)) return;
        // A still penlight has its rotation reset but keeps its position.
        if (!swing.isSwings[seat]) return pivot.SetLocalRotation({});
        const float share = swing.Share(seat);
        pivot.SetLocalPosition(Lerp(posBegin, posEnd, share));
        pivot.SetLocalRotation(Lerp(rotBegin, rotEnd, share));
    }

    Swing swing;
    const Vec3& posBegin;
    const Vec3& posEnd;
    const Quat& rotBegin;
    const Quat& rotEnd;
};

const AudienceWithJobSystem& SeatOf(const Template* seatTemplate) {
    const auto* seat = seatTemplate ? seatTemplate->Root().GetComponentInChildren<AudienceWithJobSystem>() : nullptr;
    const auto canBeDetached = [](const Ref<SceneObject>& pivot) {
        // The pivot's parent is what gets detached. It needs a parent itself, or it would be the
        // top of the seat and the whole seat would come away.
        return pivot && pivot->Parent() && pivot->Parent()->Parent();
    };
    if (!seat || !canBeDetached(seat->bodyPivot) || !canBeDetached(seat->penlightPivot))
        throw AssetError("a crowd's seat needs an AudienceWithJobSystem whose pivots each have a parent of their own");
    return *seat;
}

}  // namespace

IAudienceModifier& AudienceWithJobSystem::GetModifier() {
    // Made at the first request and kept, so values set earlier are still in its block.
    return modifier ? *modifier : modifier.emplace(renderers, namePlate);
}

// `SeatOf` reads the member, as the parameter has been moved from by then. It throws for an
// unusable template, so a group that exists has pivots to detach.
AudienceGroupJobSystem::AudienceGroupJobSystem(std::shared_ptr<Template> seatTemplate, int maxCount,
                                               int requiredJobCount)
    : seatTemplate(std::move(seatTemplate)),
      model(SeatOf(this->seatTemplate.get())),
      penlightRotBegin(FromEuler(degrees(model.penlightRotBegin))),
      penlightRotEnd(FromEuler(degrees(model.penlightRotEnd))),
      maxCount(maxCount),
      audienceTransforms(requiredJobCount),
      bodyRootTransforms(requiredJobCount),
      bodyTransforms(requiredJobCount),
      penlightRootTransforms(requiredJobCount),
      penlightTransforms(requiredJobCount) {}

void AudienceGroupJobSystem::Initialize(SceneObject& parent, const AudiencePositionReference& positionReference) {
    // The smaller of the wanted count and the number of poses: 100 wanted with 80 poses gives 80.
    // A negative count gives none.
    const int count = std::clamp(maxCount, 0, positionReference.Owner().ChildCount());
    for (int i = 0; i < count; ++i) {
        const auto number = std::to_string(i);
        auto& seat = positionReference.PlaceSeat(*seatTemplate, i, parent);
        seat.SetName("AudienceJS" + number);
        const auto& audience = audiences.emplace_back(seat.GetComponentInChildren<AudienceWithJobSystem>());
        // The lists are filled in the same order, so that one index means the same seat in all of
        // them and in the buffers.
        audienceTransforms.Add(seat);
        Detach(*audience->bodyPivot, "AudienceBody" + number, bodyRootTransforms, bodyTransforms);
        Detach(*audience->penlightPivot, "AudiencePenlight" + number, penlightRootTransforms, penlightTransforms);
    }
    data = AudienceData(count);
    rootPositions.resize(count);
    rootRotations.resize(count);
}

void AudienceGroupJobSystem::Detach(SceneObject& pivot, std::string rootName, TransformList& roots,
                                    TransformList& pivots) {
    auto& root = *pivot.Parent();
    root.SetName(std::move(rootName));
    // From here on the root no longer follows the seat by itself; the root jobs carry the pose
    // over.
    root.SetParent(nullptr);
    // Remembered for `Dispose`, since destroying the seat does not reach it any more.
    detachedRoots.emplace_back(root);
    roots.Add(root);
    pivots.Add(pivot);
}

IAudienceModifier* AudienceGroupJobSystem::GetModifier(int index) {
    // A seat that has been destroyed counts as absent, like an index out of range.
    return index >= 0 && index < AudienceCount() && audiences[index] ? &audiences[index]->GetModifier() : nullptr;
}

void AudienceGroupJobSystem::Update(float time) {
    // Set even for an empty group, because the property is global.
    GlobalProperties().SetFloat(AudienceDefine::GametimeId, time);
    if (audiences.empty()) return;
    // Must come before the buffers change below, as jobs from the last update may still be reading
    // them.
    TransformList::CompleteJobs();
    // Jobs run in this order, so a pivot is tested against the camera where its root now is.
    ScheduleRootJobs();
    // Above the limit the swing runs on every second update: a target of 60 gives 30 swings' steps
    // a second, while 48 is not halved. The roots have been scheduled by now, so seats that move
    // are followed at the full rate.
    if (Screen::TargetFrameRate() > MAX_SWING_FRAME_RATE && std::exchange(updateFlag, !updateFlag)) return;
    ScheduleSwingJobs(time);
}

void AudienceGroupJobSystem::ScheduleRootJobs() {
    audienceTransforms.Schedule(GetRootTransformJob{rootPositions, rootRotations});
    bodyRootTransforms.Schedule(SetRootTransformJob{rootPositions, rootRotations});
    penlightRootTransforms.Schedule(SetRootTransformJob{rootPositions, rootRotations});
}

void AudienceGroupJobSystem::ScheduleSwingJobs(float time) {
    // Copied because `data` may be changed while the jobs run.
    isSwings = data.IsSwings;
    offsetTimes = data.OffsetTimes;
    // Should `data` hold too few entries, the rest become 0: no swing and no offset.
    isSwings.resize(audiences.size());
    offsetTimes.resize(audiences.size());
    // Without a main camera the last known position and direction stay in use.
    if (const auto* camera = Camera::Main()) {
        cameraPosition = camera->GetTransform().Position();
        cameraDirection = camera->GetTransform().Forward();
    }
    // Holds spans and references, so what it points to must be members that outlive this call, not
    // locals.
    const Swing swing{time, isSwings, offsetTimes, cameraPosition, cameraDirection};
    bodyTransforms.Schedule(BodySwingJob{swing, model.bodyPosBegin, model.bodyPosEnd});
    penlightTransforms.Schedule(
        PenlightSwingJob{swing, model.penlightPosBegin, model.penlightPosEnd, penlightRotBegin, penlightRotEnd});
}

void AudienceGroupJobSystem::Dispose() {
    // The jobs write to the transforms that are about to be destroyed.
    TransformList::CompleteJobs();
    // The exchange empties the list, so a second call finds no roots to destroy.
    for (const auto& root : std::exchange(detachedRoots, {}))
        if (root) root->Destroy();
    // With no audiences left, `Update` sets the global time and schedules nothing.
    audiences.clear();
}

}  // namespace selvik
