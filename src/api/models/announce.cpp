#include "api/models/announce.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikAnnounce::FIELDS = {
    Required<&Self::Id>("id"),
    Required<&Self::Title>("title"),
    Required<&Self::Article>("article"),
    Required<&Self::AttachmentUrl>("attachment_url"),
    Required<&Self::PublishTime>("publish_time"),
    Required<&Self::NotificationTime>("notification_time"),
    Required<&Self::CreateTime>("create_time"),
    Required<&Self::UpdateTime>("update_time"),
};

constinit const FieldTable SelvikGetAnnounceRequest::FIELDS = {
    Required<&Self::Id>("id"),
    Optional<&Self::Platform>("platform"),
};

constinit const FieldTable SelvikListAnnouncesRequest::FIELDS = {
    Required<&Self::PageSize>("page_size"),
    Required<&Self::PageToken>("page_token"),
    Optional<&Self::Platform>("platform"),
};

constinit const FieldTable SelvikListAnnouncesResponse::FIELDS = {
    Required<&Self::Announces>("announces"),
    Required<&Self::NextPageToken>("next_page_token"),
};

}  // namespace selvik::api
