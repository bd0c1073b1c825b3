#pragma once

#include "platform/tasks/transform_jobs.h"
#include "presentation/crowd/audience_modifier.h"

namespace selvik {

/// A seat of the job crowd. Each pivot has a parent of its own, which is taken off the seat and given the seat's pose.
class AudienceWithJobSystem : public Component {
public:
    IAudienceModifier& GetModifier();

    std::vector<Ref<Renderer>> renderers;
    Ref<WorldText> namePlate;
    Ref<SceneObject> bodyPivot;
    Ref<SceneObject> penlightPivot;
    Vec3 bodyPosBegin{0};
    Vec3 bodyPosEnd{0};
    Vec3 penlightPosBegin{0};
    Vec3 penlightPosEnd{0};
    // Euler angles in radians.
    Vec3 penlightRotBegin{0};
    Vec3 penlightRotEnd{0};

private:
    std::optional<AudienceModifierJobSystem> modifier;

    SELVIK_FIELDS(AudienceWithJobSystem, Component, renderers, namePlate, bodyPivot, penlightPivot, bodyPosBegin,
                  bodyPosEnd, penlightPosBegin, penlightPosEnd, penlightRotBegin, penlightRotEnd)
};

/// The crowd whose bodies and penlights are moved by parallel jobs.
class AudienceGroupJobSystem final : public IAudienceGroup {
public:
    /// Throws `AssetError` unless the template has an `AudienceWithJobSystem` with both pivots.
    AudienceGroupJobSystem(std::shared_ptr<Template> seatTemplate, int maxCount, int requiredJobCount);

    AudienceData& Data() override { return data; }
    int AudienceCount() const override { return static_cast<int>(audiences.size()); }
    void Initialize(SceneObject& parent, const AudiencePositionReference& positionReference) override;
    IAudienceModifier* GetModifier(int index) override;
    void Update(float time) override;
    void Dispose() override;

private:
    void Detach(SceneObject& pivot, std::string rootName, TransformList& roots, TransformList& pivots);
    void ScheduleRootJobs();
    void ScheduleSwingJobs(float time);

    std::shared_ptr<Template> seatTemplate;
    /// The template's own, for the ranges of the swing.
    const AudienceWithJobSystem& model;
    Quat penlightRotBegin;
    Quat penlightRotEnd;
    int maxCount;
    AudienceData data;
    std::vector<Ref<AudienceWithJobSystem>> audiences;
    std::vector<Ref<SceneObject>> detachedRoots;
    bool updateFlag = false;

    // What the jobs work on.
    std::vector<Vec3> rootPositions;
    std::vector<Quat> rootRotations;
    std::vector<int> isSwings;
    std::vector<float> offsetTimes;
    Vec3 cameraPosition{0};
    Vec3 cameraDirection{0};
    TransformList audienceTransforms;
    TransformList bodyRootTransforms;
    TransformList bodyTransforms;
    TransformList penlightRootTransforms;
    TransformList penlightTransforms;
};

}  // namespace selvik
