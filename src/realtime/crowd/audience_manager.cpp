/*
 * Builds the crowd and drives it through two paths. Cues and weights change the per-seat arrays of
 * the group's `Data`, and `ApplyAudience` copies these to the seats, while `OnUpdate` advances one
 * motion clock for the group and the material setter. `Initialize` has to run before there are
 * seats to drive; until then swing cues only change the speed and the state, and weights reach
 * only a material setter. The cues arrive as global messages or as direct calls.
 */
#include "realtime/crowd/audience_manager.h"

#include "core/content/asset_load_manager.h"
#include "platform/base/clock.h"
#include "platform/math/random.h"
#include "platform/scene/search.h"

namespace selvik {
namespace {

constexpr char DEFAULT_POSITIONS[] = "Prefabs/Audience/AudienceDefaultPositions";
/// One seat in this many keeps swinging while the crowd is idle.
constexpr int IDLE_SWINGER_SHARE = 5;

}  // namespace

std::shared_ptr<AudienceSetting> AudienceUtil::GetAudienceSetting() {
    return AssetLoadManager::LoadAssetBundleOrDefaultObject<AudienceSetting>(
        AudienceSetting::CUSTOMIZED_AUDIENCE_ASSET_PATH, AudienceSetting::DEFAULT_ASSET_PATH);
}

std::shared_ptr<PenlightColorSetting> PenlightUtil::GetPenlightColorSetting() {
    return AssetLoadManager::LoadAssetBundleOrDefaultObject<PenlightColorSetting>(
        PenlightColorSetting::CUSTOMIZED_PENLIGHT_ASSET_PATH, PenlightColorSetting::DEFAULT_ASSET_PATH);
}

// With -2 requested, 300 seats give 50 jobs, and 900 seats give 150, which is cut to 100. Requests
// of -1, 0 or 8 pass through unchanged.
int AudienceManager::JobCountFor(int requested, int seatTotal) {
    // -1 leaves it to the job system.
    return requested < -1 ? std::clamp(seatTotal / 6, -1, 100) : requested;
}

void AudienceManager::OnCreate() {
    // `AddTo` ties the subscription to this component, so that the captured `this` is not called
    // after the component has gone.
    StartSwingMessage::ReceiveGlobal([this](const StartSwingMessage& message) {
        StartSwing(message.MotionMultiplier());
    }).AddTo(*this);
    StopSwingMessage::ReceiveGlobal([this] { StopSwing(); }).AddTo(*this);
}

void AudienceManager::Initialize(IDownloader* downloader, AudienceType audienceType, int jobCount) {
    GlobalProperties().SetFloat(AudienceDefine::GametimeId, 0);
    colorSetting = PenlightUtil::GetPenlightColorSetting();
    audienceSetting = AudienceUtil::GetAudienceSetting();
    // From here on, a group exists only if both settings do, which is why `ApplyAudience` can use
    // `colorSetting` unchecked.
    if (!colorSetting || !audienceSetting) return;

    positionReference = FindComponent<AudiencePositionReference>();
    audienceMaterialSetter = FindComponent<AudienceMaterialSetter>();
    // Positions placed in the venue come first; the built-in template is instantiated only when
    // the scene has none.
    if (!positionReference) {
        const auto positions = AssetStore::BuiltIn().Load<Template>(DEFAULT_POSITIONS);
        if (positions) positionReference = positions->Instantiate().GetComponent<AudiencePositionReference>();
        if (!positionReference) return;
    }

    const auto type = audienceType == AudienceType::Default ? audienceSetting->audienceType : audienceType;
    audienceGroup = audienceSetting->CreateGroup(type, JobCountFor(jobCount, audienceSetting->audienceCountTotal));
    // The group must be ready before the next two calls, since `RandomColors` uses its `Data`
    // without a check.
    audienceGroup->Initialize(Owner(), *positionReference);

    // Colours and time offsets are only stored here. `StopSwing` then picks the idle swingers and
    // applies everything to the seats in one pass, so the order matters.
    RandomColors();
    StopSwing();

    if (downloader) {
        downloader->Download(
            audienceSetting->audienceCountWithName,
            [self = Ref<AudienceManager>(this)](int index, std::string name, std::shared_ptr<Texture> icon) {
                // The members may arrive after the venue has gone.
                if (!self || !self->audienceGroup) return;
                // The index comes from the downloader and may have no seat behind it; such a
                // member is dropped.
                IAudienceModifier* seat = self->audienceGroup->GetModifier(index);
                if (!seat) return;
                seat->SetName(std::move(name));
                seat->SetIcon(std::move(icon));
                seat->Apply();
            });
    }

    // The seats have taken their poses, and the crowd moves with the place that they came from.
    SceneObject& positions = positionReference->Owner();
    // Counting down keeps the indices still to come valid, even if a destroyed child leaves the
    // list at once. The crowd is attached only after the loop, or it would be destroyed along with
    // the old children.
    for (int i = positions.ChildCount() - 1; i >= 0; --i) positions.Child(i).Destroy();
    Owner().SetParent(&positions);
}

void AudienceManager::RandomColors() {
    auto& data = audienceGroup->Data();
    const int colorCount = static_cast<int>(colorSetting->colorTable.size());
    for (std::size_t i = 0; i < data.ColorIndexes.size(); ++i) {
        data.ColorIndexes[i] = Random::Index(colorCount);
        // A small shift of up to 0.1 s either way for each seat, so that the crowd does not move
        // in perfect unison.
        data.OffsetTimes[i] = Random::Between(-OFFSET_VALUE, OFFSET_VALUE);
    }
    // The material setter is optional. It gets the whole table in order, so a colour's place there
    // matches the seats' colour indexes.
    if (auto* setter = audienceMaterialSetter.Get()) {
        std::vector<Color> colors;
        for (const auto& element : colorSetting->colorTable) colors.push_back(element.penlightColor);
        setter->SetColors(colors);
    }
}

void AudienceManager::StopSwing() {
    // Speed and state are set even without a group, so `IsSwinging` and the motion clock stay
    // right when the crowd could not be built.
    currentSpeed = IDLE_MOTION_SPEED;
    isSwinging = false;
    if (!audienceGroup) return;
    // Each seat draws for itself, so the share is a chance and not a fixed number: of 1000 seats,
    // about 200 keep swinging, and others are chosen at each stop.
    for (int& swings : audienceGroup->Data().IsSwings) swings = Random::Index(IDLE_SWINGER_SHARE) == 0 ? 1 : 0;
    ApplyAudience();
}

void AudienceManager::StartSwing(float speed) {
    // The clock and the global shader time go back to 0 together, so the swing starts from its
    // beginning on the cue. `StopSwing` leaves the clock running and only slows it.
    motionElapsedTime = 0;
    GlobalProperties().SetFloat(AudienceDefine::GametimeId, 0);
    currentSpeed = speed;
    isSwinging = true;
    if (!audienceGroup) return;
    for (int& swings : audienceGroup->Data().IsSwings) swings = 1;
    ApplyAudience();
}

void AudienceManager::SetPenlightData(std::span<const std::int32_t> weights) {
    // In 64 bits, since a hundred weights near the largest 32-bit number must not wrap round to a negative total.
    const auto weightOf = [&](std::size_t i) { return std::max<std::int64_t>(weights[i], 0); };
    std::int64_t total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) total += weightOf(i);
    // Without a positive weight there is nothing to share out, and the crowd keeps its present
    // colours.
    if (total <= 0) return;

