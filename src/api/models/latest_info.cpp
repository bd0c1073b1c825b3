#include "api/models/latest_info.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable LatestInfoInAppMessage::FIELDS = {
    Optional<&Self::Title>("title"),
    Optional<&Self::Body>("body"),
    Optional<&Self::PublishTime>("publish_time"),
};

constinit const FieldTable SelvikNotificationSetting::FIELDS = {
    Required<&Self::Enabled>("enabled"),
};

constinit const FieldTable SelvikLatestInfo::FIELDS = {
    Optional<&Self::AnnouncePublishTime>("announce_publish_time"),
    Optional<&Self::InAppMessages>("in_app_messages"),
    Required<&Self::PointBalance>("point_balance"),
    Required<&Self::User>("user"),
    Optional<&Self::NotificationSetting>("notification_setting"),
    Optional<&Self::UserPricingEventIds>("user_pricing_event_ids"),
};

constinit const FieldTable SelvikGetLatestInfoRequest::FIELDS = {
    Optional<&Self::Store>("store"),
    Optional<&Self::Platform>("platform"),
};

constinit const FieldTable SelvikUpdateNotificationSettingRequestUpdateParams::FIELDS = {
    Optional<&Self::RegistrationToken>("registration_token"),
    Optional<&Self::Enabled>("enabled"),
    Optional<&Self::Platform>("platform"),
};

constinit const FieldTable SelvikUpdateNotificationSettingRequest::FIELDS = {
    Required<&Self::UpdateMask>("update_mask"),
    Required<&Self::UpdateParams>("update_params"),
};

}  // namespace selvik::api
