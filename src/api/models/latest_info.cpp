#include "api/models/latest_info.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable LatestInfoInAppMessage::FIELDS = {
    Optional<&Self::Title>(),
    Optional<&Self::Body>(),
    Optional<&Self::PublishTime>(),
};

constinit const FieldTable SelvikNotificationSetting::FIELDS = {
    Required<&Self::Enabled>(),
};

constinit const FieldTable SelvikLatestInfo::FIELDS = {
    Optional<&Self::AnnouncePublishTime>(), Optional<&Self::InAppMessages>(),
    Required<&Self::PointBalance>(),        Required<&Self::User>(),
    Optional<&Self::NotificationSetting>(), Optional<&Self::UserPricingEventIds>(),
};

constinit const FieldTable SelvikGetLatestInfoRequest::FIELDS = {
    Optional<&Self::Store>(),
    Optional<&Self::Platform>(),
};

constinit const FieldTable SelvikUpdateNotificationSettingRequestUpdateParams::FIELDS = {
    Optional<&Self::RegistrationToken>(),
    Optional<&Self::Enabled>(),
    Optional<&Self::Platform>(),
};

constinit const FieldTable SelvikUpdateNotificationSettingRequest::FIELDS = {
    Required<&Self::UpdateMask>(),
    Required<&Self::UpdateParams>(),
};

}  // namespace selvik::api
