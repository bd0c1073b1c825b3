/*
 * Declares an announcement, and the requests and replies that fetch one or a page of them.
 * `NextPageToken` of one reply is meant for `PageToken` of the next request.
 */
#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"

namespace selvik::api {

struct SelvikAnnounce : Model<SelvikAnnounce> {
    Int32 Id;
    Text Title;
    Text Article;
    Text AttachmentUrl;
    Instant PublishTime;
    Instant NotificationTime;
    Instant CreateTime;
    Instant UpdateTime;

    static const FieldTable FIELDS;
};

struct SelvikGetAnnounceRequest : Model<SelvikGetAnnounceRequest> {
    Int32 Id;
    // The braces start it at 0, which means unset. `UNUSED` is 1, a real value with its own string
    // on the wire.
    SelvikAnnouncePlatform Platform{};

    static const FieldTable FIELDS;
};

struct SelvikListAnnouncesRequest : Model<SelvikListAnnouncesRequest> {
    Int32 PageSize;
    Text PageToken;
    SelvikAnnouncePlatform Platform{};

    static const FieldTable FIELDS;
};

struct SelvikListAnnouncesResponse : Model<SelvikListAnnouncesResponse> {
    List<SelvikAnnounce> Announces;
    Text NextPageToken;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
