#include "live/greeting/greeting_voice_chat_controller_imple.h"

#include <fmt/format.h>

#include "core/app/application_util.h"
#include "core/log/live_debug.h"
#include "core/visit/in_game_option.h"
#include "live/greeting/greeting_audience_controller.h"
#include "platform/room/convert_template_parameter.h"
#include "platform/scene/transform.h"
#include "platform/tasks/waits.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/voice/dravent_voice_extension.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "realtime/voice/iphone_speaker.h"
#include "service/clients/event_service_api_client.h"

namespace selvik {
namespace {

bool IsIOS() {
    return CoreShareUtil::GetPlatformName() == CoreShareUtil::GetPlatformForAssetBundles(RuntimePlatform::Ios);
}

void SwitchTransmit(ZrkNetworkVoice& voice, bool transmit) {
    voice.SetTransmit(transmit);
    // The object's capture hooks hold frames back unless they too are told; the same switch moves both.
    if (auto* hooks = voice.Owner().GetComponent<IDraventVoice>()) hooks->SetTransmit(transmit);
}

const DraventPlayerManager::Players* Receivers() {
    const auto* players = DraventPlayerManager::Instance();
    return players ? &players->VoiceChatFromMobilePlayers() : nullptr;
}

}  // namespace

void GreetingVoiceChatControllerImple::SetUp(Transform& transform, GreetingAudienceController& owner) {
    avatarTransform = &transform;
    greetingAudienceController = owner;
}

Task<> GreetingVoiceChatControllerImple::SetupZrkNetworkVoice() {
    if (isInitialized) co_return;
    co_await Until([] { return static_cast<bool>(InGameOptionObject::Instance); });
    const int eventId = InGameOptionObject::Option()->EventID;
    if (eventId <= 0) {
        LiveDebug::LogError("eventIdが" + std::to_string(eventId));
        ReturnToHomeForError();
        co_return;
    }
    // The object of a lost connection needs no notice of its end: the next one's announcement takes its place.
    if (!std::exchange(isSubscribed, true)) {
        using Created = GreetingVoiceChatMobileObjectController::OnCreated;
        Created::ReceiveGlobal([this](const Created& message) {
            auto* created = message.GreetingVoiceChatMobileObjectController();
            if (!created) return;
            zrkNetworkVoice = created->GetZrkNetworkVoice();
            std::erase_if(ownVoices, [](const Ref<ZrkNetworkVoice>& voice) { return !voice; });
            if (zrkNetworkVoice) ownVoices.push_back(zrkNetworkVoice);
        }).AddTo(*this);
    }
    const auto response = std::make_shared<SelvikApiResponse<api::JsonValue>>();
    co_await CreateGreetingVoiceChatMobileObject(response, eventId);
    if (!response->Success()) {
        ReturnToHomeForError();
        co_return;
    }
    if (IsIOS()) StartRoutine(HeadsetMonitor());
    isInitialized = true;
}

Task<> GreetingVoiceChatControllerImple::CreateGreetingVoiceChatMobileObject(ResponseHolder<api::JsonValue> response,
                                                                             int eventId) {
    if (!response) response = std::make_shared<SelvikApiResponse<api::JsonValue>>();
    for (int attempt = 1; attempt <= RETRY_COUNT_OF_CREATING_OBJECT; ++attempt) {
        // The voice comes from where the user stands when the room makes it.
        const Vec3 position = avatarTransform ? avatarTransform->Position() : Vec3(0);
        const auto placement =
            ConvertTemplateParameter::ConvertToBinary(InstantiateType::Resources, position, Quat(1, 0, 0, 0));
        const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
        const std::optional<int> scheduleId = option ? option->EventScheduleID : std::nullopt;
        // The service has one room type for voice objects, the private talk's too.
        *response = co_await APICommon::StartApi(EventServiceApiClient::InstantiateRequest, eventId,
                                                 api::SelvikEventRoomType::SENDOFF, std::string(VOICE_OBJECT_PATH),
                                                 placement, scheduleId);
        if (response->Success()) break;
        LiveDebug::LogError(fmt::format("Error CreateGreetingVoiceChatMobileObject count={0}/{1}", attempt,
                                        RETRY_COUNT_OF_CREATING_OBJECT));
    }
    isAudioOutToSpeaker = false;
}

Task<> GreetingVoiceChatControllerImple::SetTargetAvatorIDAndTransmit() {
    // The voice may go with a lost connection while the receivers are awaited; the next one's is awaited then.
    while (true) {
        co_await Until([this] { return static_cast<bool>(zrkNetworkVoice); });
        co_await Until([] {
            const auto* receivers = Receivers();
            return receivers && !receivers->empty();
        });
        if (zrkNetworkVoice) break;
    }
    // Those who are there now; one who comes later is reached after the next reconnection.
    zrkNetworkVoice->SetMulticastTarget(*Receivers());
    setTransmit(true);
}

void GreetingVoiceChatControllerImple::setTransmit(bool transmit) {
    // Only the newest of the user's voices speaks, and none once the turn is over.
    for (const auto& voice : ownVoices)
        if (voice && voice != zrkNetworkVoice) SwitchTransmit(*voice, false);
    if (!zrkNetworkVoice) {
        LiveDebug::LogError("zrkNetworkVoice is null");
        return;
    }
    SwitchTransmit(*zrkNetworkVoice, transmit);
}

void GreetingVoiceChatControllerImple::ReturnToHomeForError() {
    if (greetingAudienceController) {
        greetingAudienceController->ReturnToHomeForError();
    } else {
        LiveDebug::LogError("The greeting's voice chat has no controller to leave through.");
    }
}

Routine GreetingVoiceChatControllerImple::HeadsetMonitor() {
    while (true) {
        const bool headset = iPhoneSpeaker::HeadsetConnected();
        if (isAudioOutToSpeaker && headset) {
            // The system sends the sound to the headset by itself.
            isAudioOutToSpeaker = false;
        } else if (!headset && !isAudioOutToSpeaker) {
            iPhoneSpeaker::ForceToSpeaker();
            isAudioOutToSpeaker = true;
        }
        co_await NextFrame();
    }
}

}  // namespace selvik
