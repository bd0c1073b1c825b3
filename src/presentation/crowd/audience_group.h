#pragma once

#include "platform/render/materials/property_block.h"
#include "platform/scene/template.h"

namespace selvik {

/// One entry for each seat in all three. The crowd's manager owns the contents and may change them at any time.
struct AudienceData {
    explicit AudienceData(int count = 0) : ColorIndexes(count), OffsetTimes(count), IsSwings(count) {}

    /// Into `PenlightColorSetting::colorTable`.
    std::vector<int> ColorIndexes;
    std::vector<float> OffsetTimes;
    std::vector<int> IsSwings;
};

namespace AudienceDefine {

constexpr char MAIN_COLOR[] = "_MainColor";
constexpr char SUB_TEX[] = "_SubTex";
constexpr char EMISSION_COLOR[] = "_EmissionColor";
constexpr char SHADER_LOOP[] = "_Loop";
constexpr char SHADER_OFFSET[] = "_OffsetTime";
constexpr char SHADER_GAME_TIME[] = "_AudienceGameTime";

inline const PropertyId MainColorId = PropertyIdOf(MAIN_COLOR);
inline const PropertyId SubTexId = PropertyIdOf(SUB_TEX);
inline const PropertyId EmissionId = PropertyIdOf(EMISSION_COLOR);
inline const PropertyId LoopId = PropertyIdOf(SHADER_LOOP);
inline const PropertyId OffsetId = PropertyIdOf(SHADER_OFFSET);
inline const PropertyId GametimeId = PropertyIdOf(SHADER_GAME_TIME);

}  // namespace AudienceDefine

/// Its children are the poses of the seats, in order.
class AudiencePositionReference : public Component {
public:
    /// A copy of `seat` at the pose of that child, turned a little at random.
    SceneObject& PlaceSeat(const Template& seat, int index, SceneObject& parent) const;
};

/// How one seat looks. The name changes at once, and the rest at `Apply`.
class IAudienceModifier {
public:
    virtual ~IAudienceModifier() = default;

    virtual void SetName(std::string text) = 0;
    /// Without a texture the earlier icon stays.
    virtual void SetIcon(std::shared_ptr<Texture> texture) = 0;
    virtual void SetMainColor(Color color) = 0;
    /// The penlight's emission.
    virtual void SetSubColor(Color color) = 0;
    virtual void SetSwing(bool swings) = 0;
    virtual void SetOffsetTime(float seconds) = 0;
    virtual void Apply() = 0;
};

/// A crowd of either kind.
class IAudienceGroup {
public:
    virtual ~IAudienceGroup() = default;

    virtual AudienceData& Data() = 0;
    virtual int AudienceCount() const = 0;
    /// Once. There are no more seats than poses.
    virtual void Initialize(SceneObject& parent, const AudiencePositionReference& positionReference) = 0;
    /// None for a seat that is not there.
    virtual IAudienceModifier* GetModifier(int index) = 0;
    /// One swing, there and back, takes one unit of `time`.
    virtual void Update(float time) = 0;
    /// Lets go of all that does not go with the parent.
    virtual void Dispose() {}
};

}  // namespace selvik