    if (audienceGroup && colorSetting) {
        const std::size_t colorCount = std::min(weights.size(), colorSetting->colorTable.size());
        for (int& colorIndex : audienceGroup->Data().ColorIndexes) {
            // The draw lies from 0 to `total` - 1. With weights 1, 3 and 0, a draw of 0 gives the
            // first colour and 1 to 3 give the second; the third is never reached, because it does
            // not raise the sum.
            const std::int64_t draw = Random::Index(total);
            // A draw that falls on a weight beyond the table gives the first colour.
            colorIndex = 0;
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < colorCount; ++i) {
                sum += weightOf(i);
                if (draw < sum) {
                    colorIndex = static_cast<int>(i);
                    break;
                }
            }
        }
        ApplyAudience();
    }
    // The setter works with shares instead of seats: weights 1, 3 and 0 become 0.25, 0.75 and 0.
    // It is served even when no crowd was built, and the rates include weights beyond the colour
    // table.
    if (auto* setter = audienceMaterialSetter.Get()) {
        std::vector<float> rates;
        for (std::size_t i = 0; i < weights.size(); ++i)
            rates.push_back(static_cast<float>(static_cast<double>(weightOf(i)) / static_cast<double>(total)));
        setter->SetColorRate(rates);
    }
}

void AudienceManager::ApplyAudience() {
    // Callers must have checked that there is a group.
    const auto& data = audienceGroup->Data();
    const auto& table = colorSetting->colorTable;
    for (std::size_t i = 0; i < data.ColorIndexes.size(); ++i) {
        IAudienceModifier* seat = audienceGroup->GetModifier(static_cast<int>(i));
        if (!seat) continue;
        seat->SetSwing(data.IsSwings[i] != 0);
        seat->SetOffsetTime(data.OffsetTimes[i]);
        // An event's table may be empty, and then the seats keep the colours of their template.
        if (const auto index = static_cast<std::size_t>(data.ColorIndexes[i]); index < table.size()) {
            seat->SetMainColor(table[index].penlightColor);
            seat->SetSubColor(table[index].penlightEmissionColor);
        }
        // Comes last, once the seat's new values have all been set.
        seat->Apply();
    }
}

void AudienceManager::OnUpdate() {
    // Adding up scaled frame times lets the speed change without a jump in the motion. At the idle
    // speed of 0.8, ten seconds move the crowd on by eight.
    motionElapsedTime += Clock::Delta() * currentSpeed;
    if (audienceGroup) audienceGroup->Update(motionElapsedTime);
    if (auto* setter = audienceMaterialSetter.Get()) setter->SetTime(motionElapsedTime);
}

void AudienceManager::OnDestroy() {
    // `Initialize` may have returned before making a group, so there may be nothing to dispose of.
    if (audienceGroup) audienceGroup->Dispose();
}

}  // namespace selvik
