/*
 * Defines the field tables for announcements and for the requests and replies that fetch them.
 * `Platform` is optional in both requests, so `Create` accepts one that leaves it unset.
 */
#include "api/models/announce.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikAnnounce::FIELDS = {
    Required<&Self::Id>(),          Required<&Self::Title>(),
    Required<&Self::Article>(),     Required<&Self::AttachmentUrl>(),
    Required<&Self::PublishTime>(), Required<&Self::NotificationTime>(),
    Required<&Self::CreateTime>(),  Required<&Self::UpdateTime>(),
};

constinit const FieldTable SelvikGetAnnounceRequest::FIELDS = {
    Required<&Self::Id>(),
    Optional<&Self::Platform>(),
};

// With both paging members absent, `Create` throws for `PageSize`, as its row comes first.
constinit const FieldTable SelvikListAnnouncesRequest::FIELDS = {
    Required<&Self::PageSize>(),
    Required<&Self::PageToken>(),
    Optional<&Self::Platform>(),
};

constinit const FieldTable SelvikListAnnouncesResponse::FIELDS = {
    Required<&Self::Announces>(),
    Required<&Self::NextPageToken>(),
};

}  // namespace selvik::api
