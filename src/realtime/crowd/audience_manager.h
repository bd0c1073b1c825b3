#pragma once

#include <functional>

#include "core/broker/broker_message.h"
#include "presentation/crowd/audience_material_setter.h"
#include "presentation/crowd/audience_setting.h"
#include "presentation/crowd/penlight.h"

namespace selvik {

/// The timeline's crowd clips publish these globally: the crowd swings its penlights at a speed factor, or stops.
struct StartSwingMessage : BrokerMessage<StartSwingMessage, float> {
    float MotionMultiplier() const { return param1; }
};
struct StopSwingMessage : BrokerMessage<StopSwingMessage> {};

/// Fetches the real audience members whose names and icons the named seats show.
class IDownloader {
public:
    /// `icon` may be empty.
    using Found = std::function<void(int index, std::string name, std::shared_ptr<Texture> icon)>;

    virtual ~IDownloader() = default;
    /// Up to `count` of them, each through `found`, possibly in a later frame.
    virtual void Download(int count, Found found) = 0;
};

/// The venue's crowd: builds it from the event's crowd settings, swings it on the timeline's cues, and shares the
/// seats out among the penlight colours by the room's weights.
class AudienceManager : public Component {
public:
    /// The largest time offset of a seat, in seconds either way.
    static constexpr float OFFSET_VALUE = 0.1f;
    static constexpr float IDLE_MOTION_SPEED = 0.8f;

    /// `Default` takes the kind from the settings, and a job count below -1 one from the number of seats.
    void Initialize(IDownloader* downloader, AudienceType audienceType, int jobCount);
    /// The job count that `Initialize` passes on for `requested` and that many seats.
    static int JobCountFor(int requested, int seatTotal);

    void StartSwing(float speed);
    void StopSwing();
    /// One weight for each entry of the colour table, in its order. A negative one counts as none.
    void SetPenlightData(std::span<const std::int32_t> weights);

    bool IsSwinging() const { return isSwinging; }
    /// None until it is built, or when there was nowhere to seat it.
    IAudienceGroup* Group() const { return audienceGroup.get(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RandomColors();
    void ApplyAudience();

    float currentSpeed = IDLE_MOTION_SPEED;
    /// Seconds of crowd motion, which runs at `currentSpeed`.
    float motionElapsedTime = 0;
    std::shared_ptr<PenlightColorSetting> colorSetting;
    std::shared_ptr<AudienceSetting> audienceSetting;
    Ref<AudiencePositionReference> positionReference;
    Ref<AudienceMaterialSetter> audienceMaterialSetter;
    std::unique_ptr<IAudienceGroup> audienceGroup;
    bool isSwinging = false;
};

/// The crowd settings of the event, or the built-in ones.
namespace AudienceUtil {
std::shared_ptr<AudienceSetting> GetAudienceSetting();
}

/// The penlight colours of the event, or the built-in ones.
namespace PenlightUtil {
std::shared_ptr<PenlightColorSetting> GetPenlightColorSetting();
}

}  // namespace selvik
