#pragma once

#include "live/comments/comment_use_cases.h"

namespace selvik {

/// Turns the service's refusal of a comment, phrase or gift comment into the error that its error dialogs expect.
class SendCommentExceptionMapper final : public Mapper<SelvikException, SendCommentException> {
public:
    using Mapper::Map;
    SendCommentException Map(const SelvikException& input) const override;
};

/// Sends over REST and keeps the log in the running scene's `CommentCache`. It holds nothing itself.
class CommentRepository final : public ICommentRepository {
public:
    Observable<api::SelvikComment> SendComment(int eventId, std::string text) override;
    Observable<std::pair<api::SelvikComment, api::SelvikPointBalance>> SendGiftComment(int eventId, std::string text,
                                                                                       int price) override;
    Observable<StampReply> SendStamp(int eventId, int stampCode) override;
    Observable<> ReloadPointBalance() override;
    std::shared_ptr<LiveCommentLogNodeData> AddCommentData(const api::SelvikComment& comment) override;
    CommentLog& GetCommentData() override;
    std::shared_ptr<LiveCommentLogNodeData> AddStampData(int stampCode, std::string userUuid,
                                                         std::string nickname) override;
};

}  // namespace selvik
