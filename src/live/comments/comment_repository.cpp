/*
 * Turns the service's replies into the values the use cases need and keeps the comment log within
 * its maximum length. Sending and logging are separate steps: the send calls return what the
 * service answered, and the caller then adds it through `AddCommentData` or `AddStampData`. Both
 * go through `Append`, which drops the oldest entry when the log is over its limit and announces
 * that globally.
 */
#include "live/comments/comment_repository.h"

#include "service/analytics/analytics.h"
#include "service/clients/interaction_service_api_client.h"
#include "service/clients/user_service_api_client.h"
#include "service/coins/point_balance.h"

namespace selvik {
namespace {

// Looks the cache up on each call instead of keeping it, since it belongs to the running scene.
// Using the log without one is a programming error and throws.
CommentCacheData& Log() {
    auto* data = CommentCache::Data();
    if (!data) throw std::logic_error("The comment log is used outside a live scene.");
    return *data;
}

// The returned row is the same object as the one in the log, not a copy.
std::shared_ptr<LiveCommentLogNodeData> Append(std::shared_ptr<LiveCommentLogNodeData> row) {
    auto& cache = Log();
    cache.list.push_back(row);
    // One row is added at a time, so removing one is enough: a full log goes to the maximum plus
    // one and back.
    if (cache.list.size() > CommentCacheData::COMMENT_LIST_MAX) {
        cache.list.pop_front();
        // Published after the removal, so a receiver that reads the log finds it already
        // shortened.
        CommentCacheData::OnOverWriteOldestData::Instance().PublishGlobal();
    }
    return row;
}

}  // namespace

SendCommentException SendCommentExceptionMapper::Map(const SelvikException& input) const {
    // All five fields are carried over, so tests on the error code give the same answer on the
    // mapped error.
    SendCommentException mapped(input.RPCErrorCode, input.HttpStatusCode, input.ErrorDetail, input.ErrorMessage,
                                input.ErrorReasonMessages);
    return mapped;
}

Observable<api::SelvikComment> CommentRepository::SendComment(int eventId, std::string text) {
    return APICommon::CreateApiObservable(InteractionServiceApiClient::SendComment, eventId, std::move(text))
        .Map([](const api::SelvikCreateCommentResponse& response) {
            // A reply without its comment becomes an error of the stream, so subscribers never get
            // an empty comment.
            if (!response.Comment) throw SelvikException("The reply has no comment.");
            return *response.Comment;
        });
}

Observable<std::pair<api::SelvikComment, api::SelvikPointBalance>> CommentRepository::SendGiftComment(int eventId,
                                                                                                      std::string text,
                                                                                                      int price) {
    // The analytics entry is made on subscribing, before the outcome is known, so a refused gift
    // is counted too.
    return APICommon::CreateApiObservable(InteractionServiceApiClient::SendGiftComment, eventId, std::move(text), price)
        .OnSubscribe([eventId, price] { Analytics::LogGiftComment(eventId, price); })
        .Map([](const api::SelvikCreateGiftCommentResponse& response) {
            // Both parts are required, because the caller gets the comment and the new balance as
            // one pair.
            if (!response.Comment || !response.Balance) throw SelvikException("The reply has no comment or balance.");
            return std::pair(*response.Comment, *response.Balance);
        });
}

// Missing fields do not fail a stamp, unlike a comment: they become -1 and empty strings.
Observable<StampReply> CommentRepository::SendStamp(int eventId, int stampCode) {
    return APICommon::CreateApiObservable(InteractionServiceApiClient::SendStamp, eventId, stampCode)
        .OnSubscribe([eventId, stampCode] { Analytics::LogStamp(eventId, stampCode); })
        .Map([](const api::SelvikCreateStampResponse& response) {
            // The log shows a stamp without a code as a row without a picture.
            return StampReply(response.StampCode.value_or(-1), response.UserUuid.value_or(""),
                              response.Nickname.value_or(""));
        });
}

Observable<> CommentRepository::ReloadPointBalance() {
    return APICommon::CreateApiObservable(UserServiceApiClient::GetLatestInfo)
        .Map([](const api::SelvikLatestInfo& info) {
            if (!info.PointBalance) throw SelvikException("The reply has no balance.");
            // The new balance goes into the shared cache and the stream carries no value, so
            // callers read it from there. A reply without a balance fails above and leaves the
            // cache as it was.
            PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map(*info.PointBalance));
        });
}

std::shared_ptr<LiveCommentLogNodeData> CommentRepository::AddCommentData(const api::SelvikComment& comment) {
    return Append(std::make_shared<LiveCommentLogNodeData>(comment));
}

// Gives a reference into the scene's cache, so it must not be kept beyond that scene.
CommentLog& CommentRepository::GetCommentData() { return Log().list; }

std::shared_ptr<LiveCommentLogNodeData> CommentRepository::AddStampData(int stampCode, std::string userUuid,
                                                                        std::string nickname) {
    return Append(std::make_shared<LiveCommentLogNodeData>(stampCode, std::move(userUuid), std::move(nickname)));
}

}  // namespace selvik
