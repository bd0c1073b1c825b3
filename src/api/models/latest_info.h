#pragma once

#include "api/model/model.h"
#include "api/models/account.h"
#include "api/models/enumerations.h"
#include "api/models/point_balance.h"

namespace selvik::api {

struct LatestInfoInAppMessage : Model<LatestInfoInAppMessage> {
    Text Title;
    Text Body;
    Instant PublishTime;

    static const FieldTable FIELDS;
};

struct SelvikNotificationSetting : Model<SelvikNotificationSetting> {
    Boolean Enabled;

    static const FieldTable FIELDS;
};

/// The user's current state, fetched at launch and again later.
struct SelvikLatestInfo : Model<SelvikLatestInfo> {
    /// Of the newest announcement.
    Instant AnnouncePublishTime;
    List<LatestInfoInAppMessage> InAppMessages;
    std::optional<SelvikPointBalance> PointBalance;
    std::optional<SelvikUser> User;
    std::optional<SelvikNotificationSetting> NotificationSetting;
    /// The events with an open pay-what-you-want offer.
    List<Int32> UserPricingEventIds;

    static const FieldTable FIELDS;
};

struct SelvikGetLatestInfoRequest : Model<SelvikGetLatestInfoRequest> {
    SelvikStore Store{};
    SelvikAnnouncePlatform Platform{};

    static const FieldTable FIELDS;
};

struct SelvikUpdateNotificationSettingRequestUpdateParams : Model<SelvikUpdateNotificationSettingRequestUpdateParams> {
    Text RegistrationToken;
    Boolean Enabled;
    SelvikAnnouncePlatform Platform{};

    static const FieldTable FIELDS;
};

struct SelvikUpdateNotificationSettingRequest : Model<SelvikUpdateNotificationSettingRequest> {
    std::optional<ProtobufFieldMask> UpdateMask;
    std::optional<SelvikUpdateNotificationSettingRequestUpdateParams> UpdateParams;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
