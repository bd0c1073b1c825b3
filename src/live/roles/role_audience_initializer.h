#pragma once

#include <memory>
#include <string>

#include "live/gifts/gift_repositories.h"
#include "live/hearts/heart_count_cache.h"
#include "live/personal_message/personal_message.h"
#include "live/roles/role_initializer_for_mobile.h"
#include "service/events/live_event_repository.h"

namespace selvik {

/// The start-up of a fan in a live, once the room is joined: the scene's caches, the seat, what the live stands at
/// (hearts, gift ranking, gift prices), the fan's special message, the camera rig and interface, and last the services
/// that need the room, automatic reconnection among them.
class RoleAudienceInitializer final : public RoleInitializerForMobile {
public:
    /// What the start-up runs. Empty ones are made through `ImplementsFactory` on the first start-up.
    struct UseCases {
        std::shared_ptr<IEnterEventUseCase> enterEventUseCase;
        std::shared_ptr<ISaveTotalHeartCountUseCase> saveTotalHeartCountUseCase;
        std::shared_ptr<ISaveGiftRankingUseCase> saveGiftRankingUseCase;
        std::shared_ptr<ISaveGiftCoinPriceListUseCase> saveGiftCoinPriceListUseCase;
        std::shared_ptr<IFetchSpecialMessageUseCase> specialMessageUseCase;
    };

    RoleAudienceInitializer() = default;
    explicit RoleAudienceInitializer(UseCases useCases) : useCases(std::move(useCases)) {}

    bool IsMatchedType(const std::type_info& roleType) const override;
    Task<> Initialize() override;

    /// Into every message texture of the venue, each by a creator of its own. An empty message draws nothing.
    static void WriteSpecialMessage(const std::string& message);

private:
    void MakeUseCases();
    /// False when the live could not be entered; the fan has then been shown the error, whose button leads home.
    Task<bool> EnterEvent(int eventId);
    Task<> ShowSpecialMessage();

    // The role manager makes an initializer for each role only to ask whether it matches, so the use cases wait for
    // the first start-up.
    UseCases useCases;
};

}  // namespace selvik
